// The application's names, font, icon and accessibility, and the end of a run.
#include "application.h"

#include "accessibility.h"
#include "app_info.h"
#include "fonts.h"
#include "icon.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QWindow>

namespace nolira {

namespace {

// Gives the application its icon once the first window has been drawn. On
// X11 a window hands the window system its icon whole, every size of it (a
// third of a megabyte), and the images must first be read; a task bar takes
// the icon as readily a moment later. Measured with the startup-time tool (30
// launches each, no window manager): given before the window shows, the icon
// held the window's map back from 27.2 to 30.4 ms and its first paint from
// 33.7 to 37.1 ms (medians). A window shown minimised gets the icon once it is
// first shown on the screen.
class IconOnceDrawn final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose)
            return false;
        const auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || !window->isExposed())
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: the window paints on this event and sends its picture first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QApplication::setWindowIcon(programIcon());
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void setUpApplication() {
    // No display name: it would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("nolira"));
    QApplication::setApplicationVersion(QString::fromUtf8(appinfo::kVersion));
    QApplication::setDesktopFileName(QString::fromUtf8(appinfo::kId));

    // Set on the application, not the window: menus and message boxes are
    // windows of their own and do not inherit a window's font.
    QApplication::setFont(gameFont(QApplication::font()));
    QCoreApplication::instance()->installEventFilter(
        new IconOnceDrawn(QCoreApplication::instance()));
    installAccessibility();
}

int finishRun(int status) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.4's Wayland platform can hang for ever as it disconnects: of its
    // two event threads, the first may stop with a read of the connection
    // begun for it and never ended, which the second then waits for (seen
    // here about once in 15 closes under kwin on two cores). Nothing of the
    // game outlives it, and the system takes back the rest. Qt 6.8 closed
    // 45 times in a row under sway, mutter and kwin without it.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
#endif
    return status;
}

} // namespace nolira
