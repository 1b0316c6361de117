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
    return {};
}

} // namespace nolira

namespace nolira {

QString ownColours(const QColor& background) {
    // The shorthand also clears a background image the application may set.
    return QStringLiteral("background: %1; color: black;")
        .arg(background.isValid() ? background.name() : QStringLiteral("transparent"));
}

} // namespace nolira
