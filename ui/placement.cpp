#include "placement.h"

#include "x11_geometry.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <QAbstractNativeEventFilter>
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace nolira {

namespace {

// One axis of a DeviceScale.
struct AxisScale {
    int origin;
    double factor;
};

int toDevice(int x, AxisScale a) {
    return a.origin + qRound((x - a.origin) * a.factor);
}

// The least position whose device position is at least `device`. Device
// positions never decrease as positions grow.
int firstAtOrAfter(int device, AxisScale a) {
    int x = a.origin + int(std::floor((device - a.origin) / a.factor));
    while (toDevice(x, a) < device)
        ++x;
    while (toDevice(x - 1, a) >= device)
        --x;
    return x;
}

// The position whose device position comes nearest to `device`.
int nearestTo(int device, AxisScale a) {
    const int after = firstAtOrAfter(device, a);
    return device - toDevice(after - 1, a) < toDevice(after, a) - device ? after - 1 : after;
}

struct Span {
    int start;
    int length;
};

// Along one axis: where a window of `length` goes whose frame takes `before`
// and `after` device pixels on its two sides, so that all of the frame lies
// in the device pixels [low, high), its frame's start as near to
// `preferred` as that allows; in the program's pixels.
Span fitSpan(int preferred, int length, int before, int after, int low, int high, AxisScale a) {
    const int room = high - low - before - after; // for the window itself
    const int wanted = toDevice(preferred, a) + before;
    // Not every device position or length has a position or length of the
    // program's that scales to it: the longest for which one lies inside.
    int w = std::max(1, std::min(length, int(std::ceil(room / a.factor)) + 1));
    for (; w >= 1; --w) {
        const int extent = qRound(w * a.factor);
        if (extent > room)
            continue;
        const int first = firstAtOrAfter(low + before, a);
        const int last = firstAtOrAfter(high - after - extent + 1, a) - 1;
        if (first <= last)
            return {std::clamp(nearestTo(wanted, a), first, last), w};
    }
    // Larger than the room even at its smallest: its frame's start in view.
    return {firstAtOrAfter(low + before, a), 1};
}

// The frame in device pixels of a window at `client` in the program's.
QRect deviceFrameOf(const QRect& client, const QMargins& frame, const DeviceScale& scale) {
    const AxisScale x{scale.origin.x(), scale.factor};
    const AxisScale y{scale.origin.y(), scale.factor};
    return QRect(toDevice(client.x(), x), toDevice(client.y(), y),
                 qRound(client.width() * scale.factor), qRound(client.height() * scale.factor))
        .marginsAdded(frame);
}

// Where the compositor, not the client, decides where windows go.
bool compositorPlacesWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The screens as the window system measures them: on X11 in the server's
// pixels, each matched to the monitor it stands for; elsewhere in Qt's,
// which are then the only ones known.
class DeviceScreens {
public:
    DeviceScreens() : server_(serverScreens()) {}

    // Whether these are the window system's own pixels.
    bool exact() const { return server_.has_value(); }

    DeviceScale scale(const QScreen& screen) const {
        return {screen.geometry().topLeft(), server_ ? screen.devicePixelRatio() : 1.0};
    }

    // The room for windows on `screen`, as Qt 6.4 works it out on X11 (the
    // monitor within the work area), in device pixels.
    QRect area(const QScreen& screen) const {
        if (!server_)
            return screen.availableGeometry();
        const QRect monitor = monitorOf(screen);
        return server_->workArea ? monitor & *server_->workArea : monitor;
    }

private:
    // The monitor with the screen's corner whose size Qt rounds to the
    // screen's; where the server names none (a server older than RandR
    // 1.5), the least device size that Qt would round to it, so that no
    // room is taken that the screen may not have.
    QRect monitorOf(const QScreen& screen) const {
        const QRect logical = screen.geometry();
        const double factor = screen.devicePixelRatio();
        for (const QRect& monitor : server_->monitors) {
            if (monitor.topLeft() == logical.topLeft() &&
                qRound(monitor.width() / factor) == logical.width() &&
                qRound(monitor.height() / factor) == logical.height())
                return monitor;
        }
        auto least = [factor](int length) { return int(std::ceil((length - 0.5) * factor)); };
        return {logical.topLeft(), QSize(least(logical.width()), least(logical.height()))};
    }

    std::optional<ServerScreens> server_;
};

// The window's frame, and the frame's margins, in device pixels: on X11 as
// the server has them, elsewhere as Qt does.
struct DeviceFrame {
    QRect frame;
    QMargins margins;
    QSize client; // the window without its frame
};

DeviceFrame deviceFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr) {
        if (const auto server = serverWindow(*handle)) {
            // A manager that sets no extents (i3): Qt's own reading of the
            // frame, from the windows around the client.
            const QMargins qtFrame = handle->frameMargins() * window.devicePixelRatio();
            const QMargins margins = server->frame.value_or(qtFrame);
            return {server->client.marginsAdded(margins), margins, server->client.size()};
        }
    }
    return {window.frameGeometry(), handle != nullptr ? handle->frameMargins() : QMargins(),
            window.size()};
}

