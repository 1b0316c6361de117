// The game's information box: its text, the information icon and OK.
#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QScreen;

namespace nolira {

// The game's information box, made of Qt's public widgets: the style's
// information icon, a text and one OK button, which is the default, so that
// Enter and Return close the box wherever its focus is. A text of several
// lines keeps each line whole wherever the box so widened fits on its
// screen, and wraps to the screen's width elsewhere; a text of one line is a
// paragraph, which wraps at half the screen's width and at most 500 px, as
// Qt's own message boxes wrap. The box lays itself out again whenever its
// font, its style or its screen changes, and by the same rule. Qt's own
// QMessageBox (plain text, the information icon, OK the default), tried in its
// place, failed 22 of test_boxes' 29 rows: it wraps About at 500 px into six
// lines on every screen from 800 x 600 to 1920 x 1080, opens 504 px wide on a
// 360 x 720 phone screen, and its text takes no keyboard focus for copying.
class InformationBox final : public QDialog {
    Q_OBJECT
public:
    // ToRead: a text to read, whole as the box opens; OK has the focus.
    // ToCopy: a text to select and copy, by mouse and by keyboard, which has
    // the focus; a screen reader can walk it line by line.
    enum class Use { ToRead, ToCopy };

    // The text is plain text whatever it holds; "\r\n" breaks a line.
    InformationBox(QWidget* parent, const QString& title, const QString& text, Use use);

    // The text as given.
    QString text() const { return text_; }
    QPushButton* okButton() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sizes the text, and so the box, for the screen `on`.
    void fit(const QScreen& on);
    // The text's width with every line whole, and its height at `width`.
    int wholeWidth() const;
    int heightAt(int width) const;
    void setWrapped(bool wrapped);

    QString text_;
    Use use_;
    QLabel* icon_;
    QWidget* shown_;
    QDialogButtonBox* buttons_;
    bool askedAgain_ = false; // for its size, since it was last shown
};

} // namespace nolira
