#include "field_widgets.h"

#include "palette.h"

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
    // No border either: the middle of the square shows its colour alone.
    setStyleSheet(ownColours() + QStringLiteral(" border: none;"));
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
        Q_EMIT clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace nolira
