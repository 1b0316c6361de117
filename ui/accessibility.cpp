#include "accessibility.h"

#include "field_widgets.h"
#include "texts.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeySequence>
#include <QPushButton>

namespace nolira {

namespace {

bool isSelected(const Board& board, int row, int col) {
    return board.selection == Cell{row, col};
}

QString meaningOf(Colour colour) {
    switch (colour) {
    case Colour::White:
        return text(texts::kWhiteMeaning);
    case Colour::Lime:
        return text(texts::kLimeMeaning);
    case Colour::Red:
        return text(texts::kRedMeaning);
    case Colour::Yellow:
        return text(texts::kYellowMeaning);
    case Colour::Cream:
        return text(texts::kCreamMeaning);
    }
    return {};
}

// Whether a modal box other than the widget's own window is open: the mouse
// and the keys cannot reach the widget then, and no press is offered either.
bool blockedByABox(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != widget->window();
}

// A field text as a screen reader sees it: a static text, with the press
// action of a click while it is shown and a click on it changes something.
class FieldLabelAccessible final : public QAccessibleWidget {
public:
    explicit FieldLabelAccessible(FieldLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QStringList actionNames() const override {
        return pressable() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && pressable())
            Q_EMIT label()->clicked();
    }

private:
    FieldLabel* label() const { return static_cast<FieldLabel*>(widget()); }
    bool pressable() const {
        return label()->isVisible() && label()->answersClick() && !blockedByABox(label());
    }
};

// The button's caption as a screen reader says it: without the ampersand that
// marks a mnemonic, and "&&" as one ampersand.
QString withoutMnemonic(const QString& caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

// A push button as Qt presents it, but pressed at once: Qt's own interface
// calls animateClick(), whose click lands about 100 ms after the action has
// returned, behind any action given in the meantime.
class PushButtonAccessible final : public QAccessibleWidget {
public:
    explicit PushButtonAccessible(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text which) const override {
        QString text;
        if (which == QAccessible::Name) {
            text = button()->accessibleName();
            if (text.isEmpty())
                text = withoutMnemonic(button()->text());
        } else if (which == QAccessible::Accelerator) {
            text =
                button()->isDefault()
                    ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                    : QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(which) : text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override {
        if (actionName != pressAction())
            QAccessibleWidget::doAction(actionName);
        else if (pressable())
            button()->click();
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
    bool pressable() const { return button()->isEnabled() && !blockedByABox(button()); }
};

// Qt asks a widget for its interface once and keeps it. A field text made
// without a text is asked only once it is a whole FieldLabel. Buttons that
// toggle or open a menu keep Qt's own interface, which knows those actions.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (auto* label = qobject_cast<FieldLabel*>(object))
        return new FieldLabelAccessible(label);
    if (className == QLatin1String("QPushButton")) {
        auto* button = qobject_cast<QPushButton*>(object);
        if (button != nullptr && !button->isCheckable() && button->menu() == nullptr)
            return new PushButtonAccessible(button);
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    QAccessible::installFactory(factory);
}

QString fieldAccessibleName(const Board& board, int row, int col) {
    const Field& field = board.fields[row][col];
    if (!field.visible)
        return {};
    const QString shown = QString::fromStdString(field.text);
    if (row == board.size)
        return text(texts::kSumName)
            .arg(col + 1)
            .arg(shown.isEmpty() ? text(texts::kHiddenSum) : shown);

    QString content = field.colour == Colour::Yellow ? text(texts::kHint).arg(shown)
                      : shown.isEmpty()              ? text(texts::kEmptyField)
                                                     : shown;
    // The red mark and the selection are two things: a check drops the
    // selection and leaves the mark.
    if (isSelected(board, row, col))
        content += text(texts::kSelected);
    else if (field.colour == Colour::Red)
        content += text(texts::kMarkedNotSelected);
    return text(texts::kFieldName).arg(row + 1).arg(col + 1).arg(content);
}

QString fieldAccessibleDescription(const Board& board, int row, int col) {
    const Field& field = board.fields[row][col];
    if (!field.visible)
        return {};
    QString meaning = meaningOf(field.colour);
    if (isSelected(board, row, col))
        meaning += text(texts::kWritesHere);
    else if (field.colour == Colour::Red)
        meaning += text(texts::kWritesNotHere);
    return meaning;
}

} // namespace nolira
