// The window as it opens: its first puzzle, its title, place, size, frame
// and font, how it scrolls when it is smaller, and every control's place,
// size, font and caption, and the texts of the title and the two memos.
#include "application.h"
#include "puzzle.h"
#include "selection.h"
#include "test_main.h"
#include "window_fixture.h"

#include <algorithm>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace nolira;
using test::WindowFixture;

// Each test slot opens its own WindowFixture, so no window state passes from one slot to the next,
// and finds the controls by object name. Qt Test calls initTestCase() first, so the application is
// set up before any window exists. controls_data() supplies one row per control, and controls()
// then runs once for each row with a new window. The expected places, sizes and fonts are literals
// or simple grid sums, so moving a control in the window means changing its row here too.
class WindowLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startUpShowsAFirstFourByFivePuzzle();
    void windowProperties();
    void controls_data();
    void controls();
    void textsOfTitleAndMemos();
};

void WindowLayoutTest::initTestCase() {
    setUpApplication();
}

void WindowLayoutTest::startUpShowsAFirstFourByFivePuzzle() {
    // The seed must equal that of the separate generator below, or the two puzzles compared at the
    // end would differ.
    WindowFixture f(11);
    // Seeded once, before the first draw: else every launch opens the same puzzle.
    using Call = test::SeededRandom::Call;
    // front() on an empty container is undefined, so this check has to come first; a failed
    // QVERIFY leaves the function.
    QVERIFY(!f.randomCalls.empty());
    QCOMPARE(f.randomCalls.front().kind, Call::Seed);
    QCOMPARE(std::ranges::count(f.randomCalls, Call::Seed, &Call::kind), 1);
    QCOMPARE(f.board().size, 4);
    QCOMPARE(f.board().nextSize, 4);
    QCOMPARE(f.board().selection, test::kNoSelection);
    // At size 4 the numbers go up to 4, so bt4 is the highest number button in use and bt5 is off.
    QVERIFY(!f.child<QPushButton>(QStringLiteral("bt5"))->isEnabled());
    QVERIFY(!f.child<QPushButton>(QStringLiteral("btShow"))->isEnabled());
    QVERIFY(f.child<QPushButton>(QStringLiteral("bt4"))->isEnabled());
    QVERIFY(f.child<QAction>(QStringLiteral("mOptionsSize4"))->isChecked());
    // An empty string means that controls and board agree; any other text becomes the failure
    // message.
    const QString wrong = f.widgetsDiffer();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The same seed makes the same first puzzle as the logic alone.
    test::SeededRandom random(11);
    // No size is set here, so newPuzzle() has to reach the window's size from a default Board. The
    // match also relies on the window drawing no extra random numbers before its puzzle, which
    // would shift the sequence.
    Board alone;
    newPuzzle(alone, random);
    QCOMPARE(f.text(), test::textFromBoard(alone));
}

void WindowLayoutTest::windowProperties() {
    WindowFixture f;
    // The name by which tests and assistive tools find the window.
    QCOMPARE(f.window.objectName(), QStringLiteral("fNolira"));
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Nolira"));
    QCOMPARE(f.window.pos(), QPoint(314, 86));
    // The client area lies right below the menu bar, whole, with no scroll
    // bar: the screen is large enough.
    QWidget* client = f.client();
    QCOMPARE(client->size(), QSize(1040, 567));
    // mapTo() carries the client's origin up through the scroll area, so a frame or margin on the
    // way would show up as an offset.
    QCOMPARE(client->mapTo(&f.window, QPoint(0, 0)), QPoint(0, f.window.menuBar()->height()));
    // The menu bar's height depends on style and font, so it is read rather than fixed: a bar of
    // 25 pixels would make the window 592 high.
    QCOMPARE(f.window.size(), QSize(1040, 567 + f.window.menuBar()->height()));
    auto* scroll = f.child<QScrollArea>(QStringLiteral("clientScroll"));
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    // A scroll area accepts focus by default and would then answer the arrow keys by scrolling.
    QCOMPARE(scroll->focusPolicy(), Qt::NoFocus);
    const Qt::WindowFlags flags = f.window.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // pixelSize() is -1 for a font set in points, so this also proves that the size was set in
    // pixels.
    QCOMPARE(f.window.font().pixelSize(), 17);

    // Resizing moves and stretches nothing; made smaller, the window scrolls
    // rather than cutting controls off.
    for (const QSize& size : {QSize(1200, 700), QSize(700, 400)}) {
        f.window.resize(size);
        // geometry() is relative to the parent, so scrolling the client does not change these
        // numbers.
        QCOMPARE(f.child(QStringLiteral("btDone"))->geometry(), QRect(820, 529, 94, 31));
        QCOMPARE(f.child(QStringLiteral("shGrid55"))->geometry(), QRect(308, 500, 60, 60));
        QCOMPARE(client->size(), QSize(1040, 567));
        // One flag serves both bars because each test size is larger than the client in both
        // directions or smaller in both.
        const bool smaller = size.width() < 1040;
        // The bars may change only once events are processed, so the check is retried for a while
        // instead of made once.
        QTRY_COMPARE(scroll->horizontalScrollBar()->isVisible(), smaller);
        QTRY_COMPARE(scroll->verticalScrollBar()->isVisible(), smaller);
    }
}