// The window's platform window, created now if it was not.
QWindow* windowHandleOf(QWidget& window) {
    window.winId();
    return window.windowHandle();
}

// Places the window, and keeps it whole: once it is framed, and whenever the
// screens change. Where the compositor places it, asks for maximising at
// the first expose if it must, and goes. Lives as the window's child.
class ScreenKeeper final : public QObject, public QAbstractNativeEventFilter {
public:
    ScreenKeeper(QWidget& window, QPoint offset, QSize size)
        : QObject(&window), window_(window), offset_(offset), size_(size),
          compositorPlaces_(compositorPlacesWindows()) {
        if (compositorPlaces_) {
            window_.resize(size_);
        } else if (QScreen* primary = QGuiApplication::primaryScreen()) {
            const DeviceScreens screens;
            // Created, so that the manager can say what frame it will give
            // it, where it offers to; else not yet, so that its position
            // stays its frame's corner.
            const std::optional<QMargins> frame =
                screens.exact() && managerTellsFrames()
                    ? promisedFrame(*windowHandleOf(window_), kPromiseWait)
                    : std::nullopt;
            const QRect placed = placement(screens, *primary, frame.value_or(QMargins()));
            if (frame) {
                window_.setGeometry(placed);
            } else {
                // Its frame unknown: the position is the frame's corner.
                window_.resize(placed.size());
                window_.move(placed.topLeft());
            }
        }
        // The platform window exists only once the widget is shown.
        window_.installEventFilter(this);
    }

    ~ScreenKeeper() override { qApp->removeNativeEventFilter(this); }
    ScreenKeeper(const ScreenKeeper&) = delete;
    ScreenKeeper& operator=(const ScreenKeeper&) = delete;

