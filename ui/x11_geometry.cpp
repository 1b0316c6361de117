/*
 * Talks to the X server and the window manager over Qt's own xcb connection, to learn in device
 * pixels where screens, windows and their frames lie, and to ask the manager for a frame's size or
 * for a window to be restored. Questions go out as xcb requests whose replies are awaited on the
 * spot, so those calls block for at least one round trip. Wishes go to the root window as client
 * messages, and their effect shows only later, in properties the manager writes. Nothing is cached
 * between calls. Without an X11 connection the functions that need one return empty, false or do
 * nothing.
 */
#include "x11_geometry.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <QGuiApplication>
#include <QWindow>
#include <thread>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace nolira {

namespace {

// A reply of libxcb's, freed with free() as libxcb asks.
template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The reply to a request, or nothing where the server answered with an
// error, which is taken here so that it never reaches Qt's event queue.
template <class Reply, class Cookie>
Owned<Reply> answer(Reply* (*wait)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                    xcb_connection_t* c, Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    Owned<Reply> reply(wait(c, cookie, &error), &std::free);
    // On success the error stays null, and free() of null does nothing.
    std::free(error);
    return reply;
}

// Null where Qt runs on another platform than X11, such as Wayland, so callers test it before any
// request. The connection belongs to Qt and must not be closed here.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    return screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// Asks for the atom `name`; an existing one only where `onlyIfExists`.
// Requests are answered in order: each asked for before the first answer
// is awaited costs no wait of its own.
xcb_intern_atom_cookie_t askForAtom(xcb_connection_t* c, const char* name, bool onlyIfExists) {
    // The protocol takes the name's length as 16 bits, without the closing zero.
    return xcb_intern_atom(c, onlyIfExists ? 1 : 0, static_cast<std::uint16_t>(std::strlen(name)),
                           name);
}

// Gives XCB_ATOM_NONE on an error, and also where the name was asked for only if it exists and no
// client has made it yet.
xcb_atom_t atomFrom(xcb_connection_t* c, xcb_intern_atom_cookie_t asked) {
    const auto reply = answer(xcb_intern_atom_reply, c, asked);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Waits a full round trip for one name. Where several are needed at once, askForAtom() for each
// and then atomFrom() shares the wait.
xcb_atom_t atom(xcb_connection_t* c, const char* name, bool onlyIfExists = false) {
    return atomFrom(c, askForAtom(c, name, onlyIfExists));
}

// The first four 32-bit numbers of the property `property` of `window`,
// where it has them.
std::optional<std::array<int, 4>> fourNumbers(xcb_connection_t* c, xcb_window_t window,
                                              xcb_atom_t property) {
    // Spares a round trip the server could only answer with an error.
    if (property == XCB_ATOM_NONE)
        return std::nullopt;
    // The length is counted in 32-bit units: 4 asks for 16 bytes, and a longer property is cut
    // there.
    const auto reply = answer(xcb_get_property_reply, c,
                              xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 4));
    // A missing property arrives as a reply too, with type none, and one of another type arrives
    // without its value. So the type, the format and the 16 bytes are all checked before the
    // values are read.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < int(4 * sizeof(std::uint32_t)))
        return std::nullopt;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // Copied out, since the values lie inside the reply and go with it.
    return std::array<int, 4>{int(values[0]), int(values[1]), int(values[2]), int(values[3])};
}

// Whether the window manager says it does what `name` asks (_NET_SUPPORTED).
bool managerSupports(xcb_connection_t* c, xcb_window_t root, const char* name) {
    const xcb_intern_atom_cookie_t wantedAsked = askForAtom(c, name, false);
    const xcb_intern_atom_cookie_t supportedAsked = askForAtom(c, "_NET_SUPPORTED", false);
    const xcb_atom_t wanted = atomFrom(c, wantedAsked);
    const auto reply =
        answer(xcb_get_property_reply, c,
               xcb_get_property(c, 0, root, atomFrom(c, supportedAsked), XCB_ATOM_ATOM, 0, 4096));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 280 bytes are 70 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

} // namespace

bool managerTellsFrames() {
    xcb_connection_t* c = connection();
    return c != nullptr && managerSupports(c, rootWindow(c), "_NET_REQUEST_FRAME_EXTENTS");
}

// Blocks the calling thread until the frame is told or `wait` has run out. The window needs its
// native window but need not be mapped. The property is looked for at least once, even with a wait
// of zero.
std::optional<QMargins> promisedFrame(const QWindow& window, std::chrono::milliseconds wait) {
    xcb_connection_t* c = connection();
    if (c == nullptr || window.handle() == nullptr)
        return std::nullopt;
    const xcb_window_t root = rootWindow(c);
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root window with these masks, the message reaches the window manager, which
    // listens there; `request.window` says which window is meant.
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    // The answer is a property of the window: asked for until it is there.
    xcb_atom_t extentsProperty = XCB_ATOM_NONE;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    do {
        // Asked again in each round only until the name exists; from then on the atom is kept.
        if (extentsProperty == XCB_ATOM_NONE) // no such property anywhere yet
            extentsProperty = atom(c, "_NET_FRAME_EXTENTS", true);
        // The property's order is left, right, top, bottom, while QMargins takes left, top, right,
        // bottom: 3, 3, 30, 3 becomes QMargins(3, 30, 3, 3).
        if (const auto extents = fourNumbers(c, id, extentsProperty))
            return QMargins((*extents)[0], (*extents)[2], (*extents)[1], (*extents)[3]);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// Nothing means the server could not be asked; a window without a readable state property counts
// as not maximised. One direction alone is enough for true.
std::optional<bool> maximisedOnTheServer(const QWindow& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr || window.handle() == nullptr)
        return std::nullopt;
    const auto reply = answer(xcb_get_property_reply, c,
                              xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()),
                                               atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 1024));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    const xcb_atom_t ways[] = {atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                               atom(c, "_NET_WM_STATE_MAXIMIZED_VERT")};
    return std::any_of(states, states + count,
                       [&](xcb_atom_t state) { return state == ways[0] || state == ways[1]; });
}

