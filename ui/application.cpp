#include "application.h"

#include "accessibility.h"
#include "app_info.h"
#include "fonts.h"
#include "icon.h"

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

} // namespace nolira
