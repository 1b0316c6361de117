#include "desktop.h"

#include "information_box.h"

#include <QDesktopServices>

namespace nolira {

namespace {

// Opens the box without an event loop of its own, modal to the whole game,
// and deletes it once closed, however it is closed.
void openBox(QWidget* parent, const QString& title, const QString& text, InformationBox::Use use,
             Desktop::Closed closed) {
    auto* box = new InformationBox(parent, title, text, use);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (closed)
        QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)] { closed(); });
    box->show();
}

} // namespace

void SystemDesktop::showInformation(QWidget* parent, const QString& title, const QString& text,
                                    Closed closed) {
    openBox(parent, title, text, InformationBox::Use::ToRead, std::move(closed));
}

void SystemDesktop::showCopyableInformation(QWidget* parent, const QString& title,
                                            const QString& text, Closed closed) {
    openBox(parent, title, text, InformationBox::Use::ToCopy, std::move(closed));
}

bool SystemDesktop::openUrl(const QUrl& url) {
    // Handed to the desktop as an address, never to a shell.
    return QDesktopServices::openUrl(url);
}

} // namespace nolira
