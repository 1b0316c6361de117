#pragma once

#include "board.h"

#include <QColor>

namespace nolira::test {

// How each field colour looks, written out here rather than taken from the
// program's palette.
inline QColor lookOf(Colour colour) {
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
    return {};
}

} // namespace nolira::test