    // The X server's events, where the window manager answers.
    bool nativeEventFilter(const QByteArray& eventType, void* message,
                           qintptr* /*result*/) override {
        if (awaitingAnswer_ && eventType == "xcb_generic_event_t" &&
            answersFor(message, *window_.windowHandle()))
            settleSoon(false);
        return false;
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
            if (compositorPlaces_) {
                // Out of the expose, which must not see the window change
                // under it.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        maximiseIfItMayNotFit();
                        deleteLater();
                    },
                    Qt::QueuedConnection);
            } else {
                watchScreens();
                qApp->installNativeEventFilter(this);
                settleSoon(true);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Any change of any screen may leave the window off the screens.
    void watchScreens() {
        for (QScreen* screen : QGuiApplication::screens())
            watch(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            watch(screen);
            screensChanged();
        });
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { screensChanged(); });
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this,
                [this] { screensChanged(); });
        connect(window_.windowHandle(), &QWindow::screenChanged, this,
                [this] { screensChanged(); });
        lookAgain_.setSingleShot(true);
        lookAgain_.setInterval(kLookAgain);
        connect(&lookAgain_, &QTimer::timeout, this, [this] { settleSoon(true); });
    }

    // Settled at once, and looked at once more when the screens have been
    // still for a while: a manager that places its windows anew as the
    // screens change may do so after the window was placed, and may tell
    // nothing of it (xfwm4, rarely, under load).
    void screensChanged() {
        settleSoon(true);
        lookAgain_.start();
    }

    void watch(QScreen* screen) {
        const auto changed = [this] { screensChanged(); };
        connect(screen, &QScreen::geometryChanged, this, changed);
        connect(screen, &QScreen::availableGeometryChanged, this, changed);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, changed);
    }

    // Once the events in hand are handled: the window manager's answers, and
    // the changes of the screens, arrive as several events each. `fresh`: a
    // new cause, which has its own attempts.
    void settleSoon(bool fresh) {
        if (fresh)
            attempts_ = 0;
        if (settleQueued_)
            return;
        settleQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                settleQueued_ = false;
                settle();
            },
            Qt::QueuedConnection);
    }

    // Leaves a whole window where it is; else places it as it opened, on the
    // primary screen, with its frame as it is now. While it is being framed,
    // a window that the manager maximised on its own, one way or both (kwin,
    // where it does not fit), is restored first: it may not be maximised,
    // and its frame is another one then. Each step waits for the manager's answer, which the
    // next event brings.
    void settle() {
        awaitingAnswer_ = false;
        if (!window_.isVisible() ||
            (window_.windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen)))
            return;
        QScreen* primary = QGuiApplication::primaryScreen();
        if (primary == nullptr)
            return;
        const DeviceScreens screens;
        const DeviceFrame now = deviceFrame(window_);
        const bool maximised = maximisedOnTheServer(*window_.windowHandle())
                                   .value_or(window_.windowState() & Qt::WindowMaximized);
        const auto all = QGuiApplication::screens();
        const bool whole = std::any_of(all.cbegin(), all.cend(), [&](const QScreen* screen) {
            return screens.area(*screen).contains(now.frame);
        });
        // Restored, it has the size the manager keeps for it, which is not
        // the game's: placed as it opens, whole or not.
        if (whole && !(framing_ && maximised) && !restored_ && !nudged_ &&
            isAtItsScale(screens, now)) {
            framing_ = false;
            return;
        }
        // A manager that will not have it so is not fought.
        if (attempts_ >= kAttempts)
            return;
        ++attempts_;
        awaitingAnswer_ = true;
        if (maximised) {
            restored_ = true;
            if (screens.exact())
                askToRestore(*window_.windowHandle());
            else
                window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
        } else if (!isAtItsScale(screens, now)) {
            // Scaled where it stands, and kept whole once the answer is in.
            // Through the platform window, which has taken the new scale:
            // the widget holds its size as it was, which it would take for
            // nothing to do.
            const DeviceScale scale = screens.scale(*window_.screen());
            const QPoint client =
                now.frame.topLeft() + QPoint(now.margins.left(), now.margins.top());
            const QPoint at = scale.origin + (client - scale.origin) / scale.factor;
            window_.windowHandle()->setGeometry(QRect(at, window_.size()));
            QMetaObject::invokeMethod(
                this, [this] { paintAtTheNewScale(); }, Qt::QueuedConnection);
        } else if (const QRect placed = placement(screens, *primary, now.margins);
                   placed != window_.geometry()) {
            restored_ = false;
            nudged_ = false;
            window_.setGeometry(placed);
        } else if (!whole) {
            // Qt takes the window to be where it was placed, which the
            // server's frame says it is not: asked for a pixel beside it,
            // which Qt passes on, and then for the place itself.
            restored_ = false;
            nudged_ = true;
            window_.setGeometry(placed.translated(0, placed.top() > 0 ? -1 : 1));
        } else {
            restored_ = false;
            awaitingAnswer_ = false; // nothing more to ask
        }
    }

    // Whether the window has as many device pixels as its size at its
    // screen's scale. Qt 6.4 takes a new scale of the screen (the desktop's
    // settings daemon changing Xft/DPI) without scaling its windows to it:
    // they keep their device pixels, and clicks land where Qt no longer
    // draws.
    bool isAtItsScale(const DeviceScreens& screens, const DeviceFrame& now) const {
        const double factor = screens.scale(*window_.screen()).factor;
        return std::abs(qRound(window_.width() * factor) - now.client.width()) <= 1 &&
               std::abs(qRound(window_.height() * factor) - now.client.height()) <= 1;
    }

    // Qt 6.4 keeps the window's backing store at the size it had in device
    // pixels before the scale changed, and paints nothing anew: painted at
    // the new scale, the window would show its top left part only, and
    // unpainted, its old picture at the old scale in a window scaled.
    void paintAtTheNewScale() {
        window_.backingStore()->resize(window_.size());
        window_.update();
        const auto widgets = window_.findChildren<QWidget*>();
        for (QWidget* widget : widgets)
            widget->update();
    }

    // Where the window opens on `screen` with `frame`, as fitWindow() says.
    // A frame that would fill the room both ways is left a pixel short of
    // the bottom: xfwm4 4.18 maximises such a window as it maps it, and then
    // keeps it so, since the window may not be maximised; kwin 5.27
    // maximises it too.
    QRect placement(const DeviceScreens& screens, const QScreen& screen,
                    const QMargins& frame) const {
        const QPoint preferred = screen.geometry().topLeft() + offset_;
        const QRect area = screens.area(screen);
        const QRect placed = fitWindow(preferred, size_, frame, area, screens.scale(screen));
        if (!screens.exact() || frame.isNull() ||
            deviceFrameOf(placed, frame, screens.scale(screen)).size() != area.size())
            return placed;
        return fitWindow(preferred, size_, frame, area.adjusted(0, 0, 0, -1),
                         screens.scale(screen));
    }

    // The toolkit's own title bar is known by now; a title bar that the
    // compositor draws itself, and the desktop's panels, are never reported.
    // The size is not compared: at a fractional scale it comes back rounded.
    void maximiseIfItMayNotFit() {
        if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        const QMargins reported = window_.windowHandle()->frameMargins();
        const QMargins frame = reported.isNull() ? kUnreportedFrame : reported;
        if (needsTheCompositorsRoom(size_, frame, window_.screen()->availableGeometry()))
            window_.setWindowState(Qt::WindowMaximized);
    }

    // How long the manager has to say what frame it will draw; it answers at
    // once where it does.
    static constexpr std::chrono::milliseconds kPromiseWait{250};

    // A restore and a move, and a correction of each where the manager's
    // answer still left the frame past an edge.
    static constexpr int kAttempts = 4;

    // How long the screens stay still before the window is looked at again.
    static constexpr std::chrono::milliseconds kLookAgain{1000};

    QWidget& window_;
    const QPoint offset_;
    const QSize size_;
    const bool compositorPlaces_;
    bool framing_ = true;   // until the window first lies whole
    bool restored_ = false; // from a maximised state the manager gave it
    bool nudged_ = false;   // asked for a pixel beside its place, which it still needs
    bool settleQueued_ = false;
    bool awaitingAnswer_ = false;
    int attempts_ = 0;
    QTimer lookAgain_;
};

} // namespace

QRect fitWindow(QPoint preferred, QSize size, QMargins frame, QRect available, DeviceScale scale) {
    const Span x =
        fitSpan(preferred.x(), size.width(), frame.left(), frame.right(), available.left(),
                available.left() + available.width(), {scale.origin.x(), scale.factor});
    const Span y =
        fitSpan(preferred.y(), size.height(), frame.top(), frame.bottom(), available.top(),
                available.top() + available.height(), {scale.origin.y(), scale.factor});
    return {x.start, y.start, x.length, y.length};
}

WindowPlacement placeWindow(QPoint preferred, QSize size, QMargins frame, QRect available) {
    const QRect client = fitWindow(preferred, size, frame, available, {available.topLeft(), 1});
    return {client.topLeft() - QPoint(frame.left(), frame.top()), client.size()};
}

bool needsTheCompositorsRoom(QSize size, QMargins frame, QRect available) {
    const QSize needed = size.grownBy(frame) + QSize(kPanelRoom, kPanelRoom);
    return needed.width() > available.width() || needed.height() > available.height();
}

void placeOnScreen(QWidget& window, QPoint offset, QSize size) {
    new ScreenKeeper(window, offset, size);
}

} // namespace nolira
