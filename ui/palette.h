#pragma once

#include "board.h"

#include <QColor>
#include <QString>

namespace nolira {

// How a field of each colour is painted. The memos use the sum row's cream.
QColor paintedColour(Colour colour);

// A widget's own style sheet that draws its text black over `background`, or
// over whatever lies beneath it where `background` is invalid. A widget's own
// sheet outranks the application's and its parents', and a sheet's colours
// outrank every palette: no desktop theme, style sheet or palette reaches the
// colours that mean something in the game.
QString ownColours(const QColor& background = QColor());

} // namespace nolira
