/*
 * Checks what the desktop sees of the game: pixels that stay readable under the installed styles,
 * accessible texts that follow the play, and the sizes of the program icon. The window tests build
 * a WindowFixture and search its board by colour, since the place of the hints depends on the
 * puzzle. The row and column found there make up the object name of the field's widget, which then
 * yields pixels or accessible text. Style and palette belong to the whole application, so they are
 * set before the window is built, and the palette is reset after each test.
 */
#include "icon.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

using namespace nolira;
using test::WindowFixture;

namespace {

// Light text on dark grounds, to expose a widget that takes its text colour from the desktop while
// its ground is fixed. Text of grey 235 on the yellow of a hint, whose grey is 215, would leave
// nothing below the limit of 60 used in readableOnEveryTheme.
QPalette darkPalette() {
    QPalette p;
    const QColor window(32, 32, 32), base(48, 48, 48), light(235, 235, 235);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, light);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, light);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, light);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The darkest grey value in `rect` of `image`.
int darkest(const QImage& image, const QRect& rect) {
    // Starting from white, an empty rectangle yields 255 and so fails a test for darkness. QRect's
    // bottom and right are the last pixels inside, hence the <= in both loops.
    int value = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            value = std::min(value, qGray(image.pixel(x, y)));
    return value;
}

QString accessibleText(QWidget* widget, QAccessible::Text which) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface != nullptr ? iface->text(which) : QStringLiteral("<no interface>");
}

// A field of row `row` with the given colour, or -1.
int columnOf(const Board& board, int row, Colour colour) {
    // The bound is inclusive because a row has one column more than iSize: for size 4 the columns
    // 0 to 4 are searched, and the leftmost match wins.
    for (int c = 0; c <= board.iSize; ++c)
        if (board.fields[row][c].colour == colour)
            return c;
    return -1;
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void readableOnEveryTheme_data();
    void readableOnEveryTheme();
    void screenReaderNamesFollowThePlay();
    void programIconHasEverySize();
};

void DesktopTest::initTestCase() {
    test::useGameFont();
}

void DesktopTest::cleanup() {
    // Runs after each data row too. The light rows set no palette of their own, so without this
    // they would inherit the dark one from the row before.
    QApplication::setPalette(QPalette());
}

void DesktopTest::readableOnEveryTheme_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    for (const QString& style : QStyleFactory::keys()) {
        QTest::newRow(qPrintable(style + QStringLiteral(", dark"))) << style << true;
        QTest::newRow(qPrintable(style + QStringLiteral(", light"))) << style << false;
    }
}

// Digits on the fixed field colours and the memo text on cream stay dark,
// whatever the desktop's palette and style.
void DesktopTest::readableOnEveryTheme() {
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QApplication::setStyle(QStyleFactory::create(style));
    if (dark)
        QApplication::setPalette(darkPalette());
    WindowFixture f(3);
    const QImage image = f.window.grab().toImage();
    // Finds the first row with a hint, relying on the puzzle having one. The loop steps hintRow
    // once more after the find, which the decrement takes back: a hint in row 0 leaves the loop
    // with hintRow at 1.
    int hintRow = 0, hintCol = -1;
    for (; hintCol < 0; ++hintRow)
        hintCol = columnOf(f.board(), hintRow, clYellow);
    --hintRow;
    QWidget* digit = f.child(QStringLiteral("laGrid%1%2").arg(hintRow).arg(hintCol));
    // Inside the shape's black outline, which runs down both sides of the text.
    const QRect digitRect =
        QRect(digit->mapTo(&f.window, QPoint(0, 0)), digit->size()).adjusted(2, 0, -2, 0);
    QVERIFY2(darkest(image, digitRect) < 60, "the hint's 0 is not dark");
    QCOMPARE(image.pixelColor(digitRect.topLeft() + QPoint(3, 3)), QColor(255, 255, 0));

    auto* rules = f.child<QPlainTextEdit>(QStringLiteral("edRules"));
    const QPoint memo = rules->mapTo(&f.window, QPoint(0, 0));
    const QRect firstLine(memo + QPoint(4, 4), QSize(200, 22));
    QVERIFY2(darkest(image, firstLine) < 60, "the rules text is not dark");
    // Right of the short lines the memo shows its cream.
    QCOMPARE(image.pixelColor(memo + QPoint(1000, 110)), QColor(255, 251, 240));
}

