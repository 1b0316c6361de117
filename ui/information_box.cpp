// The information box's widgets, and its size fitted to its text and its screen.
#include "information_box.h"

#include "placement.h"

#include <cmath>
#include <memory>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace nolira {

namespace {

// A paragraph wraps at half the screen's width, as in Qt's message boxes, and
// the box is at most this wide, as theirs are...
constexpr int kParagraphWidth = 500;
// ...but no narrower than a line of a few words, where the screen has room
// for one (a phone's does).
constexpr int kNarrowestParagraph = 340;

// A text edit breaks a line at "\n" alone; a carriage return before it would
// show as a glyph of its own.
QString withPlainBreaks(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A copy of the browser's text, in its font and margin, to measure at any
// width without laying the browser itself out again.
std::unique_ptr<QTextDocument> textProbe(const QTextBrowser& browser) {
    auto probe = std::make_unique<QTextDocument>();
    probe->setDefaultFont(browser.font());
    probe->setDocumentMargin(browser.document()->documentMargin());
    probe->setPlainText(browser.toPlainText());
    return probe;
}

} // namespace

InformationBox::InformationBox(QWidget* parent, const QString& title, const QString& text, Use use)
    // A title bar with its close button alone, as Qt's message boxes have.
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      text_(text), use_(use), icon_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok, this)) {
    setWindowTitle(title);
    icon_->setObjectName(QStringLiteral("boxIcon"));
    if (use_ == Use::ToRead) {
        auto* label = new QLabel(this);
        // Quotes and addresses must never make it rich text, where the line
        // breaks would vanish.
        label->setTextFormat(Qt::PlainText);
        label->setText(text_);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        shown_ = label;
    } else {
        // A text browser, not a selectable label: a screen reader can walk
        // it and select in it, and reads it whole, once, as the focus.
        auto* browser = new QTextBrowser(this);
        browser->setPlainText(withPlainBreaks(text_));
        browser->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        browser->setFrameShape(QFrame::NoFrame);
        browser->viewport()->setAutoFillBackground(false);
        browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        shown_ = browser;
    }
    shown_->setObjectName(QStringLiteral("boxText"));
    buttons_->setObjectName(QStringLiteral("boxButtons"));
    // In a dialog the button box makes OK, its one button to accept, the
    // default: Enter and Return press it wherever the focus is.
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    // The box is as large as what it shows, and the player cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(icon_, 0, 0, Qt::AlignTop);
    grid->addWidget(shown_, 0, 1);
    grid->addWidget(buttons_, 1, 0, 1, 2);
}

QPushButton* InformationBox::okButton() const {
    return buttons_->button(QDialogButtonBox::Ok);
}

void InformationBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    askedAgain_ = false;
    // On the screen of the parent it is about to be centred over: until it
    // has its size, Qt 6.8 takes the box's own screen from where its whole,
    // unwrapped width would reach.
    QWidget* parent = parentWidget();
    fit(parent != nullptr ? *parent->screen() : *screen());
    // Centred over the parent as QDialog places a box, now at its size.
    adjustPosition(parentWidget());
    setAttribute(Qt::WA_Moved, false);
    if (use_ == Use::ToCopy)
        shown_->setFocus(Qt::OtherFocusReason);
    else
        okButton()->setFocus(Qt::OtherFocusReason);
}

void InformationBox::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    const QEvent::Type type = event->type();
    if (type != QEvent::FontChange && type != QEvent::StyleChange)
        return;
    // Once every widget of the box has taken the new font or style: the box
    // hears of it before some of them do.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        fit(*screen());
        if (!testAttribute(Qt::WA_Moved)) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);
        }
    });
}

void InformationBox::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Its text ran over OK where Qt took its own title bar off the box's
    // size (test_desktop_phoc_720x1440_output2). Once: a compositor that
    // insists has the last word.
    if (!askedAgain_ && isVisible() && lostItsSizeToItsTitleBar(*this, minimumSize())) {
        askedAgain_ = true;
        QTimer::singleShot(0, this, [this] { resize(minimumSize()); });
    }
}

void InformationBox::fit(const QScreen& on) {
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon_->setPixmap(style()
                         ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                         .pixmap(QSize(iconSize, iconSize), devicePixelRatio()));

    const QRect room = on.availableGeometry();
    // Before the window manager or the compositor has framed the box, its
    // frame reads as none: taken as large as any drawn here.
    const QSize framed = frameGeometry().size() - size();
    const QSize frame = framed.isNull() ? kFrameGuess : framed;
    const auto* grid = static_cast<QGridLayout*>(layout());
    const QMargins margins = grid->contentsMargins();
    // All of the box but its text.
    const int around = margins.left() + margins.right() + icon_->sizeHint().width() +
                       grid->horizontalSpacing() + frame.width();
    const int above = margins.top() + margins.bottom() + buttons_->sizeHint().height() +
                      grid->verticalSpacing() + frame.height();

    setWrapped(false);
    const int whole = wholeWidth();
    const int paragraph =
        std::min(std::max(room.width() / 2, kNarrowestParagraph), kParagraphWidth);
    const int widest = std::max(room.width() - around, 1);
    int width = text_.contains(QLatin1Char('\n')) ? widest : std::min(paragraph - around, widest);
    // Wider, up to the screen's width, where the box would be taller than
    // the screen.
    if (heightAt(std::min(whole, width)) > room.height() - above)
        width = widest;
    width = std::max(std::min(whole, width), 1);
    setWrapped(width < whole);
    shown_->setFixedSize(width, heightAt(width));
    // The box takes its new size now, not once the layout hears of it.
    layout()->activate();
}

int InformationBox::wholeWidth() const {
    if (auto* label = qobject_cast<QLabel*>(shown_))
        return label->sizeHint().width();
    auto probe = textProbe(*static_cast<QTextBrowser*>(shown_));
    return static_cast<int>(std::ceil(probe->idealWidth()));
}

int InformationBox::heightAt(int width) const {
    if (auto* label = qobject_cast<QLabel*>(shown_))
        return label->heightForWidth(width);
    auto probe = textProbe(*static_cast<QTextBrowser*>(shown_));
    probe->setTextWidth(width);
    return static_cast<int>(std::ceil(probe->size().height()));
}

void InformationBox::setWrapped(bool wrapped) {
    if (auto* label = qobject_cast<QLabel*>(shown_))
        label->setWordWrap(wrapped);
    else
        static_cast<QTextBrowser*>(shown_)->setLineWrapMode(wrapped ? QTextEdit::WidgetWidth
                                                                    : QTextEdit::NoWrap);
}

} // namespace nolira
