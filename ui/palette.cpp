#include "palette.h"

namespace nolira {

QColor paintedColour(Colour colour) {
    switch (colour) {
    case clWhite:
        return {255, 255, 255};
    case clLime:
        return {0, 255, 0};
    case clRed:
        return {255, 0, 0};
    case clYellow:
        return {255, 255, 0};
    case clCream:
        return {255, 251, 240};
    }
    return {};
}

} // namespace nolira
