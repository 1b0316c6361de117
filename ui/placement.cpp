#include "placement.h"

#include "x11_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QtMath>
#include <QWidget>
#include <QWindow>

namespace nolira {

namespace {

// What the window asks for and why, for a report of a misplaced window:
// QT_LOGGING_RULES=nolira.placement.debug=true.
Q_LOGGING_CATEGORY(placementLog, "nolira.placement", QtInfoMsg)

// One axis of a DeviceScale.
struct AxisScale {
    int origin;
    double factor;

    int toDevice(int x) const { return origin + qRound((x - origin) * factor); }
    int length(int w) const { return qRound(w * factor); }
    // The least position that lies at `device` or after it.
    int firstAtOrAfter(int device) const {
        int x = origin + int(std::floor((device - origin) / factor));
        while (toDevice(x) < device)
            ++x;
        return x;
    }
};

struct Span {
    int start;
    int length;
};

// Along one axis: the window's span in the program's pixels such that its
// frame, `before` and `after` device pixels beside it, lies in the device
// pixels [low, high), its frame's start as near to `wanted` as that allows.
// Not every device position has a position of the program's that lies on
// it: the longest window for which one does.
Span fitSpan(int wanted, int length, int before, int after, int low, int high, AxisScale a) {
    for (int w = std::min(length, int((high - low - before - after) / a.factor) + 1); w >= 1; --w) {
        const int first = a.firstAtOrAfter(low + before);
        const int last = a.firstAtOrAfter(high - after - a.length(w) + 1) - 1;
        if (first > last)
            continue;
        // The position whose frame starts nearest to `wanted`.
        const int at = a.firstAtOrAfter(wanted + before);
        const int nearer =
            a.toDevice(at) - (wanted + before) <= (wanted + before) - a.toDevice(at - 1) ? at
                                                                                         : at - 1;
        return {std::clamp(nearer, first, last), w};
    }
    // Larger than the room even at its smallest: its frame's start in view.
    return {a.firstAtOrAfter(low + before), 1};
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// A monitor, in the window system's pixels, and how the program's map to
// them there.
struct Monitor {
    QRect rect;
    QRect room;
    DeviceScale scale;
};

struct Monitors {
    std::vector<Monitor> all;
    std::size_t primary = 0;
};

// The monitors as the window system has them: on X11 as the server holds
// them, each with the scale of Qt's screen there; elsewhere as Qt's screens,
// in Qt's pixels, which are then the only ones known.
Monitors currentMonitors() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    Monitors monitors;
    if (const auto server = serverDesktop()) {
        const std::vector<QRect> rooms =
            roomsOf(server->monitors, server->workArea, server->panels);
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            const QRect& rect = server->monitors[i];
            const auto screen = std::find_if(screens.cbegin(), screens.cend(), [&](QScreen* s) {
                return s->geometry().topLeft() == rect.topLeft();
            });
            const double factor = screen != screens.cend() ? (*screen)->devicePixelRatio() : 1.0;
            monitors.all.push_back({rect, rooms[i], {rect.topLeft(), factor}});
        }
        monitors.primary = server->primary;
    } else {
        for (QScreen* screen : screens) {
            if (screen == QGuiApplication::primaryScreen())
                monitors.primary = monitors.all.size();
            monitors.all.push_back({screen->geometry(),
                                    screen->availableGeometry(),
                                    {screen->geometry().topLeft(), 1.0}});
        }
    }
    if (monitors.primary >= monitors.all.size())
        monitors.primary = 0;
    return monitors;
}

// The window's frame in the window system's pixels: on X11 as the server
// has it, elsewhere as Qt does.
struct Frame {
    QRect client;
    QMargins margins;
    QRect outer() const { return client.marginsAdded(margins); }
};

std::optional<Frame> currentFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr)
        return std::nullopt;
    if (const auto server =
            serverFrame(*handle, handle->frameMargins() * window.devicePixelRatio()))
        return Frame{server->client, server->margins};
    return Frame{window.geometry(), handle->frameMargins()};
}

