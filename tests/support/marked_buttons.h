#pragma once

// Every button of the window covered by a colour that nothing else on the
// screen has, so that a screenshot shows where each one lies, and whether
// whole.

#include <algorithm>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

namespace nolira::test {

struct MarkedButton {
    const char* name;
    QRgb colour;
};

inline constexpr MarkedButton kMarkedButtons[] = {
    {"btDone", 0xe000e0},  {"btShow", 0x00e0e0},     {"bt0", 0x8000ff}, {"bt1", 0xff0080},
    {"bt2", 0x0080ff},     {"bt3", 0x80ff00},        {"bt4", 0xff8000}, {"bt5", 0x00ff80},
    {"btClear", 0x4000c0}, {"btClearAll", 0xc04000},
};

// The rows of a test that checks each marked button: its name and colour.
inline void addMarkedButtonRows() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("colour");
    for (const MarkedButton& marked : kMarkedButtons)
        QTest::newRow(marked.name) << QString::fromLatin1(marked.name) << marked.colour;
}

// Where a box lies, as a failure message says it.
inline QString text(const QRect& r) {
    return QStringLiteral("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A child of `parent` over `area`, filled with `colour` alone: its own
// background role, not the parent's (a button's), which it would inherit.
inline QWidget* paintedPatch(QWidget* parent, const QRect& area, QRgb colour) {
    auto* patch = new QWidget(parent);
    patch->setGeometry(area);
    patch->setAutoFillBackground(true);
    patch->setBackgroundRole(QPalette::Window);
    QPalette palette = patch->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(colour));
    patch->setPalette(palette);
    return patch;
}

// The box that `colour` fills on `image`, and whether it fills all of it.
struct Found {
    QRect box;
    bool solid = false;
};

inline Found findColour(const QImage& image, QRgb colour) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    qint64 count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xffffff) != colour)
                continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (count == 0)
        return {};
    const QRect box(QPoint(left, top), QPoint(right, bottom));
    return {box, count == qint64(box.width()) * box.height()};
}

} // namespace nolira::test
