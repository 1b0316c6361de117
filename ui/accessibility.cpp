#include "accessibility.h"

#include "texts.h"

namespace nolira {

namespace {

bool isSelected(const Board& board, int row, int col) {
    return board.iSelRow == row && board.iSelCol == col;
}

QString meaningOf(Colour colour) {
    switch (colour) {
    case clWhite:
        return text(texts::kWhiteMeaning);
    case clLime:
        return text(texts::kLimeMeaning);
    case clRed:
        return text(texts::kRedMeaning);
    case clYellow:
        return text(texts::kYellowMeaning);
    case clCream:
        return text(texts::kCreamMeaning);
    }
    return {};
}

} // namespace

QString fieldAccessibleName(const Board& board, int row, int col) {
    const Field& field = board.fields[row][col];
    if (!field.visible)
        return {};
    const QString shown = QString::fromStdString(field.text);
    if (row == board.iSize)
        return text(texts::kSumName)
            .arg(col + 1)
            .arg(shown.isEmpty() ? text(texts::kHiddenSum) : shown);

    QString content = field.colour == clYellow ? text(texts::kHint).arg(shown)
                      : shown.isEmpty()        ? text(texts::kEmptyField)
                                               : shown;
    // The red mark and the selection are two things: a check drops the
    // selection and leaves the mark.
    if (isSelected(board, row, col))
        content += text(texts::kSelected);
    else if (field.colour == clRed)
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
    else if (field.colour == clRed)
        meaning += text(texts::kWritesNotHere);
    return meaning;
}

} // namespace nolira