// Places the window and keeps it whole, as the header says. Lives as the
// window's child.
class Keeper final : public QObject {
public:
    Keeper(QWidget& window, QPoint offset, QSize size)
        : QObject(&window), window_(window), offset_(offset), layoutSize_(size), size_(size) {
        window_.setMaximumSize(size_);
        window_.setMinimumSize(kLeastSize);
        window_.resize(size_);
        if (!onWayland())
            open();
        // The platform window exists only once the widget is shown.
        window_.installEventFilter(this);
        for (QScreen* screen : QGuiApplication::screens())
            watch(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            watch(screen);
            screensChanged();
        });
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Keeper::screensChanged);
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Keeper::screensChanged);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show &&
            window_.windowHandle() != nullptr) {
            window_.removeEventFilter(this);
            window_.windowHandle()->installEventFilter(this);
        } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose &&
                   window_.windowHandle()->isExposed()) {
            window_.windowHandle()->removeEventFilter(this);
            state_ = State::Framed;
            // Out of the expose, which must not see the window change under
            // it.
            fitSoon();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Where the window stands.
    enum class State {
        Opening, // its place asked for; not yet shown, nor framed
        Framed,  // shown as the manager framed and placed it, to be fitted once
        Shown,   // on the screen, where the manager or the player put it
        Fitting, // to be fitted to the monitors once their changes are in
    };

    void watch(QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &Keeper::screensChanged);
        connect(screen, &QScreen::availableGeometryChanged, this, &Keeper::screensChanged);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Keeper::screensChanged);
    }

    void screensChanged() {
        if (state_ == State::Shown) {
            state_ = State::Fitting;
            fitSoon();
        }
    }

    // Once the events in hand are handled: the monitors change in several
    // steps, each told apart.
    void fitSoon() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                onWayland() ? askForRoom() : fit();
                state_ = State::Shown;
            },
            Qt::QueuedConnection);
    }

    // Where the frame's corner goes on `monitor`: where the player put it,
    // else the layout's place there.
    QPoint wantedCorner(const Monitor& monitor) const {
        if (movedTo_)
            return *movedTo_;
        const double f = monitor.scale.factor;
        return monitor.rect.topLeft() + QPoint(qRound(offset_.x() * f), qRound(offset_.y() * f));
    }

    // Asks for the window's place on the primary monitor before it is
    // shown. The frame is not known yet: the window leaves room for
    // kFrameGuess where it must be smaller than its layout (xfwm4 4.18 and
    // kwin 5.27 maximise a window whose frame fills the monitor as they map
    // it, and then keep it so, since the game's may not be maximised), and
    // its frame's corner is the layout's place, or as near to it as the
    // window fits without a frame elsewhere; the manager keeps the frame
    // whole from there, or fit() does once it is framed.
    void open() {
        const Monitors monitors = currentMonitors();
        if (monitors.all.empty())
            return;
        const Monitor& primary = monitors.all[monitors.primary];
        const double f = primary.scale.factor;
        const QMargins guess(qRound(kFrameGuess.left() * f), qRound(kFrameGuess.top() * f),
                             qRound(kFrameGuess.right() * f), qRound(kFrameGuess.bottom() * f));
        const QPoint wanted = wantedCorner(primary);
        const QSize size = fitWindow(wanted, size_, guess, primary.room, primary.scale).size();
        const QMargins aside(0, 0, size.width() < size_.width() ? guess.left() + guess.right() : 0,
                             size.height() < size_.height() ? guess.top() + guess.bottom() : 0);
        const QRect placed = fitWindow(wanted, size, aside, primary.room, primary.scale);
        window_.resize(size);
        // Before the platform window exists: a position of its frame.
        window_.move(placed.topLeft());
        placedAt_ = deviceFrame(placed, aside, primary.scale).topLeft();
        askedSize_ = deviceFrame(placed, {}, primary.scale).size();
        qCDebug(placementLog) << "opens at" << placed << "in" << primary.room;
    }

    // Keeps the window whole on the monitors, as the header says.
    void fit() {
        if (!window_.isVisible() ||
            (window_.windowState() &
             (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const Monitors monitors = currentMonitors();
        const std::optional<Frame> frame = currentFrame(window_);
        if (monitors.all.empty() || !frame)
            return;
        const Monitor& monitor = holding(monitors, frame->outer());
        // Not where the game put it: the player moved it there, or the
        // manager as it framed it, which stands where it is whole.
        if (frame->outer().topLeft() != placedAt_ &&
            (state_ == State::Fitting || monitor.room.contains(frame->outer())))
            movedTo_ = frame->outer().topLeft();
        // Opened at another size than the game asked for, by more than a
        // step of its pixels: the player's (-geometry) or the manager's,
        // which stands.
        const int step = qCeil(monitor.scale.factor);
        if (state_ == State::Framed &&
            (std::abs(frame->client.width() - askedSize_.width()) > step ||
             std::abs(frame->client.height() - askedSize_.height()) > step))
            size_ = window_.size().boundedTo(layoutSize_);
        // The frame's corner is asked for, not the window's: wmaker 0.95
        // puts a window asked for by its own corner a pixel off.
        const QMargins m = frame->margins;
        const QMargins aside(0, 0, m.left() + m.right(), m.top() + m.bottom());
        const QRect placed =
            fitWindow(wantedCorner(monitor), size_, aside, monitor.room, monitor.scale);
        const QRect onScreen = deviceFrame(placed, aside, monitor.scale);
        qCDebug(placementLog) << "framed at" << frame->outer() << "in" << monitor.room << "fits at"
                              << onScreen;
        // A frame whole at its size stays where it is, to the pixel.
        if (onScreen.size() == frame->outer().size() && monitor.room.contains(frame->outer())) {
            placedAt_ = frame->outer().topLeft();
            return;
        }
        placedAt_ = onScreen.topLeft();
        askedSize_ = deviceFrame(placed, {}, monitor.scale).size();
        // Qt 6.4 takes a new scale of the desktop (Xft/DPI from its settings
        // daemon) without scaling its windows: they keep their device
        // pixels, and clicks land where Qt no longer draws.
        const bool rescaled =
            std::abs(qRound(window_.width() * monitor.scale.factor) - frame->client.width()) > 1;
        // Through the platform window, which has taken the new scale: the
        // widget holds its size as it was, which it would take for nothing
        // to do.
        QWindow* handle = window_.windowHandle();
        if (onScreen.size() != frame->outer().size())
            handle->resize(placed.size());
        handle->setFramePosition(placed.topLeft());
        if (rescaled)
            QMetaObject::invokeMethod(
                this, [this] { paintAtTheNewScale(); }, Qt::QueuedConnection);
    }

    // The monitor whose room holds all of the frame; else the one whose room
    // shows the most of it; else the primary.
    static const Monitor& holding(const Monitors& monitors, const QRect& frame) {
        const Monitor* best = &monitors.all[monitors.primary];
        long long shown = 0;
        for (const Monitor& monitor : monitors.all) {
            if (monitor.room.contains(frame))
                return monitor;
            const QRect common = monitor.room & frame;
            const long long area = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
            if (area > shown) {
                shown = area;
                best = &monitor;
            }
        }
        return *best;
    }

    // Qt 6.4 keeps the window's backing store at the size it had in device
    // pixels before the desktop's scale changed (Xft/DPI from its settings
    // daemon), and paints nothing anew: the window would show its old
    // picture, or its top left part only (test_wm_openbox_scaled_to_150).
    void paintAtTheNewScale() {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        window_.backingStore()->resize(window_.size());
        window_.update();
        const auto widgets = window_.findChildren<QWidget*>();
        for (QWidget* widget : widgets)
            widget->update();
#endif
    }

    // Where the compositor places the window: it asks to be maximised where
    // its layout may not fit, once its own title bar is known; a title bar
    // the compositor draws itself, and the desktop's panels, are never
    // reported. It keeps its layout's size where it fits again.
    void askForRoom() {
        if (window_.windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen))
            return;
        const QMargins reported = window_.windowHandle()->frameMargins();
        const QMargins frame = reported.isNull() ? kUnreportedFrame : reported;
        const bool maximise =
            needsTheCompositorsRoom(layoutSize_, frame, window_.screen()->availableGeometry());
        if (maximise != window_.isMaximized())
            window_.setWindowState(maximise ? Qt::WindowMaximized : Qt::WindowNoState);
        qCDebug(placementLog) << "on the compositor" << window_.size() << "frame" << reported
                              << (maximise ? "maximised" : "its own size");
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        // Qt 6.4 draws its own title bar where the compositor leaves the
        // choice to the client (xdg-decoration: phoc), and then takes the
        // title bar off the window's size as it answers the first
        // configure; asked again, it keeps it (test_desktop_phoc_1366x768).
        if (!maximise && window_.size() != layoutSize_)
            window_.resize(layoutSize_);
#endif
    }

    QWidget& window_;
    const QPoint offset_;
    const QSize layoutSize_;
    QSize size_;      // its own: its layout's, or the one it was given as it opened
    QSize askedSize_; // the window without its frame as last asked for, in device pixels
    State state_ = State::Opening;
    QPoint placedAt_;               // the frame's corner as the game last asked for it
    std::optional<QPoint> movedTo_; // the frame's corner where the player put it
};

} // namespace

