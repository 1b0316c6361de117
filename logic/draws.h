// The draws a new puzzle makes from the game's one source of chance.
#pragma once

#include "random.h"

#include <bit>

namespace nolira {

// A set of columns: bit c is column c.
using Columns = unsigned;

// Columns 0 to width - 1.
constexpr Columns allColumns(int width) {
    return (Columns{1} << width) - 1;
}

// Calls visit(column) for every column in `columns`, from the left.
template <class Visit> void forEachColumn(Columns columns, Visit visit) {
    for (; columns != 0; columns &= columns - 1)
        visit(std::countr_zero(columns));
}

// random.draw(n), whose answer the caller may use as an index.
// Precondition: n >= 1; the source answers from 0 to n - 1.
int drawBelow(RandomSource& random, int n);

// Draws columns, drawBelow(random, width) at a time, until `count` of them
// that are not in `taken` have come up, and returns those columns. A draw of
// a taken column, or of one drawn before, is simply one more draw with the
// same argument: the placements of a row's number, the hints of a row and the
// hidden sums are all drawn this way.
// Precondition: 1 <= width <= kCapacity, and 0 <= count <= the columns below
// width that are not taken: no more can ever come up.
Columns drawColumns(RandomSource& random, int width, int count, Columns taken);

} // namespace nolira
