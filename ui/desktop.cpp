#include "desktop.h"

#include <QDesktopServices>
#include <QMessageBox>

namespace nolira {

namespace {

void showBox(QWidget* parent, const QString& title, const QString& text, bool copyable) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // Quotes and addresses must never switch the box to rich text, where
    // the line breaks would vanish.
    box.setTextFormat(Qt::PlainText);
    if (copyable)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void SystemDesktop::showInformation(QWidget* parent, const QString& title, const QString& text) {
    showBox(parent, title, text, false);
}

void SystemDesktop::showCopyableInformation(QWidget* parent, const QString& title,
                                            const QString& text) {
    showBox(parent, title, text, true);
}

bool SystemDesktop::openUrl(const QUrl& url) {
    // Handed to the desktop as an address, never to a shell.
    return QDesktopServices::openUrl(url);
}

} // namespace nolira