std::vector<QRect> roomsOf(const std::vector<QRect>& monitors, const std::optional<QRect>& workArea,
                           const std::vector<QRect>& panels) {
    std::vector<QRect> rooms = monitors;
    // A side of a rectangle along one axis, as [start, end).
    struct Side {
        bool vertical; // top or bottom
        bool end;      // right or bottom
        int of(const QRect& r) const {
            return vertical ? (end ? r.bottom() + 1 : r.top()) : (end ? r.right() + 1 : r.left());
        }
        void set(QRect& r, int at) const {
            if (vertical)
                end ? r.setBottom(std::min(r.bottom(), at - 1)) : r.setTop(std::max(r.top(), at));
            else
                end ? r.setRight(std::min(r.right(), at - 1)) : r.setLeft(std::max(r.left(), at));
        }
    };
    const Side sides[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    if (workArea) {
        for (const Side side : sides) {
            // The monitors across which this edge of the work area runs,
            // and how deep into each it cuts.
            const int edge = side.of(*workArea);
            const Side start{side.vertical, false};
            const Side end{side.vertical, true};
            std::vector<int> cuts(monitors.size(), -1);
            for (std::size_t i = 0; i < monitors.size(); ++i) {
                const int low = start.of(monitors[i]);
                const int high = end.of(monitors[i]);
                if (side.end ? low < edge && edge <= high : low <= edge && edge < high)
                    cuts[i] = side.end ? high - edge : edge - low;
            }
            int least = -1;
            for (const int cut : cuts)
                least = cut >= 0 && (least < 0 || cut < least) ? cut : least;
            for (std::size_t i = 0; i < monitors.size(); ++i) {
                if (cuts[i] == least)
                    side.set(rooms[i], edge);
            }
        }
    }
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        for (const QRect& panel : panels) {
            const QRect on = panel & monitors[i];
            if (on.isEmpty())
                continue;
            // The band each edge would lose to it: the narrowest is its edge.
            int narrowest = std::numeric_limits<int>::max();
            const Side* along = nullptr;
            for (const Side& side : sides) {
                const Side opposite{side.vertical, !side.end};
                const int band = std::abs(side.of(monitors[i]) - opposite.of(on));
                if (band < narrowest) {
                    narrowest = band;
                    along = &side;
                }
            }
            along->set(rooms[i], Side{along->vertical, !along->end}.of(on));
        }
    }
    return rooms;
}

