// The game's fonts, at the pixel sizes of the layout.
#pragma once

#include "layout.h"

#include <QFont>

namespace nolira {

// `base` at a height of `pixels`: the layout gives every font in pixels.
inline QFont pixelFont(QFont base, int pixels, bool bold = false) {
    base.setPixelSize(pixels);
    base.setBold(bold);
    return base;
}

// The desktop's face at the game's size, for every window of the game.
inline QFont gameFont(const QFont& base) {
    return pixelFont(base, layout::kFontPixels);
}

} // namespace nolira
