// How each field colour is painted.
#pragma once

#include "board.h"

#include <QColor>

namespace nolira {

// How a field of each colour is painted. The memos use the sum row's cream.
QColor paintedColour(Colour colour);

} // namespace nolira