QRect fitWindow(QPoint corner, QSize size, QMargins frame, QRect room, DeviceScale scale) {
    const Span x = fitSpan(corner.x(), size.width(), frame.left(), frame.right(), room.left(),
                           room.left() + room.width(), {scale.origin.x(), scale.factor});
    const Span y = fitSpan(corner.y(), size.height(), frame.top(), frame.bottom(), room.top(),
                           room.top() + room.height(), {scale.origin.y(), scale.factor});
    return {x.start, y.start, x.length, y.length};
}

QRect deviceFrame(const QRect& client, const QMargins& frame, const DeviceScale& scale) {
    const AxisScale x{scale.origin.x(), scale.factor};
    const AxisScale y{scale.origin.y(), scale.factor};
    return QRect(x.toDevice(client.x()), y.toDevice(client.y()), x.length(client.width()),
                 y.length(client.height()))
        .marginsAdded(frame);
}

bool needsTheCompositorsRoom(QSize size, QMargins frame, QRect available) {
    const QSize needed = size.grownBy(frame) + QSize(kPanelRoom, kPanelRoom);
    return needed.width() > available.width() || needed.height() > available.height();
}

void placeOnScreen(QWidget& window, QPoint offset, QSize size) {
    new Keeper(window, offset, size);
}

} // namespace nolira
