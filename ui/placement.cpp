#include "placement.h"

#include <algorithm>

namespace nolira {

namespace {

// The start of a span of `length` inside [low, low + room): `preferred` if
// the span fits there, else as close to it as it fits.
int nearestStart(int preferred, int length, int low, int room) {
    return std::max(low, std::min(preferred, low + room - length));
}

} // namespace

WindowPlacement placeWindow(QPoint preferred, QSize size, QMargins frame, QRect available) {
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize fitted = size.boundedTo(available.size() - frameExtra).expandedTo(QSize(1, 1));
    const QSize outer = fitted + frameExtra;
    return {{nearestStart(preferred.x(), outer.width(), available.x(), available.width()),
             nearestStart(preferred.y(), outer.height(), available.y(), available.height())},
            fitted};
}

} // namespace nolira
