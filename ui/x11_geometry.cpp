// The X server's monitors, work area, panels and window frames, read and
// asked for through libxcb.
#include "x11_geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <QGuiApplication>
#include <QWindow>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace nolira {

namespace {

// The reply to a request, freed with free() as libxcb's replies are; empty
// where the server answered with an error, which is consumed here so that it
// never reaches Qt's event queue. Requests all sent before the first reply
// is awaited cost one round trip in all.
template <class Reply, class Cookie>
std::unique_ptr<Reply, decltype(&std::free)> answer(Reply* (*wait)(xcb_connection_t*, Cookie,
                                                                   xcb_generic_error_t**),
                                                    xcb_connection_t* c, Cookie cookie) {
    // Stays null when the request succeeds, which free() accepts. After an error the reply is null
    // instead, so callers test the reply.
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<Reply, decltype(&std::free)> reply(wait(c, cookie, &error), &std::free);
    std::free(error);
    return reply;
}

// Null where Qt does not run on X11, which the three public functions turn into an empty result or
// false. The connection belongs to Qt and must not be closed here.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Takes the first screen's root from the setup data libxcb keeps since connecting, so this costs
// no round trip.
xcb_window_t rootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The 1 asks for an existing atom without creating one: a name no client has used gives
// XCB_ATOM_NONE. Each call waits for its reply, unlike askProperty().
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto reply =
        answer(xcb_intern_atom_reply, c,
               xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Sends the request and leaves the reply to propertyValues(), so many can be under way together.
// The length counts 32-bit units: at most 1024 values are read, from the start, and the property
// is not deleted.
xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type) {
    return xcb_get_property(c, 0, window, property, type, 0, 1024);
}

// The 32-bit values of a property, as many as it has.
template <class Value = std::uint32_t>
std::vector<Value> propertyValues(xcb_connection_t* c, xcb_get_property_cookie_t asked,
                                  xcb_atom_t type) {
    const auto reply = answer(xcb_get_property_reply, c, asked);
    // A property that is absent or has another type also gets a valid reply, with a different type
    // in it, so a reply alone does not prove there are values.
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* first = static_cast<const Value*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 of them make four values. Value has to be 32 bits wide. The
    // values are copied out before the reply is freed.
    return {first, first + xcb_get_property_value_length(reply.get()) / sizeof(Value)};
}

// Empty also where the window has gone since it was listed. The length here counts windows, not
// bytes.
std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_query_tree_cookie_t asked) {
    const auto reply = answer(xcb_query_tree_reply, c, asked);
    if (!reply)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(reply.get());
    return {first, first + xcb_query_tree_children_length(reply.get())};
}

} // namespace

// Works in waves, since each needs the answers of the one before: the root's monitors, properties
// and children, then the children's children, then the details of all these windows. Nothing is
// returned only where there is no X11 connection; a request that fails just leaves its part
// unfilled or its window out.
std::optional<ServerDesktop> serverDesktop() {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return std::nullopt;
    const xcb_window_t root = rootOf(c);
    // RandR 1.5, as Qt 6.4 reads its screens; none where the server has an
    // older one.
    const auto monitorsAsked = xcb_randr_get_monitors(c, root, 1);
    // Sent ahead of the atom() calls, which wait for the server, so that this reply travels during
    // the same wait.
    const auto treeAsked = xcb_query_tree(c, root);
    const xcb_atom_t strutPartial = atom(c, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t strut = atom(c, "_NET_WM_STRUT");
    const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    const auto areasAsked = askProperty(c, root, atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    const auto currentAsked =
        askProperty(c, root, atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);

    ServerDesktop desktop;
    if (const auto reply = answer(xcb_randr_get_monitors_reply, c, monitorsAsked)) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
             xcb_randr_monitor_info_next(&it)) {
            // Read before the monitor is appended, so the count is the index it is about to get.
            if (it.data->primary)
                desktop.primary = desktop.monitors.size();
            desktop.monitors.emplace_back(it.data->x, it.data->y, it.data->width, it.data->height);
        }
    }
    const auto areas = propertyValues(c, areasAsked, XCB_ATOM_CARDINAL);
    const auto current = propertyValues(c, currentAsked, XCB_ATOM_CARDINAL);
    // The work area holds four values per desktop: on desktop 2 they start at index 8, and 12
    // values must be there. Without a current desktop the first one's are taken.
    const std::size_t first = std::size_t{4} * (current.empty() ? 0 : current.front());
    if (areas.size() >= first + 4)
        desktop.workArea = QRect(int(areas[first]), int(areas[first + 1]), int(areas[first + 2]),
                                 int(areas[first + 3]));

    // The panels: the windows on the root and those just inside them (a
    // frame's client, a task bar's own part), each as it is shown.
    const std::vector<xcb_window_t> onRoot = children(c, treeAsked);
    std::vector<xcb_query_tree_cookie_t> insideAsked;
    insideAsked.reserve(onRoot.size());
    for (const xcb_window_t window : onRoot)
        insideAsked.push_back(xcb_query_tree(c, window));
    // The root's own children come first and keep their indices; the test for managersOwn below
    // relies on that order.
    std::vector<xcb_window_t> windows = onRoot;
    for (const auto asked : insideAsked) {
        const std::vector<xcb_window_t> inside = children(c, asked);
        windows.insert(windows.end(), inside.begin(), inside.end());
    }
    // The requests under way for one window; asked[i] belongs to windows[i].
    struct Asked {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t size;
        xcb_translate_coordinates_cookie_t place;
        xcb_get_property_cookie_t strutPartial, strut, type;
    };
    std::vector<Asked> asked;
    asked.reserve(windows.size());
    for (const xcb_window_t window : windows)
        asked.push_back({xcb_get_window_attributes(c, window), xcb_get_geometry(c, window),
                         xcb_translate_coordinates(c, window, root, 0, 0),
                         askProperty(c, window, strutPartial, XCB_ATOM_CARDINAL),
                         askProperty(c, window, strut, XCB_ATOM_CARDINAL),
                         askProperty(c, window, type, XCB_ATOM_ATOM)});
    // The first four values are the widths kept at the left, right, top and bottom. The partial
    // strut's later values only say where along the edge these run, so they are not looked at. An
    // empty list keeps no room.
    auto keepsRoom = [](const std::vector<std::uint32_t>& edges) {
        return std::any_of(edges.begin(),
                           edges.begin() + std::min<std::ptrdiff_t>(4, std::ssize(edges)),
                           [](std::uint32_t edge) { return edge != 0; });
    };
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // All six replies are fetched before the window can be skipped, because libxcb holds on to
        // a reply that nobody collects.
        const auto attributes = answer(xcb_get_window_attributes_reply, c, asked[i].attributes);
        const auto size = answer(xcb_get_geometry_reply, c, asked[i].size);
        const auto place = answer(xcb_translate_coordinates_reply, c, asked[i].place);
        const auto types = propertyValues<xcb_atom_t>(c, asked[i].type, XCB_ATOM_ATOM);
        const bool partial = keepsRoom(propertyValues(c, asked[i].strutPartial, XCB_ATOM_CARDINAL));
        const bool full = keepsRoom(propertyValues(c, asked[i].strut, XCB_ATOM_CARDINAL));
        const bool declared =
            partial || full || std::find(types.begin(), types.end(), dock) != types.end();
        // Override-redirect windows bypass the window manager's framing. Menus and tooltips can be
        // among them too, so such a window is passed on with declared false, for roomsOf() to
        // judge by its shape.
        const bool managersOwn = i < onRoot.size() && attributes && attributes->override_redirect;
        if (!attributes || !size || !place || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            (!declared && !managersOwn))
            continue;
        // Border included: fluxbox draws its toolbar with one.
        const int border = size->border_width;
        // The translated place is the corner inside the border, and the size leaves the border
        // out: at 10, 10, 100 wide with a border of 2, the panel starts at 8, 8 and is 104 wide.
        desktop.panels.push_back({QRect(place->dst_x - border, place->dst_y - border,
                                        size->width + 2 * border, size->height + 2 * border),
                                  declared});
    }
    return desktop;
}

