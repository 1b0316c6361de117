#include "desktop.h"

#include <QDesktopServices>
#include <QMessageBox>

namespace nolira {

void SystemDesktop::showInformation(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // Quotes and addresses must never switch the box to rich text, where
    // the line breaks would vanish.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void SystemDesktop::openUrl(const QUrl& url) {
    // Handed to the desktop as an address, never to a shell.
    QDesktopServices::openUrl(url);
}

} // namespace nolira
