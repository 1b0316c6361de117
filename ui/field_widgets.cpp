// A field's square and its text: their painting and the text's click.
#include "field_widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace nolira {

FieldShape::FieldShape(QWidget* parent) : QWidget(parent) {
    // The whole square is painted here; nothing behind it needs drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldShape::setBrushColor(const QColor& colour) {
    if (colour == brush_)
        return;
    brush_ = colour;
    update();
}

void FieldShape::paintEvent(QPaintEvent*) {
    // Two fills rather than a pen: the outline stays one logical pixel, sharp
    // on every side, at any scale factor.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), brush_);
}

FieldLabel::FieldLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    // Under an application style sheet Qt would fill the label with the
    // sheet's background before paintEvent(); the square must show through.
    setAttribute(Qt::WA_NoSystemBackground);
}

void FieldLabel::paintEvent(QPaintEvent*) {
    // A style sheet's colour outranks any palette the label is given (Qt 6.4, 6.8),
    // so the pen is set here. The whole rectangle, not contentsRect(): a
    // sheet's padding or border must not move the digit off the middle.
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawText(rect(), static_cast<int>(alignment().toInt()), text());
}

void FieldLabel::press() {
    Q_EMIT clicked();
}

void FieldLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void FieldLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        press();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace nolira