void WindowLayoutTest::controls_data() {
    // The order and types of these columns must match the values streamed into each row, and the
    // names those fetched in controls().
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<bool>("bold");

    QTest::newRow("StaticText1") << "StaticText1" << QRect(317, 6, 406, 30) << "Logic game: Nolira."
                                 << 20 << true;
    QTest::newRow("edRules") << "edRules" << QRect(8, 51, 1025, 130) << QString() << 17 << false;
    QTest::newRow("edHelp") << "edHelp" << QRect(400, 200, 633, 176) << QString() << 17 << false;
    QTest::newRow("btShow") << "btShow" << QRect(939, 529, 94, 31) << "Show" << 17 << false;
    QTest::newRow("btDone") << "btDone" << QRect(820, 529, 94, 31) << "Done" << 17 << false;
    QTest::newRow("btClear") << "btClear" << QRect(939, 395, 94, 31) << "Clear" << 17 << false;
    QTest::newRow("btClearAll") << "btClearAll" << QRect(939, 480, 94, 31) << "Clear all" << 17
                                << false;
    for (int d = 0; d <= 5; ++d) {
        const QString name = QStringLiteral("bt%1").arg(d);
        QTest::newRow(qPrintable(name))
            << name << QRect(400 + 60 * d, 395, 31, 31) << QString::number(d) << 17 << false;
    }
    // The digits are row, then column: shGrid23 lies at x = 8 + 60 * 3 = 188 and y = 200 + 60 * 2
    // = 320. All 36 places are checked, including those a smaller puzzle does not use.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const QString shape = QStringLiteral("shGrid%1%2").arg(r).arg(c);
            const QString text = QStringLiteral("laGrid%1%2").arg(r).arg(c);
            QTest::newRow(qPrintable(shape))
                << shape << QRect(8 + 60 * c, 200 + 60 * r, 60, 60) << QString() << 17 << false;
            // The text is 40 high and starts 10 below the top of its 60 high shape, which centres
            // it: both have their middle at 230 in the first row.
            QTest::newRow(qPrintable(text))
                << text << QRect(8 + 60 * c, 210 + 60 * r, 60, 40) << QString() << 25 << true;
        }
    }
}

void WindowLayoutTest::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(int, fontPixels);
    QFETCH(bool, bold);
    WindowFixture f;
    QWidget* widget = f.child(name);
    // The expected places are in client coordinates, so they mean something only if the client is
    // the direct parent.
    QCOMPARE(widget->parentWidget(), f.client());
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->font().pixelSize(), fontPixels);
    QCOMPARE(widget->font().bold(), bold);
    // The cast gives null for other classes, so the caption column has no effect on the memos.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), caption);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // An empty caption leaves a label's text unchecked.
        if (!caption.isEmpty())
            QCOMPARE(label->text(), caption);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QVERIFY(!label->autoFillBackground()); // the shape shows through
    }
}

void WindowLayoutTest::textsOfTitleAndMemos() {
    WindowFixture f;
    const QStringList rules = {
        QStringLiteral("Nolira rules:"), QString(),
        QStringLiteral("1. In each grid fields, write numbers from 1 to N (N = number of total "
                       "rows/columns - 1)."),
        QStringLiteral("2. All numbers M in a row must be identical or 0. The number M must be "
                       "present exactly M times in the row."),
        QStringLiteral("3. A number in the last row indicates the sum of the numbers in the "
                       "corresponding colum.")};
    const QStringList help = {
        QStringLiteral("Nolira application help:"), QString(),
        QStringLiteral("Click the field, where you want to place a number, then click a number "
                       "button to write it into the selected field. Use the \"Clear\" button to "
                       "clear the selected field."),
        QString(),
        QStringLiteral("When you have written all your numbers, push the \"Done\" button to check "
                       "the solution.")};
    const std::pair<const char*, QStringList> memos[] = {{"edRules", rules}, {"edHelp", help}};
    for (const auto& [name, lines] : memos) {
        auto* memo = f.child<QPlainTextEdit>(QLatin1String(name));
        // Each list entry is one paragraph and an empty entry a blank line; lines wrapped on
        // screen add no newline to toPlainText().
        QCOMPARE(memo->toPlainText(), lines.join(QLatin1Char('\n')));
        QVERIFY(memo->isReadOnly());
        // With both scroll bars off, wrapping at the widget's width keeps long paragraphs from
        // running out of sight to the right.
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->focusPolicy(), Qt::NoFocus);
        QCOMPARE(memo->frameShape(), QFrame::Box);
        QCOMPARE(memo->lineWidth(), 1);
    }
}

// The class has Q_OBJECT inside a .cpp file, so moc's output must be included after it for the
// slots to be found and linked.
NOLIRA_TEST_MAIN(WindowLayoutTest)
#include "test_window_layout.moc"
