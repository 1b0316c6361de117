// Where the window opens, and how it stays whole as the screens change.
#pragma once

// As a player meets it: the window opens on the primary monitor, its
// frame's corner at 314, 86 from the monitor's corner, or as near to it as it
// fits beside the desktop's panels; where the monitor has less room than its
// layout, it is as large as the room and scrolls. It tells the window manager that its layout's
// size is its largest, so that no manager stretches it past the layout, and that it may be made
// small: between the two the player resizes it by its border. The manager frames it and may put it
// elsewhere: that place stands, and the game moves the window once only where its frame is then not
// whole on a monitor.
//
// Once shown, it stays where the manager and the player put it. When the
// monitors change (one shrinks, grows, goes away, the desktop's scale
// changes), it takes its layout's size, or the room where that is smaller,
// on the monitor that holds it: at its place there (the layout's, or where
// the player moved it) or as near to it as it fits. A window whole on no
// monitor goes onto the one that shows most of it, else onto the primary.
//
// Under Wayland the compositor places every window and tells neither where
// nor what its panels keep: the window keeps its layout's size where that
// fits with its title bar and kPanelRoom to spare; elsewhere it asks to be
// maximised and scrolls within the room the compositor gives it.

#include "x11_geometry.h"

#include <optional>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace nolira {

// The room each of `monitors` leaves for windows, in the window system's
// pixels: the monitor less what the desktop's work area and its panels keep.
// Several window managers publish one work area for all monitors, which
// misses a monitor or cuts one to another's height. So each edge of the work
// area counts only for the monitors it runs across and cuts least into
// (where its panel stands), and says nothing of the others. Each panel takes
// the narrowest band along one of its monitor's edges that holds all of the
// panel there; a panel that does not declare itself counts only where it
// runs along an edge for at least half of that edge.
std::vector<QRect> roomsOf(const std::vector<QRect>& monitors, const std::optional<QRect>& workArea,
                           const std::vector<Panel>& panels);

// How a screen maps the program's pixels to the window system's (device
// pixels), as Qt 6.4 scales a top-level window: a position x becomes
// origin + round((x - origin) * factor), a length w becomes round(w * factor).
struct DeviceScale {
    QPoint origin; // the screen's top left corner, the same in both
    double factor = 1;
};

// Fits a window of `size` (the program's pixels), whose frame is `frame`
// device pixels wider and higher than it, whole into `room` (device pixels)
// however the scale rounds. Returns the frame's corner in the program's
// pixels, at `corner` (device pixels) or as near to it as the frame fits,
// and the window's size without its frame: `size`, or less where the room
// is smaller.
QRect fitWindow(QPoint corner, QSize size, QSize frame, QRect room, DeviceScale scale);

// A window placed as fitWindow() returns it, in device pixels, grown by
// `frame`.
QRect deviceFrame(const QRect& placed, QSize frame, const DeviceScale& scale);

// The frame taken before the window manager or the compositor reports one:
// the largest met here (kwin's title bar is 41 pixels high; xfwm4's and
// icewm's borders are 5 wide).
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

// Under a compositor that places windows itself: whether a window of `size`
// with `frame` may not fit whole in `available` once the desktop's panels
// (kPanelRoom on each axis) are there, and so asks to be maximised.
bool needsTheCompositorsRoom(QSize size, QMargins frame, QRect available);

// The smallest the player may make the window: its menu bar and a corner of
// the board, with the scroll bars to reach the rest. At a fractional scale
// Qt 6.4 tells the manager to resize in steps of one of its pixels (2 of the
// server's at 150 %) without a base size, so openbox counts the steps from
// this minimum: the layout's size lies a whole number of steps from it at
// the scales desktops offer (840 x 432 of the program's pixels away).
inline constexpr QSize kLeastSize(200, 160);

// Where the compositor leaves the title bar to the client (xdg-decoration:
// phoc), Qt learns that it draws its own only from the first configure, and
// answers it with the size the window had asked for as the size of the
// whole, its title bar and borders included: the window itself is smaller
// by them, and its widgets run over each other where its size is fixed.
// Whether `window`, which asked for `size`, is so. Asked for its size once
// more, Qt keeps it.
bool lostItsSizeToItsTitleBar(const QWidget& window, QSize size);

// Places `window`, a top-level widget not yet shown, and keeps it whole as
// the top of this file tells: `size` is its layout's size without the
// frame, `offset` its frame's corner from the primary monitor's corner.
void placeOnScreen(QWidget& window, QPoint offset, QSize size);

} // namespace nolira
