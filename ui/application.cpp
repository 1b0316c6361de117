#include "application.h"

#include "accessibility.h"
#include "app_info.h"
#include "fonts.h"
#include "icon.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>

namespace nolira {

void setUpApplication() {
    // No display name: it would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("nolira"));
    QApplication::setApplicationVersion(QString::fromUtf8(appinfo::kVersion));
    QApplication::setDesktopFileName(QString::fromUtf8(appinfo::kId));

    // Set on the application, not the window: menus and message boxes are
    // windows of their own and do not inherit a window's font.
    QApplication::setFont(gameFont(QApplication::font()));
    QApplication::setWindowIcon(programIcon());
    installAccessibility();
}

int finishRun(int status) {
    // Qt 6.4's Wayland platform can hang for ever as it disconnects: of its
    // two event threads, the first may stop with a read of the connection
    // begun for it and never ended, which the second then waits for (seen
    // here about once in 15 closes under kwin on two cores). Nothing of the
    // game outlives it, and the system takes back the rest.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace nolira
