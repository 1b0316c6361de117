#include "accessibility.h"

#include "field_widgets.h"
#include "texts.h"

#include <QAccessibleWidget>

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

// A field text as a screen reader sees it: a static text, with the press
// action of a click while it is shown.
class FieldLabelAccessible final : public QAccessibleWidget {
public:
    explicit FieldLabelAccessible(FieldLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QStringList actionNames() const override {
        return widget()->isVisible() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && widget()->isVisible())
            Q_EMIT static_cast<FieldLabel*>(widget())->clicked();
    }
};

// Qt asks a widget for its interface once and keeps it. A field text made
// without a text is asked only once it is a whole FieldLabel.
QAccessibleInterface* fieldLabelFactory(const QString&, QObject* object) {
    if (auto* label = qobject_cast<FieldLabel*>(object))
        return new FieldLabelAccessible(label);
    return nullptr;
}

} // namespace

void installFieldAccessibility() {
    QAccessible::installFactory(fieldLabelFactory);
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
