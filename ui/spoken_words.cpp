// The words a screen reader says, built from the board and the texts alone.
#include "spoken_words.h"

#include "texts.h"

#include <QStringList>

namespace nolira {

namespace {

// An empty selection equals no cell, so callers can ask this without testing for a selection
// first.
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

// The names are indexed from the smallest size up, so their order in kMenuSizes matters. The size
// is not range-checked here: it has to be one of those the menu lists.
QString sizeName(int size) {
    return text(texts::kMenuSizes[size - kMinSize]);
}

// What the number buttons or Clear (`action`: kWritesInto or kEmpties) act on.
QString targetDescription(const Board& board, const char* action) {
    // This test comes first because the lines below it read the selection's row and column.
    if (!board.selection)
        return text(texts::kNoFieldSelected);
    return text(action).arg(board.selection->row + 1).arg(board.selection->col + 1);
}

} // namespace

QString fieldAccessibleName(const Board& board, int row, int col) {
    const Field& field = board.fields[row][col];
    if (!field.visible)
        return {};
    const QString shown = QString::fromStdString(field.text);
    // The row numbered board.size holds the sums. It returns here, before colour and selection are
    // looked at: for size 3, row 3, col 0 with "5" reads "Sum of column 1: 5".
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
    // The content goes in last, after both numbers have taken their places: row 1, col 2 with a
    // selected 4 gives "Row 2, column 3: 4, selected".
    return text(texts::kFieldName).arg(row + 1).arg(col + 1).arg(content);
}

QString fieldAccessibleDescription(const Board& board, int row, int col) {
    const Field& field = board.fields[row][col];
    if (!field.visible)
        return {};
    QString meaning = meaningOf(field.colour);
    // Selection is tested before the colour, so a red field that is also selected is told as one
    // the buttons write into.
    if (isSelected(board, row, col))
        meaning += text(texts::kWritesHere);
    else if (field.colour == Colour::Red)
        meaning += text(texts::kWritesNotHere);
    return meaning;
}

QString numberButtonDescription(const Board& board) {
    return targetDescription(board, texts::kWritesInto);
}

QString clearButtonDescription(const Board& board) {
    return targetDescription(board, texts::kEmpties);
}

// The name is read from the board after the click, so it already tells the new state; the cases
// add what has just ended or been repeated.
QString clickNews(const Board& board, Cell clicked, Click click) {
    QString name = fieldAccessibleName(board, clicked.row, clicked.col);
    switch (click) {
    case Click::Ignored:
    case Click::Marked:
        return name;
    // The name alone is the same before and after: "selected" both times.
    case Click::MarkedAgain:
        return name + text(texts::kMarkedAgain);
    case Click::Unselected:
        return name + text(texts::kNoLongerSelected);
    case Click::Unmarked:
        return name + text(texts::kNoLongerMarked);
    }
    return name;
}

QString entryNews(const Board& board) {
    if (!board.selection)
        return text(texts::kNoFieldSelected);
    return fieldAccessibleName(board, board.selection->row, board.selection->col);
}

QString clearAllNews(Cleared cleared) {
    if (cleared.emptied)
        return text(texts::kBoardEmptyAgain);
    // A dropped selection is told here alone, when there was nothing to empty; otherwise the news
    // of the empty board stands by itself.
    QString news = text(texts::kNothingWrittenYet);
    if (cleared.droppedSelection)
        news += QLatin1Char(' ') + text(texts::kNoFieldSelected);
    return news;
}

QString checkNews(const Board& board, const Verdict& verdict) {
    // Whole sentences are collected and joined by spaces, so a solved board with no field
    // unselected yields an empty string.
    QStringList news;
    if (const std::optional<Cell> field = verdict.unselected) {
        // A red field says in its name that it is marked and not selected.
        QString name = fieldAccessibleName(board, field->row, field->col);
        if (board.fields[field->row][field->col].colour != Colour::Red)
            name += text(texts::kNoLongerSelected);
        // A field's name has no full stop of its own, and another sentence may follow: "Row 1,
        // column 2: 3, no longer selected. Show fills in the solution."
        news << name + QLatin1Char('.');
    }
    if (!verdict.solved)
        news << text(texts::kShowFillsIn);
    return news.join(QLatin1Char(' '));
}

QString solutionShownNews() {
    return text(texts::kSolutionShown);
}

QString newPuzzleNews(int size) {
    return text(texts::kNewPuzzle).arg(sizeName(size));
}

QString nextPuzzleNews(int size) {
    return text(texts::kNextPuzzle).arg(sizeName(size));
}

} // namespace nolira
