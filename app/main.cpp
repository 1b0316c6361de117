#include "layout.h"
#include "nolira_u1.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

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
    // Each size is a file of its own; only the one a window needs is decoded.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/nolira-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    nolira::TfNolira fNolira;
    fNolira.show();
    return app.exec();
}
