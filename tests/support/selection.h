#pragma once

// Selections in tests: written as QPoint (column, row) in tables, compared
// and printed by QCOMPARE.

#include "board.h"

#include <optional>
#include <QPoint>
#include <QTest>

namespace nolira {

// How QCOMPARE prints a selection (found by argument-dependent lookup).
inline char* toString(const std::optional<Cell>& selection) {
    return selection
               ? QTest::toString(QStringLiteral("%1,%2").arg(selection->row).arg(selection->col))
               : qstrdup("none");
}

} // namespace nolira

namespace nolira::test {

inline constexpr std::optional<Cell> kNoSelection;

// Field (row, col) as the selection, for QCOMPARE, whose arguments cannot
// hold braces with a comma.
inline std::optional<Cell> selected(int row, int col) {
    return Cell{row, col};
}

// The selection a table writes as (column, row), or (-1, -1) for none.
inline std::optional<Cell> selectionAt(QPoint point) {
    if (point == QPoint(-1, -1))
        return std::nullopt;
    return Cell{point.y(), point.x()};
}

} // namespace nolira::test