void DesktopTest::screenReaderNamesFollowThePlay() {
    WindowFixture f(4);
    auto name = [&](int r, int c) {
        return accessibleText(f.child(QStringLiteral("laGrid%1%2").arg(r).arg(c)),
                              QAccessible::Name);
    };
    auto description = [&](int r, int c) {
        return accessibleText(f.child(QStringLiteral("laGrid%1%2").arg(r).arg(c)),
                              QAccessible::Description);
    };
    QCOMPARE(accessibleText(f.child(QStringLiteral("edRules")), QAccessible::Name),
             QStringLiteral("Rules"));
    QCOMPARE(accessibleText(f.child(QStringLiteral("edHelp")), QAccessible::Name),
             QStringLiteral("Help"));
    QCOMPARE(accessibleText(f.child(QStringLiteral("StaticText1")), QAccessible::Name),
             QStringLiteral("Logic game: Nolira."));

    // This row may hold no hint, hence the condition. Spoken rows and columns count from 1: a hint
    // at column index 2 reads "Row 2, column 3: hint 0".
    const int hint = columnOf(f.board(), 1, clYellow);
    if (hint >= 0) {
        QCOMPARE(name(1, hint), QStringLiteral("Row 2, column %1: hint 0").arg(hint + 1));
        QVERIFY(description(1, hint).startsWith(QStringLiteral("Yellow")));
    }
    // For size 4 the sums lie in row index 4, below the five columns. A sum whose text on the
    // board is empty has to be announced as hidden.
    for (int c = 0; c <= 4; ++c) {
        const std::string& sum = f.board().fields[4][c].text;
        QCOMPARE(name(4, c),
                 QStringLiteral("Sum of column %1: %2")
                     .arg(c + 1)
                     .arg(sum.empty() ? QStringLiteral("hidden") : QString::fromStdString(sum)));
    }
    // Hidden in 4 x 5: left out of what a screen reader reads.
    QVERIFY(QAccessible::queryAccessibleInterface(f.child(QStringLiteral("laGrid55")))
                ->state()
                .invisible);

    const int a = columnOf(f.board(), 0, clWhite);
    f.clickField(0, a);
    QCOMPARE(name(0, a), QStringLiteral("Row 1, column %1: empty, selected").arg(a + 1));
    QVERIFY(description(0, a).startsWith(QStringLiteral("Red")));
    f.press(QStringLiteral("bt3"));
    QCOMPARE(name(0, a), QStringLiteral("Row 1, column %1: 3, selected").arg(a + 1));
    QVERIFY(description(0, a).startsWith(QStringLiteral("Green")));

    // Selecting a second field takes "selected" from the first one's name but leaves its 3.
    const int b = columnOf(f.board(), 2, clWhite);
    f.clickField(2, b);
    QCOMPARE(name(0, a), QStringLiteral("Row 1, column %1: 3").arg(a + 1));
    QCOMPARE(name(2, b), QStringLiteral("Row 3, column %1: empty, selected").arg(b + 1));

    // The check drops the selection and leaves the red mark: the two part.
    f.press(QStringLiteral("btDone"));
    QCOMPARE(name(2, b),
             QStringLiteral("Row 3, column %1: empty, marked, not selected").arg(b + 1));
    QVERIFY(description(2, b).contains(QStringLiteral("do not write")));
}

void DesktopTest::programIconHasEverySize() {
    const QIcon icon = programIcon();
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64),
                           QSize(128, 128), QSize(256, 256)}));
    // QIcon hands out a smaller pixmap when it lacks the requested size, so an equal size shows
    // that the icon really holds it.
    for (int size : {16, 32, 48, 64, 128, 256})
        QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
}

QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
