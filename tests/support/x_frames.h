#pragma once

// The windows on the X server's root as a window manager shows them, read over
// a connection of the test's own: every map and move of a frame as the server
// tells it (the client's own view lags behind and misses the steps between),
// and the bars a desktop keeps along the monitors' edges.

#include "x_server.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSocketNotifier>
#include <xcb/xcb.h>

namespace nolira::test {

// A reply of libxcb's, freed with free().
template <typename Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> XReply<Reply> xReply(Reply* reply) {
    return XReply<Reply>(reply, &std::free);
}

// Records what happens to the root's children from the moment it is made:
// each one's creation, maps, unmaps and configurations, in the server's
// pixels, with the milliseconds since the watch began. Events are read as
// the event loop runs (QTest::qWait) and whenever asked for.
class FrameWatch {
public:
    enum class Kind { Created, Mapped, Unmapped, Configured };
    struct Event {
        qint64 at; // ms
        xcb_window_t window;
        Kind kind;
        QRect geometry; // its border included, where told
    };

    FrameWatch() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0)
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        clock_.start();
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                      QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [this] { read(); });
    }
    ~FrameWatch() {
        notifier_.reset();
        xcb_disconnect(connection_);
    }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    bool valid() const { return root_ != 0; }
    qint64 now() const { return clock_.elapsed(); }

    // The child of the root that holds `window` (its frame, or the window
    // itself where no manager reparents it), now.
    xcb_window_t topLevelOf(xcb_window_t window) {
        while (window != 0) {
            const auto tree = xReply(
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
            if (!tree)
                return 0;
            if (tree->parent == root_)
                return window;
            window = tree->parent;
        }
        return 0;
    }

    // What happened to `window` so far.
    QList<Event> eventsOf(xcb_window_t window) {
        read();
        QList<Event> found;
        for (const Event& event : events_)
            if (event.window == window)
                found.append(event);
        return found;
    }

    // When `window` was last mapped, if it was.
    std::optional<qint64> mappedAt(xcb_window_t window) {
        std::optional<qint64> at;
        for (const Event& event : eventsOf(window))
            if (event.kind == Kind::Mapped)
                at = event.at;
        return at;
    }

    // How often `window` took another place, and how often another size,
    // from `since` until `until` (ms), while mapped.
    struct Changes {
        int moves = 0;
        int resizes = 0;
    };
    Changes changesOf(xcb_window_t window, qint64 since,
                      qint64 until = std::numeric_limits<qint64>::max()) {
        Changes changes;
        std::optional<QRect> last;
        bool mapped = false;
        for (const Event& event : eventsOf(window)) {
            if (event.kind == Kind::Mapped || event.kind == Kind::Unmapped) {
                mapped = event.kind == Kind::Mapped;
                continue;
            }
            if (last && mapped && event.at >= since && event.at <= until) {
                changes.moves += event.geometry.topLeft() != last->topLeft() ? 1 : 0;
                changes.resizes += event.geometry.size() != last->size() ? 1 : 0;
            }
            last = event.geometry;
        }
        return changes;
    }

    // The places `window` was configured to from `since` on (ms), each
    // once, in order.
    QList<QRect> placesOf(xcb_window_t window, qint64 since) {
        QList<QRect> places;
        for (const Event& event : eventsOf(window))
            if (event.kind == Kind::Configured && event.at >= since &&
                (places.isEmpty() || places.last() != event.geometry))
                places.append(event.geometry);
        return places;
    }

    // The bars along the edges of `monitor`: the mapped windows on the root
    // that draw (InputOutput), are no frame of `client`, and lie along one
    // edge, at least half its length and less than half the monitor deep:
    // a desktop's panel, task bar or tool bar, however its manager tells
    // (or does not tell) the room it keeps. Tiles in a corner (wmaker's dock)
    // and windows over most of the monitor (a tiling manager's frames) are
    // none.
    QList<QRect> barsOn(const QRect& monitor, xcb_window_t client) {
        QList<QRect> bars;
        const xcb_window_t own = topLevelOf(client);
        const auto tree =
            xReply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (!tree)
            return bars;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (children[i] == own)
                continue;
            const auto attributes = xReply(xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, children[i]), nullptr));
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
                attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
                continue;
            const auto geometry = xReply(xcb_get_geometry_reply(
                connection_, xcb_get_geometry(connection_, children[i]), nullptr));
            if (!geometry)
                continue;
            const QRect area =
                QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                      geometry->height + 2 * geometry->border_width) &
                monitor;
            const bool across =
                area.width() * 2 >= monitor.width() && area.height() * 2 < monitor.height();
            const bool along =
                area.height() * 2 >= monitor.height() && area.width() * 2 < monitor.width();
            const bool onAnEdge = area.top() == monitor.top() ||
                                  area.bottom() == monitor.bottom() ||
                                  area.left() == monitor.left() || area.right() == monitor.right();
            if ((across || along) && onAnEdge)
                bars.append(area);
        }
        return bars;
    }

    // The whole screen as it shows, as a screenshot tool takes it: the root
    // window's pixels, what a compositing manager drew included. A null
    // image where the root is not the 24-bit true colour that Xvfb gives.
    QImage screenshot() {
        // The root's size now: xrandr may have changed it since the
        // connection was made.
        const auto root = xReply(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
        if (!root)
            return {};
        const int width = root->width, height = root->height;
        const qsizetype line = qsizetype(width) * 4;
        const auto image = xReply(xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0, 0, width, height, ~0U),
            nullptr));
        if (!image || image->depth != 24 || xcb_get_image_data_length(image.get()) != line * height)
            return {};
        // 32 bits a pixel, blue first: Qt's RGB32 on this little-endian
        // machine.
        return QImage(xcb_get_image_data(image.get()), width, height, line, QImage::Format_RGB32)
            .copy();
    }

    // Asks the window manager to add `states` (two at most) to the
    // _NET_WM_STATE of `client`, or to remove them, as a pager, a task bar
    // or the manager's own title bar buttons do on the player's behalf.
    void askState(xcb_window_t client, bool add, const QList<QByteArray>& states) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = client;
        message.type = atom("_NET_WM_STATE");
        message.data.data32[0] = add ? 1 : 0;
        for (qsizetype i = 0; i < std::min<qsizetype>(states.size(), 2); ++i)
            message.data.data32[1 + i] = atom(states[i].constData());
        message.data.data32[3] = 2; // told by the player, through a pager
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    // The room a player has for windows on `monitor`: all of it but its bars.
    QRect roomOn(const QRect& monitor, xcb_window_t client) {
        QRect room = monitor;
        for (const QRect& bar : barsOn(monitor, client)) {
            if (bar.width() * 2 >= monitor.width()) {
                if (bar.top() == monitor.top())
                    room.setTop(std::max(room.top(), bar.bottom() + 1));
                else if (bar.bottom() == monitor.bottom())
                    room.setBottom(std::min(room.bottom(), bar.top() - 1));
            } else if (bar.left() == monitor.left()) {
                room.setLeft(std::max(room.left(), bar.right() + 1));
            } else if (bar.right() == monitor.right()) {
                room.setRight(std::min(room.right(), bar.left() - 1));
            }
        }
        return room;
    }

private:
    xcb_atom_t atom(const char* name) {
        const auto reply = xReply(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    void read() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            record(event);
            std::free(event);
        }
    }

    void record(const xcb_generic_event_t* event) {
        const qint64 at = clock_.elapsed();
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (e->parent == root_)
                events_.append({at, e->window, Kind::Created,
                                QRect(e->x, e->y, e->width + 2 * e->border_width,
                                      e->height + 2 * e->border_width)});
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            events_.append({at, e->window, Kind::Mapped, {}});
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            events_.append({at, e->window, Kind::Unmapped, {}});
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            events_.append({at, e->window, Kind::Configured,
                            QRect(e->x, e->y, e->width + 2 * e->border_width,
                                  e->height + 2 * e->border_width)});
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            // A window moved onto the root (a manager that lets go of a
            // frame's client) starts a history of its own there.
            const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (e->parent == root_)
                events_.append({at, e->window, Kind::Created, QRect(QPoint(e->x, e->y), QSize())});
            break;
        }
        default:
            break;
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    QElapsedTimer clock_;
    QList<Event> events_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace nolira::test
