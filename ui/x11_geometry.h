// The monitors, the desktop's panels and the window's frame as the X server
// holds them, in the server's own pixels.
#pragma once

// Qt 6.4 hands these on only rounded to its own pixels, which at a
// fractional scale may be a pixel or two off either way; and it takes the
// work area for the room of every monitor, which several window managers
// publish for the whole desktop.

#include <optional>
#include <QMargins>
#include <QRect>
#include <vector>

class QWindow;

namespace nolira {

// A window that keeps room for itself beside the others (a panel, a task
// bar, a dock), in the window system's pixels. `declared`: the window says so
// (a strut, or the dock window type); false for a bar the window manager
// draws itself and announces in no way (fluxbox's toolbar).
struct Panel {
    QRect rect;
    bool declared = true;
};

struct ServerDesktop {
    std::vector<QRect> monitors;   // RandR's monitors, as Qt's screens
    std::size_t primary = 0;       // among them
    std::optional<QRect> workArea; // _NET_WORKAREA of the current desktop
    // The viewable windows, on the root or just inside one there, that
    // keep room for themselves (_NET_WM_STRUT_PARTIAL, _NET_WM_STRUT) or are
    // docks (_NET_WM_WINDOW_TYPE_DOCK); and, undeclared, those on the root
    // that the manager keeps from managing (override-redirect), as its own
    // bars are.
    std::vector<Panel> panels;
};

struct ServerFrame {
    QRect client;     // the window without its frame, on the root
    QMargins margins; // _NET_FRAME_EXTENTS, or the windows the manager put around it
};

// Each of these does nothing, and says so by its result, where the program
// does not run on X11 or `window` has no platform window yet.

// The desktop as the server holds it now.
std::optional<ServerDesktop> serverDesktop();

// Asks the window manager to put `window` with its frame's corner at
// `corner` and its own size `size`, in the server's pixels; the request names
// the corner its size hints' gravity asks for. Returns whether it asked.
bool askForFrame(const QWindow& window, QPoint corner, QSize size, const QMargins& margins);

// The window as the server holds it now. `qtMargins`, in the server's
// pixels, stand for the frame where the manager sets no extents (i3).
std::optional<ServerFrame> serverFrame(const QWindow& window, const QMargins& qtMargins);

} // namespace nolira
