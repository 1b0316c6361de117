// A field's two widgets: its coloured square and the text over it.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace nolira {

// A field's square: its brush colour inside a 1 px black outline. It takes no
// clicks. Q_OBJECT, so that findChild<FieldShape*>() finds it.
class FieldShape final : public QWidget {
    Q_OBJECT
public:
    explicit FieldShape(QWidget* parent = nullptr);

    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::white;
};

// A field's text, lying on its shape with a transparent background. It paints
// the text alone, in black, itself: a style's or a style sheet's background,
// frame or colour would hide or change what the square means. A left-button
// release inside it and an assistive tool's press action (accessibility.cpp,
// offered only while it answersClick()) both press() it. Made without a text,
// so that Qt asks for its accessible interface only once it is a whole
// FieldLabel.
class FieldLabel final : public QLabel {
    Q_OBJECT
public:
    explicit FieldLabel(QWidget* parent = nullptr);

    // Whether a click on the field changes anything (see answersClick() of
    // the logic); the board's view keeps it up to date.
    bool answersClick() const { return answersClick_; }
    void setAnswersClick(bool answers) { answersClick_ = answers; }

    // A click on the field, by the mouse or an assistive tool: emits clicked().
    void press();

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool answersClick_ = false;
};

} // namespace nolira
