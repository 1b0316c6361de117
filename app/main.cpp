#include "icon.h"
#include "layout.h"
#include "nolira_u1.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // No display name: it would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("nolira"));
    QApplication::setDesktopFileName(QStringLiteral(NOLIRA_APP_ID));

    // Set on the application, not the window: menus and message boxes are
    // windows of their own and do not inherit a window's font.
    QFont font = QApplication::font();
    font.setPixelSize(nolira::layout::kFontPixels);
    QApplication::setFont(font);
    QApplication::setWindowIcon(nolira::programIcon());

    nolira::TfNolira fNolira;
    fNolira.show();
    return app.exec();
}
