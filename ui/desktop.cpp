#include "desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace nolira {

namespace {

// The toolkit's information box, shown without an event loop of its own,
// deleted once closed. Qt wraps any text wider than half the screen (and
// than 500 px); this box keeps every line of a text of several lines whole
// wherever the screen has room for it, so that the player sees the lines as
// they were written. A text of one line is a paragraph, which wraps as Qt
// wraps it.
class InformationBox final : public QMessageBox {
public:
    InformationBox(QWidget* parent, const QString& title, const QString& text, bool copyable)
        : QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent),
          copyable_(copyable) {
        // Quotes and addresses must never switch the box to rich text, where
        // the line breaks would vanish.
        setTextFormat(Qt::PlainText);
        // Enter and Return close the box wherever its focus is.
        setDefaultButton(QMessageBox::Ok);
        // The whole game waits for the box, but nothing waits inside a call.
        setWindowModality(Qt::ApplicationModal);
        setAttribute(Qt::WA_DeleteOnClose);
        if (copyable_) {
            setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            // Tab reaches the text as well as OK.
            label()->setFocusPolicy(Qt::StrongFocus);
        }
    }

protected:
    void showEvent(QShowEvent* event) override {
        // Qt sizes the box by its own rule, then centres it over its parent.
        QMessageBox::showEvent(event);
        if (keepLinesWhole() && !event->spontaneous()) {
            adjustPosition(parentWidget());
            // Placed by the program, as QDialog leaves it: not moved by hand.
            setAttribute(Qt::WA_Moved, false);
        }
        // The keyboard selects and copies only where the focus is; OK keeps
        // the focus otherwise.
        if (copyable_)
            label()->setFocus(Qt::OtherFocusReason);
    }

    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        // Qt sizes the box anew, by its own rule, on every layout request.
        if (event->type() == QEvent::LayoutRequest)
            keepLinesWhole();
        return handled;
    }

private:
    QLabel* label() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

    // Unwraps the lines of a text of several lines where the box, as wide as
    // its longest line, fits on its screen. Returns whether it did.
    bool keepLinesWhole() {
        QLabel* shown = label();
        if (!text().contains(QLatin1Char('\n')) || shown == nullptr || !shown->wordWrap())
            return false;
        shown->setWordWrap(false);
        layout()->activate();
        const QSize whole = layout()->totalMinimumSize().expandedTo(QSize(width(), 0));
        const int frame = frameGeometry().width() - geometry().width();
        const bool fits = whole.width() + frame <= screen()->availableGeometry().width();
        if (fits) {
            setFixedSize(whole);
        } else {
            shown->setWordWrap(true);
            layout()->activate();
        }
        // Changing the wrap asks for a layout, which would undo it.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        return fits;
    }

    bool copyable_;
};

void openBox(QWidget* parent, const QString& title, const QString& text, bool copyable,
             Desktop::Closed closed) {
    auto* box = new InformationBox(parent, title, text, copyable);
    if (closed)
        QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)] { closed(); });
    box->show();
}

} // namespace

void SystemDesktop::showInformation(QWidget* parent, const QString& title, const QString& text,
                                    Closed closed) {
    openBox(parent, title, text, false, std::move(closed));
}

void SystemDesktop::showCopyableInformation(QWidget* parent, const QString& title,
                                            const QString& text, Closed closed) {
    openBox(parent, title, text, true, std::move(closed));
}

bool SystemDesktop::openUrl(const QUrl& url) {
    // Handed to the desktop as an address, never to a shell.
    return QDesktopServices::openUrl(url);
}

} // namespace nolira
