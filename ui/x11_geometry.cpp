#include "x11_geometry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <QGuiApplication>
#include <QWindow>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace nolira {

namespace {

// A reply of libxcb's, freed with free() as libxcb asks.
template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The reply to a request, or nothing where the server answered with an
// error, which is taken here so that it never reaches Qt's event queue.
// Every request is sent before the first answer is awaited: the server
// answers them in order, at the cost of one wait.
template <class Reply, class Cookie>
Owned<Reply> answer(Reply* (*wait)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                    xcb_connection_t* c, Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    Owned<Reply> reply(wait(c, cookie, &error), &std::free);
    std::free(error);
    return reply;
}

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    return screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_intern_atom_cookie_t askForAtom(xcb_connection_t* c, const char* name) {
    return xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
}

xcb_atom_t atomFrom(xcb_connection_t* c, xcb_intern_atom_cookie_t asked) {
    const auto reply = answer(xcb_intern_atom_reply, c, asked);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t askForProperty(xcb_connection_t* c, xcb_window_t window,
                                         xcb_atom_t property, xcb_atom_t type) {
    return xcb_get_property(c, 0, window, property, type, 0, 1024);
}

// The 32-bit values of a property, as many as it has.
template <class Value>
std::vector<Value> valuesFrom(xcb_connection_t* c, xcb_get_property_cookie_t asked,
                              xcb_atom_t type) {
    const auto reply = answer(xcb_get_property_reply, c, asked);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const Value*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / sizeof(Value)};
}

std::vector<xcb_window_t> childrenFrom(xcb_connection_t* c, xcb_query_tree_cookie_t asked) {
    const auto reply = answer(xcb_query_tree_reply, c, asked);
    if (!reply)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    return {children, children + xcb_query_tree_children_length(reply.get())};
}

// A window that may be a panel, and what it was asked.
struct Candidate {
    xcb_window_t window;
    bool onRoot;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t strutPartial;
    xcb_get_property_cookie_t strut;
    xcb_get_property_cookie_t type;
};

} // namespace

std::optional<ServerDesktop> serverDesktop() {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return std::nullopt;
    const xcb_window_t root = rootWindow(c);
    // RandR 1.5, as Qt 6.4 reads its screens; none where the server has an
    // older one.
    const auto monitorsAsked = xcb_randr_get_monitors(c, root, 1);
    const auto treeAsked = xcb_query_tree(c, root);
    const std::array names = {"_NET_WORKAREA", "_NET_CURRENT_DESKTOP", "_NET_WM_STRUT_PARTIAL",
                              "_NET_WM_STRUT", "_NET_WM_WINDOW_TYPE",  "_NET_WM_WINDOW_TYPE_DOCK"};
    std::array<xcb_intern_atom_cookie_t, names.size()> atomsAsked{};
    std::transform(names.begin(), names.end(), atomsAsked.begin(),
                   [c](const char* name) { return askForAtom(c, name); });
    std::array<xcb_atom_t, names.size()> atoms{};
    std::transform(atomsAsked.begin(), atomsAsked.end(), atoms.begin(),
                   [c](xcb_intern_atom_cookie_t asked) { return atomFrom(c, asked); });
    const auto [workArea, currentDesktop, strutPartial, strut, type, dock] = atoms;

    ServerDesktop desktop;
    if (const auto reply = answer(xcb_randr_get_monitors_reply, c, monitorsAsked)) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
             xcb_randr_monitor_info_next(&it)) {
            if (it.data->primary)
                desktop.primary = desktop.monitors.size();
            desktop.monitors.emplace_back(it.data->x, it.data->y, it.data->width, it.data->height);
        }
    }
    const auto areasAsked = askForProperty(c, root, workArea, XCB_ATOM_CARDINAL);
    const auto currentAsked = askForProperty(c, root, currentDesktop, XCB_ATOM_CARDINAL);

    // The panels: a window on the root, or one inside a window there (a
    // frame's client, a task bar's own part), that is shown.
    auto ask = [&](xcb_window_t window, bool onRoot) {
        return Candidate{window,
                         onRoot,
                         xcb_get_window_attributes(c, window),
                         askForProperty(c, window, strutPartial, XCB_ATOM_CARDINAL),
                         askForProperty(c, window, strut, XCB_ATOM_CARDINAL),
                         askForProperty(c, window, type, XCB_ATOM_ATOM)};
    };
    std::vector<Candidate> onRoot;
    std::vector<xcb_query_tree_cookie_t> insideAsked;
    for (const xcb_window_t window : childrenFrom(c, treeAsked)) {
        onRoot.push_back(ask(window, true));
        insideAsked.push_back(xcb_query_tree(c, window));
    }
    std::vector<Candidate> candidates;
    for (const xcb_query_tree_cookie_t asked : insideAsked) {
        for (const xcb_window_t window : childrenFrom(c, asked))
            candidates.push_back(ask(window, false));
    }
    candidates.insert(candidates.begin(), onRoot.begin(), onRoot.end());
    std::vector<xcb_get_geometry_cookie_t> sizesAsked;
    std::vector<xcb_translate_coordinates_cookie_t> placesAsked;
    std::vector<bool> declaredAsked;
    for (const Candidate& candidate : candidates) {
        const auto attributes = answer(xcb_get_window_attributes_reply, c, candidate.attributes);
        const auto partial =
            valuesFrom<std::uint32_t>(c, candidate.strutPartial, XCB_ATOM_CARDINAL);
        const auto full = valuesFrom<std::uint32_t>(c, candidate.strut, XCB_ATOM_CARDINAL);
        const auto types = valuesFrom<xcb_atom_t>(c, candidate.type, XCB_ATOM_ATOM);
        auto keepsRoom = [](const std::vector<std::uint32_t>& edges) {
            return std::any_of(edges.begin(),
                               edges.begin() + std::min<std::size_t>(4, edges.size()),
                               [](std::uint32_t edge) { return edge != 0; });
        };
        const bool declared = keepsRoom(partial) || keepsRoom(full) ||
                              std::find(types.begin(), types.end(), dock) != types.end();
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            (declared || (candidate.onRoot && attributes->override_redirect))) {
            sizesAsked.push_back(xcb_get_geometry(c, candidate.window));
            placesAsked.push_back(xcb_translate_coordinates(c, candidate.window, root, 0, 0));
            declaredAsked.push_back(declared);
        }
    }
    for (std::size_t i = 0; i < sizesAsked.size(); ++i) {
        const auto size = answer(xcb_get_geometry_reply, c, sizesAsked[i]);
        const auto place = answer(xcb_translate_coordinates_reply, c, placesAsked[i]);
        // With its border, which fluxbox draws its toolbar with.
        const int border = size ? size->border_width : 0;
        if (size && place)
            desktop.panels.push_back({QRect(place->dst_x - border, place->dst_y - border,
                                            size->width + 2 * border, size->height + 2 * border),
                                      declaredAsked[i]});
    }

    const auto areas = valuesFrom<std::uint32_t>(c, areasAsked, XCB_ATOM_CARDINAL);
    const auto current = valuesFrom<std::uint32_t>(c, currentAsked, XCB_ATOM_CARDINAL);
    const std::size_t first = 4 * (current.empty() ? 0 : current.front());
    if (areas.size() >= first + 4)
        desktop.workArea = QRect(int(areas[first]), int(areas[first + 1]), int(areas[first + 2]),
                                 int(areas[first + 3]));
    return desktop;
}

