#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace nolira {

struct WindowPlacement {
    QPoint framePosition; // the top left corner of the frame
    QSize size;           // the window without its frame
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// Where a window of `size` with the frame `frame` opens so that all of its
// frame lies inside `available`: at `preferred` where it fits there, else at
// the nearest position where it does, and smaller than `size` only where the
// available area is.
WindowPlacement placeWindow(QPoint preferred, QSize size, QMargins frame, QRect available);

} // namespace nolira
