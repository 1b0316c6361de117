#pragma once

// Where the window opens, and how it stays whole.
//
// It opens on the primary screen at 314, 86 from that screen's top left
// corner, or as near to it as it fits with its frame, title bar and the
// desktop's panels; on a screen smaller than the window it opens as large as
// the room the screen leaves, and scrolls.
//
// Under X11 the window manager frames it. Where the manager tells the frame
// beforehand (_NET_REQUEST_FRAME_EXTENTS: openbox, xfwm4, mutter) the window
// opens whole with it at once; elsewhere it moves once, when the frame is
// known. At a fractional scale (Xft.dpi, QT_SCALE_FACTOR) it is fitted in
// the X server's own pixels, which Qt 6.4 hands on only rounded to its own:
// rounded, a frame that fills the screen would end a pixel or two past its
// edge. Where the frame would fill the screen both ways it stays one pixel
// short of the bottom, as xfwm4 4.18 and kwin 5.27 maximise such a window as
// they map it (and xfwm4 keeps it so, though the game's may not be
// maximised); where a manager maximises it all the same (kwin, which does
// not tell the frame beforehand), it is restored and placed. When the
// screens change (a screen shrinks, a monitor is unplugged, the primary
// moves, the desktop's scale changes), a window no longer whole on a screen
// is placed again as it opened; a whole one stays, wherever the player put
// it. Qt 6.4 takes a new Xft/DPI from the settings daemon without scaling
// its windows: the window is scaled where it stands, then kept whole.
//
// Under Wayland the compositor places every window and tells neither where
// nor what its panels keep, and Qt 6.4 reports the whole screen as free. So
// the window keeps its own size only where it fits with its title bar and
// kPanelRoom to spare; elsewhere it asks to be maximised, and the compositor
// gives it the room below its panels, where it scrolls (1600 x 1000 and
// 1280 x 720 leave room; 1024 x 768, 1024 x 600 and 1920 x 1080 at 200 % do
// not). Qt's own title bar (weston, GNOME) shows a maximise button on every
// window, whatever the window asks for.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace nolira {

struct WindowPlacement {
    QPoint framePosition; // the top left corner of the frame
    QSize size;           // the window without its frame
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// Where a window of `size` with the frame `frame` opens so that all of its
// frame lies inside `available`: at `preferred` where it fits there, else at
// the nearest position where it does, and smaller than `size` only where the
// available area is.
WindowPlacement placeWindow(QPoint preferred, QSize size, QMargins frame, QRect available);

// How a screen maps the program's pixels to the window system's (device
// pixels), as Qt 6.4 scales a top-level window: a position x becomes
// origin + round((x - origin) * factor), a length w becomes round(w * factor).
struct DeviceScale {
    QPoint origin; // the screen's top left corner, the same in both
    double factor = 1;
};

// placeWindow() where the window system counts in device pixels: `preferred`
// and `size` in the program's pixels, `frame` and `available` in device
// pixels. Returns the window without its frame, in the program's pixels,
// such that all of its frame lies inside `available` once scaled, whatever
// the rounding; as near to `preferred` as that allows.
QRect fitWindow(QPoint preferred, QSize size, QMargins frame, QRect available, DeviceScale scale);

// What a desktop keeps on each axis for its panels and docks, beside a window
// it places itself, where it does not tell its clients (Wayland): room for a
// 32 px bar at the top and one at the bottom, or for one 44 px panel.
inline constexpr int kPanelRoom = 64;

// The frame taken where the compositor draws the title bar itself and tells
// the client nothing of it: as large as the toolkit's own title bar and
// borders would be.
inline constexpr QMargins kUnreportedFrame(3, 30, 3, 3);

// Where the compositor places windows itself: whether a window of `size`
// with the frame `frame` must ask the compositor for the room it has
// (maximised) because it may not fit whole in `available` once the desktop's
// panels are there, kPanelRoom on each axis.
bool needsTheCompositorsRoom(QSize size, QMargins frame, QRect available);

// Opens `window`, a top-level widget not yet shown, with `size` its full size
// without a frame, on the primary screen at `offset` from that screen's top
// left corner, as fitWindow() says, in the window system's own pixels where
// it tells them (X11). The frame is the one the window manager promises
// before it maps the window, where it does; else it is taken as none until
// the first expose. From then on the window is kept whole: once the manager
// has framed it (and may have moved or maximised it on its own as it mapped
// it), and whenever the screens change, a window whose frame does not lie
// whole in the room a screen leaves for windows is placed again as it
// opened; a whole one stays where it is.
// Where the compositor places windows itself (Wayland), the window keeps
// `size` and, at the first expose, asks to be maximised where
// needsTheCompositorsRoom() says so, unless it is maximised or full screen
// already.
void placeOnScreen(QWidget& window, QPoint offset, QSize size);

} // namespace nolira
