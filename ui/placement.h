#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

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

// Puts `window`, a top-level widget not yet shown, where placeWindow() says on
// the screen at `preferred`, with `size` its full size without a frame. The
// frame is known only once the window manager has framed the window, so it is
// taken as none until the first expose, and then the window is placed again
// with its real frame, unless the player has moved or resized it already.
void placeOnScreen(QWidget& window, QPoint preferred, QSize size);

} // namespace nolira