bool askForFrame(const QWindow& window, QPoint corner, QSize size, const QMargins& margins) {
    xcb_connection_t* c = connection();
    if (c == nullptr || window.handle() == nullptr)
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // WM_NORMAL_HINTS: its 18th value is the gravity, where its flags name it.
    const auto hints = valuesFrom<std::uint32_t>(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
        XCB_ATOM_WM_SIZE_HINTS);
    constexpr std::uint32_t kGravityGiven = 1U << 9;
    constexpr std::uint32_t kStatic = 10; // the window's own corner, not its frame's
    const bool own = hints.size() >= 18 && (hints[0] & kGravityGiven) && hints[17] == kStatic;
    const QPoint at = own ? corner + QPoint(margins.left(), margins.top()) : corner;
    const std::uint32_t values[] = {std::uint32_t(at.x()), std::uint32_t(at.y()),
                                    std::uint32_t(size.width()), std::uint32_t(size.height())};
    xcb_configure_window(c, id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(c);
    return true;
}

std::optional<ServerFrame> serverFrame(const QWindow& window, const QMargins& qtMargins) {
    xcb_connection_t* c = connection();
    if (c == nullptr || window.handle() == nullptr)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto extentsAtom = askForAtom(c, "_NET_FRAME_EXTENTS");
    const auto sizeAsked = xcb_get_geometry(c, id);
    const auto placeAsked = xcb_translate_coordinates(c, id, rootWindow(c), 0, 0);
    const auto extentsAsked = askForProperty(c, id, atomFrom(c, extentsAtom), XCB_ATOM_CARDINAL);
    const auto size = answer(xcb_get_geometry_reply, c, sizeAsked);
    const auto place = answer(xcb_translate_coordinates_reply, c, placeAsked);
    const auto extents = valuesFrom<std::uint32_t>(c, extentsAsked, XCB_ATOM_CARDINAL);
    if (!size || !place)
        return std::nullopt;
    // Left, right, top, bottom.
    const QMargins margins = extents.size() >= 4 ? QMargins(int(extents[0]), int(extents[2]),
                                                            int(extents[1]), int(extents[3]))
                                                 : qtMargins;
    return ServerFrame{QRect(place->dst_x, place->dst_y, size->width, size->height), margins};
}

} // namespace nolira
