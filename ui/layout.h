// Every pixel of the window, in one place.
#pragma once

// Positions are relative to the top left corner of the client area, below
// the menu bar; nothing is rescaled.

#include <QWidget>

namespace nolira::layout {

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

// Gives `widget` the place and size `rect`, and keeps them: nothing is laid
// out anew when the window changes.
inline void place(QWidget* widget, const Rect& rect) {
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

inline constexpr int kWindowLeft = 314;
inline constexpr int kWindowTop = 86;
inline constexpr int kClientWidth = 1040;
inline constexpr int kClientHeight = 567;

inline constexpr int kFontPixels = 17;
inline constexpr int kTitleFontPixels = 20;
inline constexpr int kFieldFontPixels = 25;

inline constexpr Rect kTitle{317, 6, 406, 30};
inline constexpr Rect kRules{8, 51, 1025, 130};
inline constexpr Rect kHelp{400, 200, 633, 176};

inline constexpr int kFieldSize = 60;
inline constexpr int kGridLeft = 8;
inline constexpr int kGridTop = 200;
// A field's text covers the middle 40 pixels of its shape: the 10 pixels above
// and below belong to the shape, which takes no clicks.
inline constexpr int kFieldTextInset = 10;
inline constexpr int kFieldTextHeight = 40;

constexpr Rect fieldShape(int row, int col) {
    return {kGridLeft + kFieldSize * col, kGridTop + kFieldSize * row, kFieldSize, kFieldSize};
}

constexpr Rect fieldText(int row, int col) {
    return {kGridLeft + kFieldSize * col, kGridTop + kFieldTextInset + kFieldSize * row, kFieldSize,
            kFieldTextHeight};
}

inline constexpr Rect kShow{939, 529, 94, 31};
inline constexpr Rect kDone{820, 529, 94, 31};
inline constexpr Rect kClear{939, 395, 94, 31};
inline constexpr Rect kClearAll{939, 480, 94, 31};

// The number buttons 0 to 5 stand in one row, one step apart.
inline constexpr int kNumberLeft = 400;
inline constexpr int kNumberTop = 395;
inline constexpr int kNumberStep = 60;
inline constexpr int kNumberSize = 31;

constexpr Rect numberButton(int digit) {
    return {kNumberLeft + kNumberStep * digit, kNumberTop, kNumberSize, kNumberSize};
}

} // namespace nolira::layout
