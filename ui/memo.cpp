#include "memo.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QPaintEvent>

namespace nolira {

Memo::Memo(const QColor& background, QWidget* parent)
    : QPlainTextEdit(parent), background_(background) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // A style sheet's colour outranks the palette's Text (Qt 6.4 and 6.8), but not
    // the text's own format, which setPlainText() gives the whole text.
    QTextCharFormat black;
    black.setForeground(Qt::black);
    setCurrentCharFormat(black);
    // paintEvent() covers the whole viewport: nothing needs painting first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

bool Memo::event(QEvent* event) {
    // The frame is the only thing painted on the memo itself (the text is on
    // the viewport). QFrame would draw it in the palette's WindowText, which
    // a style sheet's colour replaces.
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        qDrawPlainRect(&painter, frameRect(), Qt::black, lineWidth());
        return true;
    }
    return QPlainTextEdit::event(event);
}

void Memo::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), background_);
    }
    QPlainTextEdit::paintEvent(event);
}

} // namespace nolira