// Only sends the wish and returns. Whether the manager followed it can be read later with
// maximisedOnTheServer().
void askToRestore(const QWindow& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr || window.handle() == nullptr)
        return;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window.winId());
    request.type = atom(c, "_NET_WM_STATE");
    request.data.data32[0] = 0; // remove
    // One message can name two states, so both directions are removed together.
    request.data.data32[1] = atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    request.data.data32[2] = atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    request.data.data32[3] = 1; // asked by an application
    xcb_send_event(c, 0, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
}

bool answersFor(const void* event, const QWindow& window) {
    // Tested before winId(), which would otherwise create the native window as a side effect.
    if (window.handle() == nullptr)
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    // The high bit marks an event sent by another client: the manager's
    // synthetic ConfigureNotify is one.
    switch (generic->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY:
        // `window` is the window that changed; the `event` field beside it names the one the event
        // was reported to, which may be its parent.
        return reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == id;
    case XCB_PROPERTY_NOTIFY:
        return reinterpret_cast<const xcb_property_notify_event_t*>(event)->window == id;
    default:
        return false;
    }
}

std::optional<ServerScreens> serverScreens() {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return std::nullopt;
    const xcb_window_t root = rootWindow(c);
    ServerScreens screens;
    // RandR 1.5, as Qt 6.4 reads its screens; an error where the server has
    // an older one, and no monitors then.
    const xcb_randr_get_monitors_cookie_t monitorsAsked = xcb_randr_get_monitors(c, root, 1);
    // Sent before the monitors' answer is awaited, so both requests share one wait.
    const xcb_intern_atom_cookie_t workAreaAsked = askForAtom(c, "_NET_WORKAREA", true);
    const auto reply = answer(xcb_randr_get_monitors_reply, c, monitorsAsked);
    if (reply) {
        // Each entry is followed by its own list of outputs and so varies in length; only xcb's
        // iterator finds the next one.
        for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
             xcb_randr_monitor_info_next(&it))
            screens.monitors.emplace_back(it.data->x, it.data->y, it.data->width, it.data->height);
    }
    // The property holds four numbers for each virtual desktop; these are the first desktop's.
    if (const auto area = fourNumbers(c, root, atomFrom(c, workAreaAsked)))
        screens.workArea = QRect((*area)[0], (*area)[1], (*area)[2], (*area)[3]);
    return screens;
}

std::optional<ServerWindow> serverWindow(const QWindow& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr || window.handle() == nullptr)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto geometry = answer(xcb_get_geometry_reply, c, xcb_get_geometry(c, id));
    if (!geometry)
        return std::nullopt;
    // A manager usually puts the window inside a frame window of its own, and the geometry's x and
    // y then count from that parent. Translating the window's own corner 0, 0 to the root gives
    // its place on the screen: with a frame at 314, 86 and margins of 3 left and 30 top, the
    // result is 317, 116.
    const auto onRoot = answer(xcb_translate_coordinates_reply, c,
                               xcb_translate_coordinates(c, id, geometry->root, 0, 0));
    if (!onRoot)
        return std::nullopt;
    // The rectangle leaves out the manager's frame, which stays unset unless the manager has told
    // it.
    ServerWindow server{QRect(onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height),
                        std::nullopt};
    // Left, right, top, bottom.
    if (const auto extents = fourNumbers(c, id, atom(c, "_NET_FRAME_EXTENTS", true)))
        server.frame = QMargins((*extents)[0], (*extents)[2], (*extents)[1], (*extents)[3]);
    return server;
}

} // namespace nolira
