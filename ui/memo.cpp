// The memo's painting in its own colours, and where it draws each character.
#include "memo.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextLayout>

namespace nolira {

Memo::Memo(const QColor& background, QWidget* parent)
    : QPlainTextEdit(parent), background_(background) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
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

QRect Memo::characterRect(int position) const {
    const QTextBlock block = document()->findBlock(position);
    if (position < 0 || position >= document()->characterCount() - 1 || !block.isValid())
        return {};
    const int inBlock = position - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    if (!line.isValid())
        return {};
    // A plain text edit lays each paragraph out by itself: its lines lie
    // below the paragraph's own top, which the document's layout gives.
    const QPointF top = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    const qreal left = line.cursorToX(inBlock);
    const qreal right = line.cursorToX(inBlock, QTextLine::Trailing);
    return QRectF(top.x() + left, top.y() + line.y(), qMax<qreal>(right - left, 0), line.height())
        .toAlignedRect();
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
