#pragma once

#include "board.h"

#include <QTest>

namespace nolira::test {

// A puzzle size as the Options menu names it: "3 x 4", "4 x 5", "5 x 6".
inline QString sizeName(int size) {
    return QStringLiteral("%1 x %2").arg(size).arg(size + 1);
}

// A `size` column and one row for each puzzle size, named by sizeName().
inline void addSizeRows() {
    QTest::addColumn<int>("size");
    for (int size = kMinSize; size <= kMaxSize; ++size)
        QTest::newRow(qPrintable(sizeName(size))) << size;
}

} // namespace nolira::test
