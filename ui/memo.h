// A read-only text of the window in its own colours: the rules and the help.
#pragma once

#include <QColor>
#include <QPlainTextEdit>

namespace nolira {

// A read-only text in black on `background` inside a black line, wrapped at
// its width, with no scroll bars and no focus. The application's style sheet
// and palette reach neither its colours nor its frame. Its text is given
// once, by setPlainText(), which writes it in the memo's black. No Q_OBJECT:
// to Qt's accessibility and to style sheets' type selectors it is a
// QPlainTextEdit.
class Memo final : public QPlainTextEdit {
public:
    Memo(const QColor& background, QWidget* parent);

    // Where the character at `position` of the text is drawn, in the
    // viewport's coordinates: as high as its line, as wide as the character.
    // A null rectangle past the end of the text.
    QRect characterRect(int position) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
};

} // namespace nolira
