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

// Places the window, and places it again once with its frame after the first
// expose. Lives as the window's child until then.
class ScreenPlacer final : public QObject {
public:
    ScreenPlacer(QWidget& window, QPoint preferred, QSize size)
        : QObject(&window), window_(window), preferred_(preferred), size_(size) {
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
            // Out of the expose, which must not see the window move under it;
            // and only while the window is still where it was put, never
            // against a move or resize of the player's.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const QMargins frame = window_.windowHandle()->frameMargins();
                    if (!frame.isNull() && window_.pos() == placed_.framePosition &&
                        window_.size() == placed_.size)
                        place(frame);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place(const QMargins& frame) {
        QScreen* screen = QGuiApplication::screenAt(preferred_);
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return;
        placed_ = placeWindow(preferred_, size_, frame, screen->availableGeometry());
        window_.resize(placed_.size);
        window_.move(placed_.framePosition);
    }

    QWidget& window_;
    const QPoint preferred_;
    const QSize size_;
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

void placeOnScreen(QWidget& window, QPoint preferred, QSize size) {
    new ScreenPlacer(window, preferred, size);
}

} // namespace nolira
