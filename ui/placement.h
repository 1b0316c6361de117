#pragma once

// Where the window opens, and how it stays whole, as a player meets it.
//
// It opens on the primary monitor, its frame's corner at 314, 86 from the
// monitor's corner, or as near to it as it fits beside the desktop's panels;
// where the monitor has less room than its layout, it is as large as the
// room and scrolls. It tells the window manager that its layout's size is
// its largest, so that no manager stretches it past the layout, and that it
// may be made small: between the two the player resizes it by its border.
// The manager frames it and may place it elsewhere, which stands; the game
// moves it once, where the frame does not then lie whole on a monitor.
//
// Once shown, it stays where the manager and the player put it. When the
// monitors change (one shrinks, grows, goes away, the desktop's scale
// changes), it takes its layout's size where the room allows and the room
// where not, on the monitor that holds it, at its place there (the layout's,
// or where the player moved it) or as near to it as it fits; whole on no
// monitor, it goes onto the one that shows most of it, or the primary.
//
// Under Wayland the compositor places every window and tells neither where
// nor what its panels keep: the window keeps its layout's size where that
// fits with its title bar and kPanelRoom to spare, and elsewhere asks to be
// maximised, taking the room the compositor gives it, where it scrolls.

#include <optional>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace nolira {

// A window that keeps room for itself beside the others (a panel, a task
// bar, a dock), in the window system's pixels: `declared` where it says so
// (a strut, or the dock's window type), else a bar the window manager draws
// and tells of in no way (fluxbox's toolbar).
struct Panel {
    QRect rect;
    bool declared = true;
};

// The room each of `monitors` leaves for windows, in the window system's
// pixels: the monitor less the desktop's work area and its panels. Several
// window managers publish one work area for all monitors, which misses a
// monitor or cuts one to another's height: each edge of the work area is
// taken to belong to the monitors that it runs across and cuts least, where
// its panel stands, and to say nothing of the others. Each panel takes the
// narrowest band along one of its monitor's edges that holds all of it
// there; one that does not declare itself, only where it runs along an edge
// for half of it or more.
std::vector<QRect> roomsOf(const std::vector<QRect>& monitors, const std::optional<QRect>& workArea,
                           const std::vector<Panel>& panels);

// How a screen maps the program's pixels to the window system's (device
// pixels), as Qt 6.4 scales a top-level window: a position x becomes
// origin + round((x - origin) * factor), a length w becomes round(w * factor).
struct DeviceScale {
    QPoint origin; // the screen's top left corner, the same in both
    double factor = 1;
};

// Where a window of `size` goes so that its frame, `frame` device pixels
// wider and higher than the window, lies whole in `room` (device pixels)
// once scaled, whatever the rounding: its frame's corner in the program's
// pixels, at `corner` (device pixels) where it fits, else as near to it as
// it does; and the window's size without its frame, `size` where the room
// allows, else as large as the room.
QRect fitWindow(QPoint corner, QSize size, QSize frame, QRect room, DeviceScale scale);

// The frame of a window placed so, in device pixels.
QRect deviceFrame(const QRect& placed, QSize frame, const DeviceScale& scale);

// How much wider and higher than a window its frame may be before the
// window manager or the compositor says: as large as the largest here
// (kwin's title bar is 41 pixels high, xfwm4's and icewm's borders 5 wide).
inline constexpr QSize kFrameGuess(12, 48);

// What a desktop keeps on each axis for its panels and docks beside a
// window it places itself, where it does not tell its clients (Wayland):
// room for a 32 px bar at the top and one at the bottom, or for one 44 px
// panel.
inline constexpr int kPanelRoom = 64;

// The frame taken where the compositor draws the title bar itself and tells
// the client nothing of it: as large as the toolkit's own title bar and
// borders would be.
inline constexpr QMargins kUnreportedFrame(3, 30, 3, 3);

// Where the compositor places windows itself: whether a window of `size`
// with the frame `frame` must ask the compositor for the room it has
// (maximised) because it may not fit whole in `available` once the
// desktop's panels are there, kPanelRoom on each axis.
bool needsTheCompositorsRoom(QSize size, QMargins frame, QRect available);

// The smallest the player may make the window: its menu bar and a corner of
// the board, with the scroll bars to reach the rest. At a fractional scale
// Qt 6.4 asks the manager for sizes in steps of its pixel (2 of the server's
// at 150 %) from no base, for which openbox counts the steps from this size:
// the layout's size lies a whole number of steps from it at the scales
// desktops offer (840 x 432 of the program's pixels).
inline constexpr QSize kLeastSize(200, 160);

// Where the compositor leaves the title bar to the client (xdg-decoration:
// phoc), Qt learns that it draws its own only from the first configure, and
// answers it with the size the window had asked for as the size of the
// whole, its title bar and borders included: the window itself is smaller
// by them, and its widgets run over each other where its size is fixed.
// Whether `window`, which asked for `size`, is so. Asked for its size once
// more, Qt keeps it.
bool lostItsSizeToItsTitleBar(const QWidget& window, QSize size);

// Opens `window`, a top-level widget not yet shown, with `size` its layout's
// size without a frame, `offset` its frame's corner from the primary
// monitor's corner, and keeps it whole as the header says.
void placeOnScreen(QWidget& window, QPoint offset, QSize size);

} // namespace nolira
