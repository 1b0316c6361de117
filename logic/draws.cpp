// The draws of a new puzzle, with their contracts checked.
#include "draws.h"

#include "board.h"
#include "contract.h"

namespace nolira {

int drawBelow(RandomSource& random, int n) {
    NOLIRA_EXPECTS(n >= 1);
    const int drawn = random.draw(n);
    NOLIRA_EXPECTS(0 <= drawn && drawn < n);
    return drawn;
}

Columns drawColumns(RandomSource& random, int width, int count, Columns taken) {
    NOLIRA_EXPECTS(1 <= width && width <= kCapacity);
    // The mask leaves out bits at or above width, which drawBelow can never hit; a larger count
    // would loop forever.
    NOLIRA_EXPECTS(0 <= count && count <= std::popcount(allColumns(width) & ~taken));
    Columns drawn = 0;
    while (count > 0) {
        const Columns column = Columns{1} << drawBelow(random, width);
        if ((column & taken) == 0) {
            drawn |= column;
            --count;
        }
        // Marks repeats in the by-value copy: with width 5, taken 0b00101 and count 2, draws 2, 1,
        // 1, 4 return 0b10010.
        taken |= column;
    }
    return drawn;
}

} // namespace nolira
