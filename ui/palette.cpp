// The painted colour of each field colour.
#include "palette.h"

namespace nolira {

QColor paintedColour(Colour colour) {
    switch (colour) {
    case Colour::White:
        return {255, 255, 255};
    case Colour::Lime:
        return {0, 255, 0};
    case Colour::Red:
        return {255, 0, 0};
    case Colour::Yellow:
        return {255, 255, 0};
    case Colour::Cream:
        return {255, 251, 240};
    }
    // A value outside the cases above gives an invalid QColor.
    return {};
}

} // namespace nolira
