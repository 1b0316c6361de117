#include "application.h"

#include "icon.h"
#include "layout.h"

#include <QApplication>
#include <QFont>

namespace nolira {

void setUpApplication() {
    // No display name: it would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("nolira"));
    QApplication::setDesktopFileName(QStringLiteral(NOLIRA_APP_ID));

    // Set on the application, not the window: menus and message boxes are
    // windows of their own and do not inherit a window's font.
    QFont font = QApplication::font();
    font.setPixelSize(layout::kFontPixels);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
}

} // namespace nolira