// The corner is the frame's, the size the window's without it. True means the request was sent,
// not that the window manager granted it. The handle is tested before winId(), which would
// otherwise create the native window.
bool askForFrame(const QWindow& window, QPoint corner, QSize size, const QMargins& margins) {
    xcb_connection_t* c = connection();
    if (c == nullptr || window.handle() == nullptr)
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // WM_NORMAL_HINTS: the gravity is its 18th value, where its flags name it.
    const auto hints =
        propertyValues(c, askProperty(c, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS),
                       XCB_ATOM_WM_SIZE_HINTS);
    constexpr std::uint32_t kGravityGiven = 1U << 9;
    constexpr std::uint32_t kStatic = 10; // the window's own corner, not its frame's
    const bool byWindowCorner =
        hints.size() >= 18 && (hints[0] & kGravityGiven) && hints[17] == kStatic;
    // With margins of 5 at the left and 30 at the top, a frame corner at 100, 50 is sent as 105,
    // 80 under static gravity, and unchanged otherwise.
    const QPoint at = byWindowCorner ? corner + QPoint(margins.left(), margins.top()) : corner;
    // Negative coordinates keep their bit pattern when cast, and the server reads them as signed
    // again. The order x, y, width, height must follow the mask's bits from low to high.
    const std::uint32_t geometry[] = {std::uint32_t(at.x()), std::uint32_t(at.y()),
                                      std::uint32_t(size.width()), std::uint32_t(size.height())};
    xcb_configure_window(c, id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
    // No reply is awaited here, so without the flush the request could linger in the output
    // buffer.
    xcb_flush(c);
    return true;
}

// Gives the window's rectangle without its frame, relative to the root, and the frame's widths
// beside it.
std::optional<ServerFrame> serverFrame(const QWindow& window, const QMargins& qtMargins) {
    xcb_connection_t* c = connection();
    if (c == nullptr || window.handle() == nullptr)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto sizeAsked = xcb_get_geometry(c, id);
    const auto placeAsked = xcb_translate_coordinates(c, id, rootOf(c), 0, 0);
    const auto extentsAsked = askProperty(c, id, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    const auto size = answer(xcb_get_geometry_reply, c, sizeAsked);
    const auto place = answer(xcb_translate_coordinates_reply, c, placeAsked);
    const auto extents =
        propertyValues(c, extentsAsked, XCB_ATOM_CARDINAL); // left, right, top, bottom
    // Without both replies, as when the window is already gone, there is no rectangle to give.
    if (!size || !place)
        return std::nullopt;
    // The property's order differs from that of QMargins, hence the swapped indices: 1, 2, 30, 4
    // becomes left 1, top 30, right 2, bottom 4. Where the manager publishes no extents, Qt's
    // margins stand in.
    return ServerFrame{QRect(place->dst_x, place->dst_y, size->width, size->height),
                       extents.size() >= 4 ? QMargins(int(extents[0]), int(extents[2]),
                                                      int(extents[1]), int(extents[3]))
                                           : qtMargins};
}

} // namespace nolira
