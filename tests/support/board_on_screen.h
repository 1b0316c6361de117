#pragma once

// The board as the screen shows it, read back from the window's pixels.
//
// On the offscreen platform QScreen::grabWindow() returns the window's backing
// store, which holds only what the widgets have painted: a control whose
// state changed without a repaint still shows its old look there.
// QWidget::grab() paints afresh and would show the new look either way.

#include "board.h"
#include "board_text.h"
#include "buttons.h"
#include "field_looks.h"
#include "layout.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

namespace nolira::test {

// What a window should show of `board`: the 36 fields in the tokens of
// board_text.h, six rows of six, then which buttons are on for the board's
// phase and size, as buttons.h writes them: "... / - - - - - - | 10110".
inline QString shownText(const Board& board) {
    std::string text;
    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            text += c > 0 ? " " : r > 0 ? " / " : "";
            text += tokenFromField(board.fields[r][c]);
        }
    }
    return QString::fromStdString(text) + QStringLiteral(" | ") +
           buttonsOn(board.phase, board.size);
}

// Reads what `window` shows into the form of shownText(). A field whose
// square is all client background is hidden ("-"); a field colour that is
// none of the five reads "?", a square of two colours "!", and a text that
// is none of the candidates "?" in its place.
// The darkest grey value in `rect` of `image`.
inline int darkest(const QImage& image, const QRect& rect) {
    int value = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            value = std::min(value, qGray(image.pixel(x, y)));
    return value;
}

class BoardOnScreen {
public:
    explicit BoardOnScreen(QWidget& window)
        : window_(window), client_(*window.findChild<QWidget*>(QStringLiteral("client"))) {
        // A field's text as it should look: the application's face at 25
        // pixels, bold, in the middle of the text area, drawn black on white
        // by a painter, which no style sheet or palette reaches. Written out
        // here rather than taken from the field, so that a field drawn in
        // another font or place reads as "?".
        QFont face = QApplication::font();
        face.setPixelSize(25);
        face.setBold(true);
        std::vector<std::string> candidates = {""};
        for (int n = 0; n <= 15; ++n)
            candidates.push_back(std::to_string(n));
        for (const std::string& text : candidates) {
            QImage image(layout::kFieldSize, layout::kFieldTextHeight, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(face);
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignCenter, QString::fromStdString(text));
            painter.end();
            glyphs_.emplace_back(text, ink(image, QPoint(0, 0), Qt::white));
        }
    }

    QString read() {
        // What a running event loop would have painted by now.
        QTest::qWait(10);
        image_ = window_.screen()->grabWindow(window_.winId()).toImage();
        if (image_.devicePixelRatio() != 1.0)
            qFatal("BoardOnScreen reads unscaled windows only");
        std::string text;
        for (int r = 0; r < kCapacity; ++r) {
            for (int c = 0; c < kCapacity; ++c) {
                text += c > 0 ? " " : r > 0 ? " / " : "";
                text += field(r, c);
            }
        }
        text += " | ";
        for (const char* name : kChangingButtons)
            text += looksEnabled(*window_.findChild<QPushButton*>(QLatin1String(name))) ? '1' : '0';
        return QString::fromStdString(text);
    }

private:
    using Mask = std::vector<bool>;

    // Where field (row, col)'s square begins in the window.
    QPoint squareAt(int row, int col) const {
        const layout::Rect square = layout::fieldShape(row, col);
        return client_.mapTo(&window_, QPoint(square.left, square.top));
    }

    std::string field(int row, int col) const {
        const QPoint o = squareAt(row, col);
        const QColor background = client_.palette().color(QPalette::Window);
        bool hidden = true;
        for (int y = 0; y < layout::kFieldSize && hidden; ++y)
            for (int x = 0; x < layout::kFieldSize && hidden; ++x)
                hidden = image_.pixelColor(o + QPoint(x, y)) == background;
        if (hidden)
            return "-";

        // Above, beside and below where a text is drawn.
        const QColor colour = image_.pixelColor(o + QPoint(30, 5));
        for (const QPoint& p : {QPoint(4, 30), QPoint(30, 55)})
            if (image_.pixelColor(o + p) != colour)
                return "!";
        const Colour* known = nullptr;
        static constexpr Colour kColours[] = {Colour::White, Colour::Lime, Colour::Red,
                                              Colour::Yellow, Colour::Cream};
        for (const Colour& candidate : kColours)
            if (lookOf(candidate) == colour)
                known = &candidate;
        const std::string shown =
            textOf(ink(image_, o + QPoint(0, layout::kFieldTextInset), colour));
        if (known == nullptr)
            return "?" + shown;
        return tokenFromField({true, *known, shown});
    }

    // Pixels of the text area (inside the square's outline) at least half
    // covered by black over `background`.
    static Mask ink(const QImage& image, QPoint origin, const QColor& background) {
        Mask mask;
        for (int y = 0; y < layout::kFieldTextHeight; ++y) {
            for (int x = 1; x < layout::kFieldSize - 1; ++x) {
                const QColor p = image.pixelColor(origin + QPoint(x, y));
                const int difference = std::max({std::abs(p.red() - background.red()),
                                                 std::abs(p.green() - background.green()),
                                                 std::abs(p.blue() - background.blue())});
                mask.push_back(difference > 127);
            }
        }
        return mask;
    }

    std::string textOf(const Mask& mask) const {
        for (const auto& [text, glyph] : glyphs_) {
            int differing = 0;
            for (std::size_t i = 0; i < mask.size(); ++i)
                differing += mask[i] != glyph[i];
            if (differing <= 2)
                return text;
        }
        return "?";
    }

    // Enabled captions are drawn black; disabled ones grey.
    bool looksEnabled(const QPushButton& button) const {
        const QRect area(button.mapTo(&window_, QPoint(0, 0)), button.size());
        return darkest(image_, area.adjusted(5, 5, -5, -5)) < 100;
    }

    QWidget& window_;
    QWidget& client_;
    std::vector<std::pair<std::string, Mask>> glyphs_;
    QImage image_;
};

} // namespace nolira::test
