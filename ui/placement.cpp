// The window placed and kept whole: fitted in the X server's own pixels on
// X11, left to the compositor under Wayland.
#include "placement.h"

#include "x11_geometry.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <QBackingStore>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QtMath>
#include <QWidget>
#include <QWindow>

namespace nolira {

namespace {

// What the window asks for and why, for a report of a misplaced window:
// QT_LOGGING_RULES=nolira.placement.debug=true.
Q_LOGGING_CATEGORY(placementLog, "nolira.placement", QtInfoMsg)

// A DeviceScale along one axis.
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

// fitWindow() along one axis. At a fractional scale not every device pixel
// is where a position of the program's lands: the span is the longest window
// whose frame, started at such a position, ends within the room.
Span fitSpan(int wanted, int length, int frame, int low, int high, AxisScale a) {
    for (int w = std::min(length, int((high - low - frame) / a.factor) + 1); w >= 1; --w) {
        const int first = a.firstAtOrAfter(low);
        const int last = a.firstAtOrAfter(high - frame - a.length(w) + 1) - 1;
        if (first <= last) {
            const int at = a.firstAtOrAfter(wanted);
            const int nearest =
                a.toDevice(at) - wanted <= wanted - a.toDevice(at - 1) ? at : at - 1;
            return {std::clamp(nearest, first, last), w};
        }
    }
    return {a.firstAtOrAfter(low), 1}; // no room at all: its corner in view
}

// A rectangle's sides: left, top, right, bottom, the last two past its
// last pixel.
using Sides = std::array<int, 4>;

Sides sidesOf(const QRect& r) {
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// Moves side `i` of `room` in to `at`, never out.
void cut(Sides& room, int i, int at) {
    room[i] = i < 2 ? std::max(room[i], at) : std::min(room[i], at);
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// A monitor in the window system's pixels, and how the program's map to
// them there.
struct Monitor {
    QRect rect;
    QRect room;
    DeviceScale scale;
};

struct Monitors {
    std::vector<Monitor> all;
    std::size_t primary = 0;

    // The one whose room holds all of `frame`; else the one whose room
    // shows the most of it; else the primary.
    const Monitor& holding(const QRect& frame) const {
        const Monitor* best = &all[primary];
        long long shown = 0;
        for (const Monitor& monitor : all) {
            const QRect common = monitor.room & frame;
            if (common == frame)
                return monitor;
            if (!common.isEmpty() && 1LL * common.width() * common.height() > shown) {
                shown = 1LL * common.width() * common.height();
                best = &monitor;
            }
        }
        return *best;
    }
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
            const QPoint corner = server->monitors[i].topLeft();
            const auto screen = std::find_if(screens.cbegin(), screens.cend(), [&](QScreen* s) {
                return s->geometry().topLeft() == corner;
            });
            const double factor = screen != screens.cend() ? (*screen)->devicePixelRatio() : 1.0;
            monitors.all.push_back({server->monitors[i], rooms[i], {corner, factor}});
        }
        monitors.primary = server->primary;
    } else {
        for (QScreen* screen : screens) {
            if (screen == QGuiApplication::primaryScreen())
                monitors.primary = monitors.all.size();
            const QRect rect = screen->geometry();
            monitors.all.push_back({rect, screen->availableGeometry(), {rect.topLeft(), 1.0}});
        }
    }
    if (monitors.primary >= monitors.all.size())
        monitors.primary = 0;
    return monitors;
}

// The window as the window system has it: on X11 as the server does, in
// its pixels, elsewhere as Qt does.
ServerFrame currentFrame(const QWidget& window) {
    const QWindow& handle = *window.windowHandle();
    return serverFrame(handle, handle.frameMargins() * handle.devicePixelRatio())
        .value_or(ServerFrame{window.geometry(), handle.frameMargins()});
}

// Places the window and keeps it whole, as the header says. Lives as the
// window's child.
class Keeper final : public QObject {
public:
    Keeper(QWidget& window, QPoint offset, QSize size)
        : QObject(&window), window_(window), offset_(offset), layoutSize_(size), ownSize_(size) {
        window_.setMinimumSize(kLeastSize);
        window_.resize(size);
        // No maximum under Wayland: a maximised window must take the size
        // the compositor gives it, which Qt 6.4 would bound by the maximum
        // (weston then ends the connection); and Qt counts its own title bar
        // into the maximum it tells, which would shrink the window by that.
        if (!onWayland()) {
            window_.setMaximumSize(size);
            open();
        }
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
        // Once the events at hand are handled: outside the expose, which must
        // not see the window change under it, and after every step of a
        // change of the monitors has arrived.
        keepAfterEvents_.setSingleShot(true);
        connect(&keepAfterEvents_, &QTimer::timeout, this, [this] {
            keep();
            if (state_ == State::Framed)
                state_ = State::Shown;
        });
        keepOnceSettled_.setSingleShot(true);
        keepOnceSettled_.setInterval(kSettling);
        connect(&keepOnceSettled_, &QTimer::timeout, this, [this] {
            keep();
            paintAtTheNewScale();
            state_ = State::Shown;
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWindow* handle = window_.windowHandle();
        if (watched == &window_ && event->type() == QEvent::Show && handle != nullptr) {
            window_.removeEventFilter(this);
            handle->installEventFilter(this);
        } else if (watched == handle && event->type() == QEvent::Expose &&
                   state_ == State::Opening && handle->isExposed()) {
            state_ = State::Framed;
            keepAfterEvents_.start();
            // Painted anew, whole, once the manager has framed it: given a
            // window's place before it maps, metacity 3.46 and awesome 4.3
            // draw their frame over the window after it has first painted,
            // and tell it nothing. (A window they place themselves keeps its
            // picture.)
            QTimer::singleShot(kFraming, this, [this] { updateEveryWidget(); });
        } else if (watched == handle && event->type() == QEvent::Move && !onWayland() &&
                   (state_ == State::Shown || state_ == State::Fitting) &&
                   handle->windowState() == Qt::WindowNoState) {
            const ServerFrame now = currentFrame(window_);
            const QPoint corner =
                now.client.topLeft() - QPoint(now.margins.left(), now.margins.top());
            if (corner == asked_.topLeft()) {
            } else if (state_ == State::Shown) {
                movedTo_ = corner; // by the player, or by the manager, as it may
            } else {
                // The manager placed it anew for the monitors, after the
                // game did: fitted once more.
                state_ = State::Refitting;
                keepAfterEvents_.start();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    enum class State {
        Opening,   // its place asked for; not yet shown, nor framed
        Framed,    // shown as the manager framed and placed it, to be fitted once
        Shown,     // where the manager and the player put it
        Fitting,   // the monitors change: fitted as they do, until they are still
        Refitting, // and once more after the manager placed it anew for them
    };

    // How long the monitors are to be still before the window is the player's
    // again: a manager places its windows anew as the monitors change, on its
    // own time (icewm, fluxbox), and may tell nothing of it (xfwm4, under load).
    static constexpr std::chrono::milliseconds kSettling{1000};
    // How long a manager takes to frame a window it has mapped.
    static constexpr std::chrono::milliseconds kFraming{300};

    void watch(QScreen* screen) const {
        connect(screen, &QScreen::geometryChanged, this, &Keeper::screensChanged);
        connect(screen, &QScreen::availableGeometryChanged, this, &Keeper::screensChanged);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Keeper::screensChanged);
    }

    void screensChanged() {
        if (state_ == State::Opening)
            return;
        if (state_ == State::Shown || state_ == State::Refitting)
            state_ = State::Fitting;
        keepAfterEvents_.start();
        keepOnceSettled_.start();
    }

    void keep() { onWayland() ? askForRoom() : fit(); }

    // Where the frame's corner goes on `monitor`: where the player put it,
    // else the layout's place there.
    QPoint wantedCorner(const Monitor& monitor) const {
        const double f = monitor.scale.factor;
        return movedTo_.value_or(monitor.rect.topLeft() +
                                 QPoint(qRound(offset_.x() * f), qRound(offset_.y() * f)));
    }

    // Asks for the window's place on the primary monitor before it is shown,
    // while its frame is not known. Where the window must be smaller than its
    // layout, it leaves room for kFrameGuess: xfwm4 4.18 and kwin 5.27
    // maximise a window whose frame fills the monitor as they map it, and the
    // game's window, once maximised, has no button that would restore it.
    // Elsewhere it takes the place of a window without a frame, and the
    // manager frames it from there.
    void open() {
        const Monitors monitors = currentMonitors();
        if (monitors.all.empty())
            return;
        const Monitor& primary = monitors.all[monitors.primary];
        const QSize guess = kFrameGuess * primary.scale.factor;
        const QPoint wanted = wantedCorner(primary);
        const QSize size = fitWindow(wanted, ownSize_, guess, primary.room, primary.scale).size();
        const QSize frame(size.width() < ownSize_.width() ? guess.width() : 0,
                          size.height() < ownSize_.height() ? guess.height() : 0);
        const QRect placed = fitWindow(wanted, size, frame, primary.room, primary.scale);
        window_.resize(size);
        window_.move(placed.topLeft()); // before the platform window exists: its frame's corner
        asked_ = deviceFrame(placed, QSize(0, 0), primary.scale);
        qCDebug(placementLog) << "opens at" << placed << "in" << primary.room;
    }

    // Keeps the window whole on the monitors, as the header says, in the
    // window system's own pixels.
    void fit() {
        const auto states = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        const Monitors monitors = currentMonitors();
        if (!window_.isVisible() || (window_.windowState() & states) || monitors.all.empty())
            return;
        const ServerFrame now = currentFrame(window_);
        const QRect outer = now.client.marginsAdded(now.margins);
        const Monitor& monitor = monitors.holding(outer);
        // Put elsewhere by the manager as it framed it, and whole there: that
        // place stands.
        if (state_ == State::Framed && outer.topLeft() != asked_.topLeft() &&
            monitor.room.contains(outer))
            movedTo_ = outer.topLeft();
        // Opened at another size than the game asked for, by more than one of
        // its pixels (the player's -geometry, or the manager's choice): that
        // size stands.
        const double f = monitor.scale.factor;
        if (state_ == State::Framed && (std::abs(now.client.width() - asked_.width()) > qCeil(f) ||
                                        std::abs(now.client.height() - asked_.height()) > qCeil(f)))
            ownSize_ = window_.size().boundedTo(layoutSize_);
        const QSize frame = outer.size() - now.client.size();
        const QPoint wanted = wantedCorner(monitor);
        const QSize size = fitWindow(wanted, ownSize_, frame, monitor.room, monitor.scale).size();
        // Along an axis where it is smaller than its own size, it keeps its
        // place as far as the room allows, rather than move by a pixel or two.
        const QPoint kept(size.width() < ownSize_.width() ? outer.x() : wanted.x(),
                          size.height() < ownSize_.height() ? outer.y() : wanted.y());
        const QRect placed = fitWindow(kept, ownSize_, frame, monitor.room, monitor.scale);
        asked_ = deviceFrame(placed, QSize(0, 0), monitor.scale);
        qCDebug(placementLog) << "framed at" << outer << "in" << monitor.room << "fits at"
                              << asked_;
        // A frame already whole at its size, within one of the program's
        // pixels of its place, stays exactly where it is.
        const QPoint off = asked_.topLeft() - outer.topLeft();
        if (asked_.size() == now.client.size() && monitor.room.contains(outer) &&
            std::max(std::abs(off.x()), std::abs(off.y())) <= qCeil(f)) {
            asked_.moveTopLeft(outer.topLeft());
            return;
        }
        // Qt takes a new scale of the desktop (Xft/DPI from its settings
        // daemon) without scaling its windows: they keep their device pixels,
        // and clicks land where Qt no longer draws. After such a change the
        // window is resized and moved through Qt, whose requests also tell
        // the manager the size hints at the new scale. Otherwise the game asks
        // the server itself, in the server's own pixels, by the frame's corner
        // where the size hints' gravity names it (Qt would ask by the window's
        // own corner, which wmaker 0.95 places a pixel off).
        QWindow* handle = window_.windowHandle();
        const bool rescaled = std::abs(qRound(window_.width() * f) - now.client.width()) > 1;
        if (rescaled || !askForFrame(*handle, asked_.topLeft(), asked_.size(), now.margins)) {
            handle->resize(placed.size());
            handle->setFramePosition(placed.topLeft());
        }
        if (rescaled)
            QMetaObject::invokeMethod(
                this, [this] { paintAtTheNewScale(); }, Qt::QueuedConnection);
        // The manager's answer, which may differ from what was asked, is
        // not the player's move: the monitors settle a while longer.
        if (state_ == State::Fitting || state_ == State::Refitting)
            keepOnceSettled_.start();
    }

    // Qt 6.4 keeps the window's backing store at the size it had in device
    // pixels before the desktop's scale changed, and paints nothing anew:
    // the window would show its old picture, or its top left part only
    // (test_wm_openbox_scaled_to_150). Once more when the monitors have
    // settled: a busy manager may answer the request for the new size after
    // the first (test_wm_mutter_scaled_shrunk_and_back, under load).
    void paintAtTheNewScale() {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        window_.backingStore()->resize(window_.size());
        updateEveryWidget();
#endif
    }

    // The window's own update() leaves the parts its widgets cover.
    void updateEveryWidget() {
        window_.update();
        const auto widgets = window_.findChildren<QWidget*>();
        for (QWidget* widget : widgets)
            widget->update();
    }

    // Under a compositor that places the window: asks to be maximised where
    // the layout may not fit with the title bar (kUnreportedFrame where the
    // compositor draws its own, which it never reports) and the desktop's
    // panels, and returns to the layout's size where it fits again.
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
        // Asked once more (test_desktop_phoc_1366x768); a size the compositor
        // or the player gave stands.
        if (!maximise && lostItsSizeToItsTitleBar(window_, layoutSize_))
            window_.resize(layoutSize_);
    }

    QWidget& window_;
    const QPoint offset_;
    const QSize layoutSize_;
    QSize ownSize_; // the layout's, or the one the window was given as it opened
    State state_ = State::Opening;
    QTimer keepAfterEvents_;
    QTimer keepOnceSettled_;
    QRect asked_; // its frame's corner and its own size as last asked for, in device pixels
    std::optional<QPoint> movedTo_; // the frame's corner where the player put it
};

} // namespace

std::vector<QRect> roomsOf(const std::vector<QRect>& monitors, const std::optional<QRect>& workArea,
                           const std::vector<Panel>& panels) {
    std::vector<Sides> rooms;
    std::transform(monitors.begin(), monitors.end(), std::back_inserter(rooms), sidesOf);
    const std::vector<Sides> whole = rooms;
    // A work area that reaches past the monitors was made for monitors that
    // are gone (icewm 3.3 keeps it after one is unplugged), and tells nothing.
    QRect all;
    for (const QRect& monitor : monitors)
        all |= monitor;
    const bool current = workArea && all.contains(*workArea);
    for (int i = 0; current && i < 4; ++i) {
        // How deep this side of the work area cuts into each monitor that
        // it runs across: the least cut is the panel's monitor.
        const int edge = sidesOf(*workArea)[i];
        std::vector<int> depth(whole.size(), -1);
        for (std::size_t k = 0; k < whole.size(); ++k) {
            const int low = whole[k][i % 2];
            const int high = whole[k][i % 2 + 2];
            if (i < 2 ? low <= edge && edge < high : low < edge && edge <= high)
                depth[k] = i < 2 ? edge - low : high - edge;
        }
        int least = -1;
        for (const int d : depth)
            least = d >= 0 && (least < 0 || d < least) ? d : least;
        for (std::size_t k = 0; k < whole.size(); ++k) {
            if (depth[k] == least)
                cut(rooms[k], i, edge);
        }
    }
    for (std::size_t k = 0; k < whole.size(); ++k) {
        for (const Panel& panel : panels) {
            const QRect on = panel.rect & monitors[k];
            const QSize half = monitors[k].size() / 2;
            const bool across =
                on.width() >= half.width() && on.height() < half.height() &&
                (on.top() == monitors[k].top() || on.bottom() == monitors[k].bottom());
            const bool along =
                on.height() >= half.height() && on.width() < half.width() &&
                (on.left() == monitors[k].left() || on.right() == monitors[k].right());
            if (on.isEmpty() || !(panel.declared || across || along))
                continue;
            // The band each edge of the monitor would lose to the panel: the
            // panel takes the narrowest.
            const Sides p = sidesOf(on);
            auto band = [&](int i) {
                return i < 2 ? p[i + 2] - whole[k][i] : whole[k][i] - p[i - 2];
            };
            int side = 0;
            for (int i = 1; i < 4; ++i)
                side = band(i) < band(side) ? i : side;
            cut(rooms[k], side, p[(side + 2) % 4]);
        }
    }
    std::vector<QRect> result;
    result.reserve(rooms.size());
    for (const Sides& s : rooms)
        result.emplace_back(QPoint(s[0], s[1]), QPoint(s[2] - 1, s[3] - 1));
    return result;
}

QRect fitWindow(QPoint corner, QSize size, QSize frame, QRect room, DeviceScale scale) {
    const Span x = fitSpan(corner.x(), size.width(), frame.width(), room.left(), room.right() + 1,
                           {scale.origin.x(), scale.factor});
    const Span y = fitSpan(corner.y(), size.height(), frame.height(), room.top(), room.bottom() + 1,
                           {scale.origin.y(), scale.factor});
    return {x.start, y.start, x.length, y.length};
}

QRect deviceFrame(const QRect& placed, QSize frame, const DeviceScale& scale) {
    const AxisScale x{scale.origin.x(), scale.factor};
    const AxisScale y{scale.origin.y(), scale.factor};
    return {x.toDevice(placed.x()), y.toDevice(placed.y()),
            x.length(placed.width()) + frame.width(), y.length(placed.height()) + frame.height()};
}

bool needsTheCompositorsRoom(QSize size, QMargins frame, QRect available) {
    const QSize needed = size.grownBy(frame) + QSize(kPanelRoom, kPanelRoom);
    return needed.width() > available.width() || needed.height() > available.height();
}

bool lostItsSizeToItsTitleBar(const QWidget& window, QSize size) {
    const QMargins frame =
        window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    return onWayland() && !frame.isNull() && window.size() == size.shrunkBy(frame);
}

void placeOnScreen(QWidget& window, QPoint offset, QSize size) {
    new Keeper(window, offset, size);
}

} // namespace nolira
