// What the screen shows, read from the window's pixels: the board after each
// kind of operation (every field's colour, its text, whether it is shown,
// and the buttons), the fields' outlines, and what such reading stands on.
#include "application.h"
#include "board_on_screen.h"
#include "field_looks.h"
#include "puzzle_sizes.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QPainter>
#include <QScreen>
#include <QtTest>

using namespace nolira;
using test::WindowFixture;

namespace {

// A square of one colour that repaints only when asked to.
class Swatch final : public QWidget {
public:
    QColor colour = Qt::blue;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

QColor shownAtCentre(QWidget& window) {
    QTest::qWait(10);
    const QImage image = window.screen()->grabWindow(window.winId()).toImage();
    return image.pixelColor(image.rect().center());
}

// Runs steps separated by ';': "mark R" clicks the first field of row R that
// is no hint, "press B" the button named B, "solve" writes the solution, "new"
// and "size S" choose Puzzle > New and a size.
void run(WindowFixture& f, const QString& steps) {
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = step.trimmed().split(QLatin1Char(' '));
        const QString& verb = words[0];
        if (verb == QStringLiteral("mark")) {
            const int row = words[1].toInt();
            f.clickField(row, f.openColumn(row));
        } else if (verb == QStringLiteral("press")) {
            f.press(words[1]);
        } else if (verb == QStringLiteral("solve")) {
            f.playSolution();
        } else if (verb == QStringLiteral("new")) {
            f.child<QAction>(QStringLiteral("mPuzzleNew"))->trigger();
        } else if (verb == QStringLiteral("size")) {
            f.child<QAction>(QStringLiteral("mOptionsSize") + words[1])->trigger();
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }
}

} // namespace

class BoardOnScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void theScreenChangesOnlyOnRepaint();
    void theScreenShowsTheBoard_data();
    void theScreenShowsTheBoard();
    void fieldOutlinesAreWhole_data();
    void fieldOutlinesAreWhole();
};

void BoardOnScreenTest::initTestCase() {
    setUpApplication();
}

// What every test here stands on: the grabbed window keeps its old pixels
// until the widget repaints, while QWidget::grab() paints afresh.
void BoardOnScreenTest::theScreenChangesOnlyOnRepaint() {
    Swatch swatch;
    swatch.resize(100, 100);
    swatch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&swatch));
    QCOMPARE(shownAtCentre(swatch), QColor(Qt::blue));

    swatch.colour = Qt::red;
    QCOMPARE(shownAtCentre(swatch), QColor(Qt::blue));
    QCOMPARE(swatch.grab().toImage().pixelColor(50, 50), QColor(Qt::red));

    swatch.update();
    QCOMPARE(shownAtCentre(swatch), QColor(Qt::red));
}

void BoardOnScreenTest::theScreenShowsTheBoard_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("operation");
    QTest::newRow("mark") << ""
                          << "mark 0";
    QTest::newRow("unmark") << "mark 0"
                            << "mark 0";
    QTest::newRow("mark another: the old mark goes") << "mark 0"
                                                     << "mark 1";
    QTest::newRow("write") << "mark 0"
                           << "press bt2";
    QTest::newRow("overwrite: only the digit changes") << "mark 0; press bt2"
                                                       << "press bt4";
    QTest::newRow("clear") << "mark 0; press bt3"
                           << "press btClear";
    QTest::newRow("clear all") << "mark 0; press bt3; mark 1; press bt1; mark 2"
                               << "press btClearAll";
    QTest::newRow("passed check") << "solve; mark 0"
                                  << "press btDone";
    QTest::newRow("failed check") << "mark 0; press bt1; mark 1"
                                  << "press btDone";
    QTest::newRow("Show") << "mark 0; press bt1; press btDone"
                          << "press btShow";
    QTest::newRow("New") << "mark 0; press bt2; mark 1"
                         << "new";
    QTest::newRow("New after Show") << "press btDone; press btShow"
                                    << "new";
    QTest::newRow("smaller: 4 x 5 to 3 x 4") << "mark 3; press bt4; size 3"
                                             << "new";
    QTest::newRow("larger: 4 x 5 to 5 x 6") << "mark 0; size 5"
                                            << "new";
    QTest::newRow("5 x 6 to 3 x 4") << "size 5; new; mark 4; press bt5; size 3"
                                    << "new";
}

// After each kind of operation the pixels show the board: every field's
// colour, its text and whether it is shown at all, and the buttons.
void BoardOnScreenTest::theScreenShowsTheBoard() {
    QFETCH(QString, before);
    QFETCH(QString, operation);
    WindowFixture f(6);
    test::BoardOnScreen screen(f.window);
    run(f, before);
    const QString shownBefore = screen.read();
    QCOMPARE(shownBefore, test::shownText(f.board()));

    run(f, operation);

    const QString shown = screen.read();
    QCOMPARE(shown, test::shownText(f.board()));
    QVERIFY2(shown != shownBefore, "the operation changed nothing to see");
}

void BoardOnScreenTest::fieldOutlinesAreWhole_data() {
    test::addSizeRows();
}
// The first and the last visible field: each edge black, and the brush
// colour just inside. The last field's right and bottom edges are the grid's
// outer border, which no neighbour draws.
void BoardOnScreenTest::fieldOutlinesAreWhole() {
    QFETCH(int, size);
    WindowFixture f(12);
    f.newPuzzle(size);
    // Magenta underneath: a pixel the shape leaves unpainted shows as such,
    // not as whatever an earlier paint left there.
    QImage image(f.window.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    f.window.render(&image);
    for (const QPoint& field : {QPoint(0, 0), QPoint(size, size)}) {
        const int r = field.y(), c = field.x();
        QWidget* shape = f.child(QStringLiteral("shGrid%1%2").arg(r).arg(c));
        const QPoint o = shape->mapTo(&f.window, QPoint(0, 0));
        const QColor brush = test::lookOf(f.board().fields[r][c].colour);
        const int last = shape->width() - 1;
        QCOMPARE(shape->size(), QSize(60, 60));
        for (int i = 0; i <= last; ++i) {
            const QPoint edges[] = {{i, 0}, {i, last}, {0, i}, {last, i}};
            for (const QPoint& p : edges)
                QVERIFY2(image.pixelColor(o + p) == QColor(Qt::black),
                         qPrintable(QStringLiteral("field %1,%2 at %3,%4 is not black")
                                        .arg(r)
                                        .arg(c)
                                        .arg(p.x())
                                        .arg(p.y())));
        }
        for (int i = 1; i < last; ++i) {
            const QPoint inside[] = {{i, 1}, {i, last - 1}, {1, i}, {last - 1, i}};
            for (const QPoint& p : inside)
                QVERIFY2(image.pixelColor(o + p) == brush,
                         qPrintable(QStringLiteral("field %1,%2 at %3,%4 is not its brush")
                                        .arg(r)
                                        .arg(c)
                                        .arg(p.x())
                                        .arg(p.y())));
        }
    }
}

NOLIRA_TEST_MAIN(BoardOnScreenTest)
#include "test_board_on_screen.moc"
