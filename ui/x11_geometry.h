#pragma once

#include <chrono>
#include <optional>
#include <QMargins>
#include <QRect>
#include <vector>

class QWindow;

namespace nolira {

// What the X server holds of its monitors and of a top-level window, in the
// server's own pixels. Qt 6.4 hands these on only rounded to its own
// pixels, which at a fractional scale may be a pixel or two off either way:
// enough to put a frame past the edge of a screen it fills.

struct ServerScreens {
    std::vector<QRect> monitors;   // RandR's monitors, Qt's screens
    std::optional<QRect> workArea; // _NET_WORKAREA of the first desktop, as Qt reads it
};

struct ServerWindow {
    QRect client;                  // the window without its frame, on the root
    std::optional<QMargins> frame; // _NET_FRAME_EXTENTS, where the manager sets them
};

// Whether the program runs on X11 under a window manager that tells a
// window, before it is mapped, what frame it will give it
// (_NET_REQUEST_FRAME_EXTENTS).
bool managerTellsFrames();

// Where managerTellsFrames(): the frame the manager will give `window`,
// created but not yet mapped, as it answers within `wait`. Placed with it, the window
// is whole from the start: some managers (xfwm4) maximise a window that
// reaches the edges of the screen, frame and all, as they map it, and then
// keep it so if it may not be maximised.
std::optional<QMargins> promisedFrame(const QWindow& window, std::chrono::milliseconds wait);

// Where the program runs on X11 and `window` has been created there:
// whether its manager keeps it maximised, one way or both
// (_NET_WM_STATE_MAXIMIZED_HORZ, _VERT). Qt 6.4 reports only both ways.
std::optional<bool> maximisedOnTheServer(const QWindow& window);

// Asks the manager to restore `window` from being maximised either way, as
// its restore button would.
void askToRestore(const QWindow& window);

// Whether `event`, an X event as Qt hands it to native event filters
// ("xcb_generic_event_t"), may be the manager's answer to a request about
// `window`: a change, or a confirmation, of its geometry (ConfigureNotify,
// which ICCCM has a manager send to every request it takes) or of a
// property of it, such as its state or its frame. Qt passes a confirmation
// of what it asked for on to no widget.
bool answersFor(const void* event, const QWindow& window);

// Where the program runs on X11: the monitors as the server holds them now.
std::optional<ServerScreens> serverScreens();

// Where the program runs on X11 and `window` has been created there: the
// window as the server holds it now.
std::optional<ServerWindow> serverWindow(const QWindow& window);

} // namespace nolira
