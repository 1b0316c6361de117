#pragma once

#include <QColor>
#include <QPlainTextEdit>

namespace nolira {

// A read-only text of fixed lines: black on `background` inside a black line,
// whatever the application's style sheet or palette, which reach neither its
// colours nor its frame. No Q_OBJECT: to Qt's accessibility and to style
// sheets' type selectors it is a QPlainTextEdit.
class Memo final : public QPlainTextEdit {
public:
    Memo(const QString& text, const QColor& background, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
};

} // namespace nolira
