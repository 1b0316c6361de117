/*
 * Puts the state of one board field into words for assistive tools: a short name with place and
 * content, and a longer description of what its colour means. Both functions only read the board,
 * so their strings go stale once it changes. Neither checks row and col, which must be valid
 * indexes into the fields.
 */
#include "fieldnames.h"

namespace nolira {

namespace {

bool isSelected(const Board& board, int row, int col) {
    return board.iSelRow == row && board.iSelCol == col;
}

} // namespace

QString fieldAccessibleName(const Board& board, int row, int col) {
    const Field& field = board.fields[row][col];
    if (!field.visible)
        return {};
    const QString text = QString::fromStdString(field.text);
    // The row after the last puzzle row holds the sums: with iSize 3, row 3 and col 1 give "Sum of
    // column 2: " and the text. Returning here keeps selection and mark out of a sum's name.
    if (row == board.iSize)
        return QStringLiteral("Sum of column %1: %2")
            .arg(col + 1)
            .arg(text.isEmpty() ? QStringLiteral("hidden") : text);

    QString content = field.colour == clYellow ? QStringLiteral("hint ") + text
                      : text.isEmpty()         ? QStringLiteral("empty")
                                               : text;
    // The red mark and the selection are two things: a check drops the
    // selection and leaves the mark.
    if (isSelected(board, row, col))
        content += QStringLiteral(", selected");
    else if (field.colour == clRed)
        content += QStringLiteral(", marked, not selected");
    // The content is filled in last, so a percent sign in it is not taken for a place marker.
    return QStringLiteral("Row %1, column %2: %3").arg(row + 1).arg(col + 1).arg(content);
}

QString fieldAccessibleDescription(const Board& board, int row, int col) {
    const Field& field = board.fields[row][col];
    if (!field.visible)
        return {};
    QString meaning;
    switch (field.colour) {
    case clWhite:
        meaning = QStringLiteral("White: no number yet.");
        break;
    case clLime:
        meaning = QStringLiteral("Green: holds a number.");
        break;
    case clRed:
        meaning = QStringLiteral("Red: marked by a click.");
        break;
    case clYellow:
        meaning = QStringLiteral("Yellow: a hint, given from the start.");
        break;
    case clCream:
        meaning = QStringLiteral("Cream: the sum of the column above.");
        break;
    default:
        break;
    }
    // Selection is tested before red, so a selected red field is described as writable.
    if (isSelected(board, row, col))
        meaning += QStringLiteral(" The number buttons write into this field.");
    else if (field.colour == clRed)
        meaning += QStringLiteral(" The number buttons do not write into it until it is "
                                  "clicked again.");
    return meaning;
}

} // namespace nolira
