#include "placement.h"

#include <algorithm>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace nolira {

namespace {

// The start of a span of `length` inside [low, low + room): `preferred` if
// the span fits there, else as close to it as it fits.
int nearestStart(int preferred, int length, int low, int room) {
    return std::max(low, std::min(preferred, low + room - length));
}

// Where the compositor, not the client, decides where windows go.
bool compositorPlacesWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Places the window, and places it again once with its frame after the first
// expose; or, where the compositor places it, asks for maximising then if it
// must. Lives as the window's child until then.
class ScreenPlacer final : public QObject {
public:
    ScreenPlacer(QWidget& window, QPoint offset, QSize size)
        : QObject(&window), window_(window), offset_(offset), size_(size),
          compositorPlaces_(compositorPlacesWindows()) {
        if (compositorPlaces_)
            window_.resize(size_);
        else
            place(QMargins());
        // The platform window exists only once the widget is shown.
        window_.installEventFilter(this);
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
            // Out of the expose, which must not see the window change under
            // it; and never against a move or resize of the player's.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (compositorPlaces_)
                        maximiseIfItMayNotFit();
                    else
                        placeWithFrame();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place(const QMargins& frame) {
        // Measured from the primary screen's corner, whichever screen lies at
        // that point of the desktop.
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return;
        placed_ = placeWindow(screen->geometry().topLeft() + offset_, size_, frame,
                              screen->availableGeometry());
        window_.resize(placed_.size);
        window_.move(placed_.framePosition);
    }

    void placeWithFrame() {
        const QMargins frame = window_.windowHandle()->frameMargins();
        if (!frame.isNull() && window_.pos() == placed_.framePosition &&
            window_.size() == placed_.size)
            place(frame);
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

    QWidget& window_;
    const QPoint offset_;
    const QSize size_;
    const bool compositorPlaces_;
    WindowPlacement placed_;
};

} // namespace

WindowPlacement placeWindow(QPoint preferred, QSize size, QMargins frame, QRect available) {
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize fitted = size.boundedTo(available.size() - frameExtra).expandedTo(QSize(1, 1));
    const QSize outer = fitted + frameExtra;
    return {{nearestStart(preferred.x(), outer.width(), available.x(), available.width()),
             nearestStart(preferred.y(), outer.height(), available.y(), available.height())},
            fitted};
}

bool needsTheCompositorsRoom(QSize size, QMargins frame, QRect available) {
    const QSize needed = size.grownBy(frame) + QSize(kPanelRoom, kPanelRoom);
    return needed.width() > available.width() || needed.height() > available.height();
}

void placeOnScreen(QWidget& window, QPoint offset, QSize size) {
    new ScreenPlacer(window, offset, size);
}

} // namespace nolira
