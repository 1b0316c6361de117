/*
 * Drives the game's main window with clicks, key presses, menu triggers and an assistive tool's
 * presses, then compares the widgets and the board with what the player should get. A test builds
 * its own window from a fixed seed, so puzzles repeat and no board is carried over. WindowFixture
 * puts a recording desktop in place of boxes and links; linksReachTheDesktop() and realBoxes()
 * build a bare MainWindow instead, to meet the real ones. Where an action must change nothing, a
 * snapshot of the board is taken before it and compared after it.
 */
#include "application.h"
#include "assistive.h"
#include "links.h"
#include "message_boxes.h"
#include "puzzle.h"
#include "puzzle_sizes.h"
#include "selection.h"
#include "time_limit.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

using namespace nolira;
using test::WindowFixture;

namespace {

// A separator becomes "-", so one list comparison covers the captions, their order and the place
// of the separators.
QStringList captions(const QList<QAction*>& actions) {
    QStringList list;
    for (QAction* a : actions)
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

// The address shown where a link could not be opened, in the box's words.
QString cannotOpen(const QString& address) {
    // The address has to stay the last line: realBoxes() takes everything after the last line
    // break as the text a player would copy.
    return QStringLiteral("The web page could not be opened. Perhaps no web browser is "
                          "installed.\r\n\r\nIts address, to copy into a browser:\r\n") +
           address;
}

} // namespace

// Takes the links the desktop is asked to open, in place of a browser.
class LinkCatcher : public QObject {
    Q_OBJECT
public Q_SLOTS:
    // Qt calls this by the name given to setUrlHandler(), so it has to remain a slot called "open"
    // that takes one QUrl.
    void open(const QUrl& url) { urls << url.toString(); }

public:
    QStringList urls;
};

// Qt Test finds the tests through the private slots. A slot whose name ends in _data fills the
// table for the slot of the same name without it, which then runs once for each row.
class WindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startUpShowsAFirstFourByFivePuzzle();
    void windowProperties();
    void controls_data();
    void controls();
    void textsOfTitleAndMemos();
    void tabVisitsTheButtonsInOrder_data();
    void tabVisitsTheButtonsInOrder();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void keysPressNoDisabledButton_data();
    void keysPressNoDisabledButton();
    void aShortGameThroughRealClicks();
    void clicksThatMustDoNothing_data();
    void clicksThatMustDoNothing();
    void everyFieldAnswersItsClick_data();
    void everyFieldAnswersItsClick();
    void newPuzzleDropsTheSelection();
    void sumRowTakesNoMark_data();
    void sumRowTakesNoMark();
    void checkPhases_data();
    void checkPhases();
    void noCommandWhileABoxIsOpen_data();
    void noCommandWhileABoxIsOpen();
    void realBoxes_data();
    void realBoxes();
    void menuTree();
    void menusOpenInTheGameFont();
    void sizeChoices_data();
    void sizeChoices();
    void aboutAndCopyright();
    void webLinks();
    void linksReachTheDesktop();
    void aLinkThatCannotOpenSaysSo_data();
    void aLinkThatCannotOpenSaysSo();
    void exitEndsTheEventLoop();
};

// Qt Test runs this once, by its name, before the first test, so the application is set up before
// any window is built.
void WindowTest::initTestCase() {
    setUpApplication();
}

void WindowTest::startUpShowsAFirstFourByFivePuzzle() {
    // The seed 11 is used again below, where the logic alone has to arrive at the same puzzle.
    WindowFixture f(11);
    // Seeded once, before the first draw: else every launch opens the same puzzle.
    using Call = test::SeededRandom::Call;
    // Checked first, because front() on an empty list is undefined.
    QVERIFY(!f.randomCalls.empty());
    QCOMPARE(f.randomCalls.front().kind, Call::Seed);
    // Counts the calls by their kind. A second seeding, at any point of the start, would fail
    // here.
    QCOMPARE(std::ranges::count(f.randomCalls, Call::Seed, &Call::kind), 1);
    QCOMPARE(f.board().size, 4);
    QCOMPARE(f.board().nextSize, 4);
    QCOMPARE(f.board().selection, test::kNoSelection);
    // Digit 5 has no use in a 4 x 5 puzzle, and Show waits for a failed check.
    QVERIFY(!f.child<QPushButton>(QStringLiteral("bt5"))->isEnabled());
    QVERIFY(!f.child<QPushButton>(QStringLiteral("btShow"))->isEnabled());
    QVERIFY(f.child<QPushButton>(QStringLiteral("bt4"))->isEnabled());
    QVERIFY(f.child<QAction>(QStringLiteral("mOptionsSize4"))->isChecked());
    // An empty string means that the widgets show what the board holds; otherwise it says what
    // differs.
    const QString wrong = f.widgetsDiffer();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The same seed makes the same first puzzle as the logic alone.
    test::SeededRandom random(11);
    // A board of default values, so this also shows that the logic by itself starts with the size
    // the window shows.
    Board alone;
    newPuzzle(alone, random);
    // Equal only if the window draws its random numbers in the same order as the logic, with none
    // taken for anything else before the puzzle is made.
    QCOMPARE(f.text(), test::textFromBoard(alone));
}

// The window's place, size, flags and font on a screen with room for it, then its behaviour when
// it is resized.
void WindowTest::windowProperties() {
    WindowFixture f;
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Nolira"));
    QCOMPARE(f.window.pos(), QPoint(314, 86));
    // The client area lies right below the menu bar, whole, with no scroll
    // bar: the screen is large enough.
    QWidget* client = f.client();
    QCOMPARE(client->size(), QSize(1040, 567));
    QCOMPARE(client->mapTo(&f.window, QPoint(0, 0)), QPoint(0, f.window.menuBar()->height()));
    // The menu bar adds its height to the client's: a bar of 25 pixels makes a window 592 high.
    QCOMPARE(f.window.size(), QSize(1040, 567 + f.window.menuBar()->height()));
    auto* scroll = f.child<QScrollArea>(QStringLiteral("clientScroll"));
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    // A scroll area that took the focus would be one more stop for the Tab key, which
    // tabVisitsTheButtonsInOrder() would then find between the buttons.
    QCOMPARE(scroll->focusPolicy(), Qt::NoFocus);
    const Qt::WindowFlags flags = f.window.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.window.font().pixelSize(), 17);

    // Resizing moves and stretches nothing; made smaller, the window scrolls
    // rather than cutting controls off.
    for (const QSize& size : {QSize(1200, 700), QSize(700, 400)}) {
        // The geometries below are relative to the client, not to the window, so they must hold
        // even when the client is scrolled.
        f.window.resize(size);
        QCOMPARE(f.child(QStringLiteral("btDone"))->geometry(), QRect(820, 529, 94, 31));
        QCOMPARE(f.child(QStringLiteral("shGrid55"))->geometry(), QRect(308, 500, 60, 60));
        QCOMPARE(client->size(), QSize(1040, 567));
        // The width can speak for both bars, because the two sizes are larger both ways (1200 x
        // 700) or smaller both ways (700 x 400). A size that is smaller one way only would need a
        // condition for each bar.
        const bool smaller = size.width() < 1040;
        // Retried, since the bars may come and go only once the resize has been handled by the
        // event loop.
        QTRY_COMPARE(scroll->horizontalScrollBar()->isVisible(), smaller);
        QTRY_COMPARE(scroll->verticalScrollBar()->isVisible(), smaller);
    }
}

// One row for each control, 85 in all: seven by hand, six digit buttons and two widgets for each
// of the 36 fields. The geometry is relative to the client area, below the menu bar. An empty
// caption means that controls() compares none.
void WindowTest::controls_data() {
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
    // A button every 60 pixels: bt3 is at 400 + 180 = 580. With a width of 31, that leaves 29
    // between neighbours.
    for (int d = 0; d <= 5; ++d) {
        const QString name = QStringLiteral("bt%1").arg(d);
        QTest::newRow(qPrintable(name))
            << name << QRect(400 + 60 * d, 395, 31, 31) << QString::number(d) << 17 << false;
    }
    // All 36 fields are listed, though a 4 x 5 puzzle hides the last row and column: a hidden
    // field keeps its place too.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const QString shape = QStringLiteral("shGrid%1%2").arg(r).arg(c);
            // The text is 40 high and starts 10 below the top of its 60 high shape, which leaves a
            // strip of 10 above and below it. In the last field the shape starts at y = 500 and
            // the text at 510. clicksThatMustDoNothing() aims at these strips.
            const QString text = QStringLiteral("laGrid%1%2").arg(r).arg(c);
            QTest::newRow(qPrintable(shape))
                << shape << QRect(8 + 60 * c, 200 + 60 * r, 60, 60) << QString() << 17 << false;
            QTest::newRow(qPrintable(text))
                << text << QRect(8 + 60 * c, 210 + 60 * r, 60, 40) << QString() << 25 << true;
        }
    }
}

// Each row gets a window of its own. Two casts pick out the checks that fit the kind of widget, so
// a row for a control that is neither a button nor a label stops at its parent, geometry and font.
void WindowTest::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(int, fontPixels);
    QFETCH(bool, bold);
    WindowFixture f;
    QWidget* widget = f.child(name);
    // Geometry is relative to the parent, so the numbers in the table mean what they say only if
    // the parent is the client area.
    QCOMPARE(widget->parentWidget(), f.client());
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->font().pixelSize(), fontPixels);
    QCOMPARE(widget->font().bold(), bold);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), caption);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // The text of a field depends on the puzzle drawn, so its row has no caption to compare.
        if (!caption.isEmpty())
            QCOMPARE(label->text(), caption);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        // A label that took the focus would add a stop to the Tab order.
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QVERIFY(!label->autoFillBackground()); // the shape shows through
    }
}

// The expected texts are written out in full, so a changed word in either memo has to be changed
// here as well.
void WindowTest::textsOfTitleAndMemos() {
    WindowFixture f;
    // An empty entry is a blank line: joined, the list begins with "Nolira rules:", two line
    // breaks and then the first rule.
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
        // Wrapping at the widget's width adds no line breaks to the plain text, so the comparison
        // does not depend on the font.
        QCOMPARE(memo->toPlainText(), lines.join(QLatin1Char('\n')));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Keeps the memos out of the Tab order, which is to hold nothing but buttons.
        QCOMPARE(memo->focusPolicy(), Qt::NoFocus);
        QCOMPARE(memo->frameShape(), QFrame::Box);
        QCOMPARE(memo->lineWidth(), 1);
    }
}

void WindowTest::tabVisitsTheButtonsInOrder_data() {
    // The order is a ring: after the last name Tab returns to the first. Disabled buttons are no
    // stops, so bt4 and bt5 are left out in 3 x 4 and bt5 in 4 x 5.
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("order"); // from Done, or the first enabled after it
    // After a check Done and Clear all are off; Show, on after a failed one,
    // is no stop.
    QTest::newRow("3 x 4, playing") << 3 << "playing"
                                    << "btDone bt1 bt2 bt3 btClear btClearAll bt0";
    QTest::newRow("3 x 4, solved") << 3 << "solved"
                                   << "bt1 bt2 bt3 btClear bt0";
    QTest::newRow("3 x 4, failed") << 3 << "failed"
                                   << "bt1 bt2 bt3 btClear bt0";
    QTest::newRow("4 x 5, playing") << 4 << "playing"
                                    << "btDone bt1 bt2 bt3 bt4 btClear btClearAll bt0";
    QTest::newRow("4 x 5, solved") << 4 << "solved"
                                   << "bt1 bt2 bt3 bt4 btClear bt0";
    QTest::newRow("4 x 5, failed") << 4 << "failed"
                                   << "bt1 bt2 bt3 bt4 btClear bt0";
    QTest::newRow("5 x 6, playing") << 5 << "playing"
                                    << "btDone bt1 bt2 bt3 bt4 bt5 btClear btClearAll bt0";
    QTest::newRow("5 x 6, solved") << 5 << "solved"
                                   << "bt1 bt2 bt3 bt4 bt5 btClear bt0";
    QTest::newRow("5 x 6, failed") << 5 << "failed"
                                   << "bt1 bt2 bt3 bt4 bt5 btClear bt0";
}

// Brings the game to the phase of the row, walks the ring of buttons once each way, then types
// digits to see that they write nothing.
void WindowTest::tabVisitsTheButtonsInOrder() {
    QFETCH(int, size);
    QFETCH(QString, phase);
    QFETCH(QString, order);
    WindowFixture f(23);
    f.window.activateWindow();
    // Only an active window has a focus widget; without the wait, focusWidget() below could be
    // null.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(QApplication::focusWidget(), f.child(QStringLiteral("btDone")));
    f.newPuzzle(size);
    // Without the solution played in, the fields that are not hints stay empty, and Done gives the
    // failed phase.
    if (phase == QStringLiteral("solved"))
        f.playSolution();
    if (phase != QStringLiteral("playing"))
        f.press(QStringLiteral("btDone"));
    QCOMPARE(f.child<QPushButton>(QStringLiteral("btShow"))->isEnabled(),
             phase == QStringLiteral("failed"));
    // Show can take the focus by a click but not by Tab, which is why it is missing from the rows
    // where it is enabled.
    QCOMPARE(f.child(QStringLiteral("btShow"))->focusPolicy(), Qt::ClickFocus);

    const QStringList expected = order.split(QLatin1Char(' '));
    // Set by hand, as Done loses the focus when the check disables it.
    f.child(expected.first())->setFocus();
    QStringList forward, backward;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Noted after the key, so the start comes last. From bt1 in a solved 3 x 4 the list reads
        // bt2, bt3, btClear, bt0, bt1.
        forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, expected.mid(1) << expected.first());
    for (int i = 0; i < expected.size(); ++i) {
        // Noted before the key and put in front, so walking backwards builds the same list as
        // walking forwards: bt1 goes in first and ends up last, and bt0, the next stop, goes in
        // before it.
        backward.prepend(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    }
    QCOMPARE(backward, expected.mid(1) << expected.first());

    // Digits typed go nowhere: only the buttons write (see the key table).
    const int col = f.openColumn(0);
    f.clickField(0, col);
    // Read after the click, because in the solved phase the field already holds a digit.
    const std::string text = f.board().fields[0][col].text;
    f.child(QStringLiteral("bt3"))->setFocus();
    for (Qt::Key key : {Qt::Key_7, Qt::Key_3, Qt::Key_0})
        QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(f.board().fields[0][col].text, text);
    // A write turns the field lime. The colour therefore gives away even a press that wrote the
    // digit the field had before.
    QCOMPARE(f.board().fields[0][col].colour, Colour::Red);
}

// Three keys on nine buttons, 27 rows. Show is not among them, as it is disabled while a puzzle is
// being played.
void WindowTest::keysPressTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The Enter key of the number pad arrives with the keypad modifier, unlike Return, so it needs
    // a modifier of its own in the table.
    const std::tuple<const char*, int, int> keys[] = {{"space", Qt::Key_Space, Qt::NoModifier},
                                                      {"Return", Qt::Key_Return, Qt::NoModifier},
                                                      {"Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    const char* buttons[] = {"btDone", "bt0", "bt1",     "bt2",       "bt3",
                             "bt4",    "bt5", "btClear", "btClearAll"};
    for (const auto& [keyName, key, modifiers] : keys)
        for (const char* button : buttons)
            QTest::newRow(qPrintable(
                QStringLiteral("%1 on %2").arg(QLatin1String(keyName), QLatin1String(button))))
                << QString::fromLatin1(button) << key << modifiers;
}

// The keyboard reaches the game only through the focused button, and any of
// the three keys presses it. A 5 x 6 puzzle, so that every button is enabled;
// the selected field is no hint, so every press leaves a mark.
void WindowTest::keysPressTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowFixture f(17);
    f.newPuzzle(5);
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    const int col = f.openColumn(2);
    // A reference into the board, so the checks at the end read the field as it is after the key.
    const Field& field = f.board().fields[2][col];
    f.clickField(2, col);
    // True for btClear and btClearAll alike.
    const bool clears = button.startsWith(QStringLiteral("btClear"));
    // Clearing an empty field would look the same as doing nothing, so a digit goes in first.
    if (clears)
        f.press(QStringLiteral("bt4")); // something to clear
    QWidget* target = f.child(button);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    // One key press is the only input between the preparation and the checks, so what they find
    // comes from it.
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    if (button == QStringLiteral("btDone")) {
        QCOMPARE(int(f.desktop.messages.size()), 1);
        // The places stand for Done, Show, Clear all, 4 and 5. Here Clear all is off as well, and
        // both digits are on because the puzzle is 5 x 6.
        QCOMPARE(f.buttonsShown(), QStringLiteral("01011")); // failed: Show on, Done off
    } else if (clears) {
        QCOMPARE(field.text, std::string());
        QCOMPARE(field.colour, Colour::White);
        // Clear empties the field but keeps it selected, ready for another digit; Clear all drops
        // the selection too.
        QCOMPARE(f.board().selection,
                 button == QStringLiteral("btClear") ? test::selected(2, col) : test::kNoSelection);
    } else {
        // The digit is what follows "bt" in the name: "bt4" has to write "4".
        QCOMPARE(QString::fromStdString(field.text), button.mid(2));
        QCOMPARE(field.colour, Colour::Lime);
    }
}

// Two reasons for a button to be off: the size of the puzzle (5) and the phase of the game (Done).
void WindowTest::keysPressNoDisabledButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("Return on 5, disabled in 4 x 5") << "bt5" << int(Qt::Key_Return);
    QTest::newRow("space on 5, disabled in 4 x 5") << "bt5" << int(Qt::Key_Space);
    QTest::newRow("Return on Done, disabled after the check") << "btDone" << int(Qt::Key_Return);
    QTest::newRow("space on Done, disabled after the check") << "btDone" << int(Qt::Key_Space);
}

void WindowTest::keysPressNoDisabledButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    WindowFixture f(17);
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.press(QStringLiteral("btDone")); // the check: Done is off from now on
    // Selected after the check, since the check drops the selection. Without a selected field a
    // press of 5 would have nowhere to write, and the test would pass whether or not the button
    // took the key.
    f.clickField(0, f.openColumn(0));
    const std::string before = test::snapshotOf(f.board());
    QWidget* target = f.child(button);
    QVERIFY(!target->isEnabled());
    // A disabled widget does not get the focus; the next line makes sure of it.
    target->setFocus();
    QVERIFY(QApplication::focusWidget() != target);

    // Sent straight to the button, past the focus, so that the button itself has to ignore it.
    QTest::keyClick(target, Qt::Key(key));

    QCOMPARE(test::snapshotOf(f.board()), before);
    // The one message is the verdict of the check made above; a second would mean that Done had
    // answered again.
    QCOMPARE(int(f.desktop.messages.size()), 1);
}

// Follows two fields of one row through marking, writing, replacing, clearing and deselecting,
// with the colour checked along the way: red for a mark, lime for an entry, white for an empty
// field.
void WindowTest::aShortGameThroughRealClicks() {
    WindowFixture f(5);
    // Find two fields that are not hints in row 0.
    std::vector<int> open;
    // The first puzzle is 4 x 5, so row 0 has the columns 0 to 4. White also tells that the field
    // is empty, as a hint is yellow.
    for (int c = 0; c <= 4; ++c)
        if (f.board().fields[0][c].colour == Colour::White)
            open.push_back(c);
    // Depends on the puzzle that seed 5 gives; another seed could leave fewer open fields in the
    // row.
    QVERIFY(open.size() >= 2);
    const int a = open[0], b = open[1];
    // References, so each check below reads the field as the last click or press has left it.
    const Field& fa = f.board().fields[0][a];
    const Field& fb = f.board().fields[0][b];

    f.clickField(0, a); // mark
    QCOMPARE(fa.colour, Colour::Red);
    f.press(QStringLiteral("bt2")); // write
    QCOMPARE(fa.text, std::string("2"));
    QCOMPARE(fa.colour, Colour::Lime);
    f.press(QStringLiteral("bt4")); // replace
    QCOMPARE(fa.text, std::string("4"));
    f.clickField(0, b); // move the mark: a keeps its digit, turns lime
    QCOMPARE(fa.colour, Colour::Lime);
    QCOMPARE(fb.colour, Colour::Red);
    // The digit gives Clear something to remove.
    f.press(QStringLiteral("bt0"));
    f.press(QStringLiteral("btClear")); // clear
    QCOMPARE(fb.text, std::string());
    QCOMPARE(fb.colour, Colour::White);
    // Clear has kept the selection, so this writes into the same field without another click.
    f.press(QStringLiteral("bt1"));
    // Two clicks are needed from here: the first turns the entry back into a mark and keeps it
    // selected, the second lets it go.
    f.clickField(0, b); // lime and selected: red again
    QCOMPARE(fb.colour, Colour::Red);
    f.clickField(0, b); // deselect
    QCOMPARE(fb.colour, Colour::Lime);
    QCOMPARE(f.board().selection, test::kNoSelection);
    // Makes a selection in another row, if that field is no hint, just before Clear all has to
    // leave none.
    f.clickField(1, 0);
    f.press(QStringLiteral("btClearAll"));
    QCOMPARE(fa.text, std::string());
    QCOMPARE(fb.text, std::string());
    QCOMPARE(f.board().selection, test::kNoSelection);
    const QString wrong = f.widgetsDiffer();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void WindowTest::clicksThatMustDoNothing_data() {
    // Where the button goes down and where it comes up: a control's name, or
    // "field R" / "square R" for the text or the shape of row R's first field
    // that is not a hint; at `at` inside it, or its middle for (-1, -1).
    QTest::addColumn<QString>("press");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QPoint>("releaseAt");
    const QPoint middle(-1, -1);

    // The text of a field begins 10 pixels down, so y = 4 lies on the shape above it and y = 55 on
    // the shape below it.
    QTest::newRow("the top strip of a field: the shape's")
        << "square 1" << QPoint(30, 4) << "square 1" << QPoint(30, 4);
    QTest::newRow("the bottom strip of a field")
        << "square 1" << QPoint(30, 55) << "square 1" << QPoint(30, 55);
    QTest::newRow("a field hidden in 4 x 5") << "shGrid05" << middle << "shGrid05" << middle;
    QTest::newRow("number 5, disabled in 4 x 5") << "bt5" << middle << "bt5" << middle;
    QTest::newRow("down on a field, up on another") << "field 1" << middle << "field 2" << middle;
    // The grid ends at x = 8 + 6 * 60 = 368 and the help text begins at 400, so x = 384 falls in
    // the gap between them.
    QTest::newRow("down on a field, up off the grid")
        << "field 1" << middle << "client" << QPoint(384, 300);
    QTest::newRow("down on a field, up on a button") << "field 1" << middle << "bt1" << middle;
    QTest::newRow("down on a button, up on a field") << "bt1" << middle << "field 1" << middle;
}

// With a field selected, so that a stray press of a number button would
// write into it.
void WindowTest::clicksThatMustDoNothing() {
    QFETCH(QString, press);
    QFETCH(QPoint, pressAt);
    QFETCH(QString, release);
    QFETCH(QPoint, releaseAt);
    WindowFixture f(5);
    // Turns a place from the table into a point of the window. "field 1" becomes laGrid1 and
    // "square 1" shGrid1, each followed by the open column of that row; a single word is taken as
    // the name of a widget.
    auto point = [&](const QString& where, QPoint at) {
        const QStringList words = where.split(QLatin1Char(' '));
        QWidget* widget = nullptr;
        if (words.size() == 2) {
            const int row = words[1].toInt();
            const QString prefix = words[0] == QStringLiteral("field") ? QStringLiteral("laGrid")
                                                                       : QStringLiteral("shGrid");
            widget = f.child(prefix + QStringLiteral("%1%2").arg(row).arg(f.openColumn(row)));
        } else {
            widget = f.child(where);
        }
        // (-1, -1) lies outside any widget, so it is free to stand for the middle.
        return widget->mapTo(&f.window, at == QPoint(-1, -1) ? widget->rect().center() : at);
    };
    // In row 0, while the rows of the table use the fields of rows 1 and 2, so a click that did
    // count would move the selection and show in the snapshot.
    f.clickField(0, f.openColumn(0));
    const std::string before = test::snapshotOf(f.board());

    // The events go to the window, not to a widget, so Qt itself finds out which widget is under
    // the pointer, as it does for a real mouse.
    QTest::mousePress(f.window.windowHandle(), Qt::LeftButton, {}, point(press, pressAt));
    QTest::mouseMove(f.window.windowHandle(), point(release, releaseAt));
    QTest::mouseRelease(f.window.windowHandle(), Qt::LeftButton, {}, point(release, releaseAt));

    QCOMPARE(test::snapshotOf(f.board()), before);
}

// One row for each row of each size, the sum row included: 4 + 5 + 6 = 15.
void WindowTest::everyFieldAnswersItsClick_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("row");
    for (int size = kMinSize; size <= kMaxSize; ++size) {
        for (int row = 0; row <= size; ++row) {
            const QString name =
                row < size ? QStringLiteral("%1, row %2") : QStringLiteral("%1, sum row %2");
            QTest::newRow(qPrintable(name.arg(test::sizeName(size)).arg(row))) << size << row;
        }
    }
}

// Clicked through the window, as a player does: a puzzle-row field that is
// not a hint turns red and becomes the selection; a hint and a sum stay.
void WindowTest::everyFieldAnswersItsClick() {
    QFETCH(int, size);
    QFETCH(int, row);
    WindowFixture f(31);
    f.newPuzzle(size);
    // One window serves the whole row, so after the first mark each click also has to move the
    // selection away from an earlier column.
    for (int col = 0; col <= size; ++col) {
        // Taken anew for each column, because a mark made in the column before has changed the
        // board.
        const std::string before = test::snapshotOf(f.board());
        // Yellow is a hint. The sum row is ruled out by its number, whatever colour its fields
        // have.
        const bool marks = row < size && f.board().fields[row][col].colour != Colour::Yellow;
        f.clickField(row, col);
        const QByteArray where = QStringLiteral("column %1").arg(col).toLatin1();
        if (marks) {
            QVERIFY2(f.board().fields[row][col].colour == Colour::Red, where);
            QVERIFY2(f.board().selection == test::selected(row, col), where);
        } else {
            QVERIFY2(test::snapshotOf(f.board()) == before, where);
        }
    }
}

// A selection carried over into the new puzzle would let a digit land in a field the player has
// not chosen there, perhaps a hint.
void WindowTest::newPuzzleDropsTheSelection() {
    WindowFixture f(8);
    const int col = f.openColumn(0);
    f.clickField(0, col);
    f.child<QAction>(QStringLiteral("mPuzzleNew"))->trigger();
    // Taken after the new puzzle is made: from here on nothing may change.
    const std::string fresh = test::snapshotOf(f.board());
    QCOMPARE(f.board().selection, test::kNoSelection);
    // Digits 0 to 4 are the ones enabled in 4 x 5, so each of these presses reaches the game and
    // has to be ignored there.
    for (int d = 0; d <= 4; ++d)
        f.press(QStringLiteral("bt%1").arg(d));
    f.press(QStringLiteral("btClear"));
    QCOMPARE(test::snapshotOf(f.board()), fresh);
}

void WindowTest::sumRowTakesNoMark_data() {
    test::addSizeRows();
}

// Neither a shown nor a hidden sum takes a mark, so the buttons never write
// into the sum row: in 3 x 4 and 4 x 5 it lies among the rows whose fields
// answer clicks.
void WindowTest::sumRowTakesNoMark() {
    QFETCH(int, size);
    WindowFixture f(9);
    f.newPuzzle(size);
    const std::string before = test::snapshotOf(f.board());
    for (int c = 0; c <= size; ++c) {
        // Row number `size` is the sum row, as the rows of the puzzle are counted from 0. No field
        // has been selected before, so a digit could only land in the sum just clicked.
        f.clickField(size, c);
        f.press(QStringLiteral("bt1"));
        f.press(QStringLiteral("btClear"));
    }
    QCOMPARE(test::snapshotOf(f.board()), before);
}

// The third row has the message of a failed check because Show is enabled by nothing else: the
// solution can be shown only after the verdict.
void WindowTest::checkPhases_data() {
    QTest::addColumn<bool>("play");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("message");
    QTest::newRow("solved") << true << false << "You have successfully solved this Nolira puzzle!";
    QTest::newRow("failed") << false << false
                            << "Sorry. Your numbers are no valid solution of this Nolira puzzle !";
    QTest::newRow("solution shown")
        << false << true << "Sorry. Your numbers are no valid solution of this Nolira puzzle !";
}

// Follows one check from the press of Done, through the open box, to the next puzzle.
void WindowTest::checkPhases() {
    QFETCH(bool, play);
    QFETCH(bool, show);
    QFETCH(QString, message);
    WindowFixture f(21);
    if (play)
        f.playSolution();
    const int col = f.openColumn(1);
    // The check has to find a selection, or its being gone afterwards would prove nothing.
    f.clickField(1, col);
    const Colour marked = f.board().fields[1][col].colour;

    // The box stays open until closeBox(), so the window can be looked at in between.
    f.desktop.keepOpen = true;
    f.press(QStringLiteral("btDone"));

    QCOMPARE(int(f.desktop.messages.size()), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Nolira"));
    QCOMPARE(f.desktop.messages[0].text, message);
    // While the box is open the window shows the buttons as they were: Done,
    // Clear all and 4 on, Show and 5 off. The selection is already gone.
    QVERIFY(f.desktop.boxOpen());
    // The board has its verdict by now, but the buttons follow only once the box is closed.
    QCOMPARE(f.buttonsShown(), QStringLiteral("10110"));
    QCOMPARE(f.board().selection, test::kNoSelection);
    f.desktop.closeBox();
    // After a solved game 4 is the one button of the five still on; after a failed one Show is on
    // too.
    QCOMPARE(f.buttonsShown(), play ? QStringLiteral("00010") : QStringLiteral("01010"));
    QCOMPARE(f.board().selection, test::kNoSelection);
    // The field stays red though it is no longer selected, so the colour alone does not tell where
    // a digit would go.
    QCOMPARE(f.board().fields[1][col].colour, marked); // not recoloured
    // The same five commands as in buttonsShown(), read from the board instead of the widgets.
    QCOMPARE(f.board().enabled(), (Commands{false, !play, false, true, false}));

    if (show) {
        f.press(QStringLiteral("btShow"));
        // Showing the solution turns Show itself off, so it cannot be asked for twice in one
        // puzzle.
        QCOMPARE(f.board().enabled(), (Commands{false, false, false, true, false}));
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c <= 4; ++c)
                QCOMPARE(f.board().fields[r][c].text, std::to_string(f.board().solution[r][c]));
    }
    f.press(QStringLiteral("btDone")); // disabled: no second verdict
    QCOMPARE(int(f.desktop.messages.size()), 1);
    const QString wrong = f.widgetsDiffer();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // A new puzzle starts in the playing phase, whichever way the last one ended.
    f.child<QAction>(QStringLiteral("mPuzzleNew"))->trigger();
    QCOMPARE(f.board().enabled(), (Commands{true, false, true, true, false}));
}

void WindowTest::noCommandWhileABoxIsOpen_data() {
    QTest::addColumn<QString>("box"); // the command that opens it
    QTest::newRow("the verdict") << "btDone";
    QTest::newRow("About") << "mHelpAbout";
    QTest::newRow("Source and copyright") << "mHelpCopyright";
    QTest::newRow("a link that cannot open") << "mHelpWebsite";
}

// While a box is open the window takes no input. Its modality keeps the mouse
// and the keys away; the window itself refuses every command that comes
// another way, as an assistive tool's press does: each menu item, each
// button, a field. Once the box is closed, they work again.
void WindowTest::noCommandWhileABoxIsOpen() {
    QFETCH(QString, box);
    WindowFixture f(31);
    // Links fail from here on, so that the link row gets a box as well.
    f.desktop.opens = false;
    // In the three rows that start from the menu this field stays selected, so a digit that got
    // through would write into it. The check in the first row drops the selection.
    f.clickField(0, f.openColumn(0));
    f.desktop.keepOpen = true;
    if (box.startsWith(QStringLiteral("bt")))
        f.press(box);
    else
        f.child<QAction>(box)->trigger();
    QVERIFY(f.desktop.boxOpen());
    const std::string before = test::snapshotOf(f.board());
    // Counted after the box has opened, as the link row has asked for one address already.
    const std::size_t urls = f.desktop.urls.size();

    // Triggers New, Exit, the sizes and the Help items in turn. Separators and the entries that
    // only open a menu have no command to refuse.
    for (QAction* action : f.window.findChildren<QAction*>())
        if (!action->isSeparator() && action->menu() == nullptr)
            action->trigger();
    for (QPushButton* button : f.client()->findChildren<QPushButton*>())
        if (button->isEnabled())
            test::press(button);
    // Another row than the first click, so a click that got through would move the selection.
    f.clickField(1, f.openColumn(1));

    QCOMPARE(QString::fromStdString(test::snapshotOf(f.board())), QString::fromStdString(before));
    // The one message is the open box; neither Done nor a Help item may add another.
    QCOMPARE(int(f.desktop.messages.size()), 1);
    QCOMPARE(f.desktop.urls.size(), urls);
    QVERIFY(f.window.isVisible()); // not even Exit
    // Qt flips the tick of a checkable item before it reports the trigger, so refusing the command
    // is not enough: the window also has to put the ticks back to the size 4.
    for (int size = 3; size <= 5; ++size)
        QCOMPARE(f.child<QAction>(QStringLiteral("mOptionsSize%1").arg(size))->isChecked(),
                 size == 4);

    f.desktop.closeBox();
    // The same click that was refused before now has to count, which shows that the refusal ended
    // with the box.
    f.clickField(1, f.openColumn(1));
    QCOMPARE(f.board().selection, test::selected(1, f.openColumn(1)));
    f.child<QAction>(QStringLiteral("mHelpAbout"))->trigger();
    QCOMPARE(int(f.desktop.messages.size()), 2);
}

void WindowTest::menuTree() {
    WindowFixture f;
    QMenuBar* bar = f.window.menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("mMenu"));
    QCOMPARE(
        captions(bar->actions()),
        (QStringList{QStringLiteral("Puzzle"), QStringLiteral("Options"), QStringLiteral("Help")}));
    // Menus are looked up by type as well as by name, since the entry that opens a menu is an
    // action of the same name.
    auto menu = [&](const char* name) { return f.child<QMenu>(QLatin1String(name)); };
    QCOMPARE(captions(menu("mPuzzle")->actions()),
             (QStringList{QStringLiteral("New"), QStringLiteral("Exit")}));
    QCOMPARE(captions(menu("mOptions")->actions()), QStringList{QStringLiteral("Puzzle size")});
    QCOMPARE(
        captions(menu("mOptionsSize")->actions()),
        (QStringList{QStringLiteral("3 x 4"), QStringLiteral("4 x 5"), QStringLiteral("5 x 6")}));
    QCOMPARE(captions(menu("mHelp")->actions()),
             (QStringList{QStringLiteral("Source and copyright"),
                          QStringLiteral("\"Devuro rar Uduzore\" website"),
                          QStringLiteral("Nolira site of Quendrel"), QStringLiteral("-"),
                          QStringLiteral("About")}));

    const QStringList names = {QStringLiteral("mPuzzle"),       QStringLiteral("mPuzzleNew"),
                               QStringLiteral("mPuzzleExit"),   QStringLiteral("mOptions"),
                               QStringLiteral("mOptionsSize"),  QStringLiteral("mOptionsSize3"),
                               QStringLiteral("mOptionsSize4"), QStringLiteral("mOptionsSize5"),
                               QStringLiteral("mHelp"),         QStringLiteral("mHelpCopyright"),
                               QStringLiteral("mHelpWebsite"),  QStringLiteral("mHelpWebsite2"),
                               QStringLiteral("MenuItem1"),     QStringLiteral("mHelpAbout")};
    // The whole menu, entries that open a menu and the separator included, so the rules below hold
    // for each of them.
    for (const QString& name : names) {
        auto* action = f.child<QAction>(name);
        QVERIFY2(action->isEnabled() && action->isVisible(), qPrintable(name));
        // With no shortcut and no "&" in the text, no key reaches a menu command from the board.
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(name));
        QVERIFY2(!action->text().contains(QLatin1Char('&')), qPrintable(name));
        // "mOptionsSize" has 12 letters and the digit makes 13, which leaves out the menu that
        // holds the three sizes.
        const bool size = name.startsWith(QStringLiteral("mOptionsSize")) && name.size() == 13;
        QCOMPARE(action->isCheckable(), size);
        QCOMPARE(action->isChecked(), name == QStringLiteral("mOptionsSize4"));
        // No group keeps the ticks exclusive, so the window has to do it; sizeChoices() checks
        // that it does.
        QCOMPARE(action->actionGroup(), nullptr);
    }
    QVERIFY(f.child<QAction>(QStringLiteral("MenuItem1"))->isSeparator());
}

// Menus open as windows of their own: the game font must reach them through
// the application, not the main window.
void WindowTest::menusOpenInTheGameFont() {
    WindowFixture f;
    for (const char* name : {"mPuzzle", "mOptions", "mOptionsSize", "mHelp"}) {
        auto* menu = f.child<QMenu>(QLatin1String(name));
        // popup() returns at once, unlike exec(), so the test can look at the menu while it is
        // open.
        menu->popup(f.window.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY2(menu->isWindow(), name);
        QCOMPARE(menu->font().pixelSize(), 17);
        menu->close();
    }
}

// The choices are made one after the other in the same game, which starts in 4 x 5. Repeats are
// there because choosing the ticked size again must not take its tick away.
void WindowTest::sizeChoices_data() {
    QTest::addColumn<QList<int>>("choices");
    QTest::newRow("5") << QList<int>{5};
    QTest::newRow("3") << QList<int>{3};
    QTest::newRow("4 again: nothing to see") << QList<int>{4};
    QTest::newRow("5 then 5") << QList<int>{5, 5};
    QTest::newRow("3 5 4 3") << QList<int>{3, 5, 4, 3};
    QTest::newRow("5 3 5") << QList<int>{5, 3, 5};
}

void WindowTest::sizeChoices() {
    QFETCH(QList<int>, choices);
    WindowFixture f(13);
    const int col = f.openColumn(0);
    // Leaves a mark in the running puzzle, which has to outlast every choice of size.
    f.clickField(0, col);
    std::string before = test::snapshotOf(f.board());
    for (int choice : choices) {
        f.child<QAction>(QStringLiteral("mOptionsSize%1").arg(choice))->trigger();
        // Exactly one tick, on the latest choice: after 5 and 5 again, size 5 is still ticked and
        // the other two are not.
        for (int size = 3; size <= 5; ++size)
            QCOMPARE(f.child<QAction>(QStringLiteral("mOptionsSize%1").arg(size))->isChecked(),
                     size == choice);
        // Only the next size changed.
        before.replace(before.find(" | next ") + 8, 1, std::to_string(choice));
        QCOMPARE(test::snapshotOf(f.board()), before);
    }
    // Holds even when 5 has been chosen: the buttons belong to the puzzle on the board, not to the
    // next one.
    QVERIFY(!f.child<QPushButton>(QStringLiteral("bt5"))->isEnabled());
    f.press(QStringLiteral("bt3")); // still the 4 x 5 puzzle's selection
    QCOMPARE(f.board().fields[0][col].text, std::string("3"));

    f.child<QAction>(QStringLiteral("mPuzzleNew"))->trigger();
    // Only the last choice matters; the sizes chosen before it leave no trace in the new puzzle.
    const int size = choices.last();
    QCOMPARE(f.board().size, size);
    QCOMPARE(f.child<QPushButton>(QStringLiteral("bt5"))->isEnabled(), size == 5);
    QCOMPARE(f.child<QPushButton>(QStringLiteral("bt4"))->isEnabled(), size >= 4);
    const QString wrong = f.widgetsDiffer();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Opens both boxes in the middle of a game and compares the board before looking at their words.
void WindowTest::aboutAndCopyright() {
    WindowFixture f;
    f.clickField(1, 1);
    f.clickField(2, 2);
    const std::string before = test::snapshotOf(f.board());
    f.child<QAction>(QStringLiteral("mHelpAbout"))->trigger();
    f.child<QAction>(QStringLiteral("mHelpCopyright"))->trigger();
    QCOMPARE(test::snapshotOf(f.board()), before);
    // The messages are kept in the order they were shown, About first.
    QCOMPARE(int(f.desktop.messages.size()), 2);

    const auto& about = f.desktop.messages[0];
    // Text is offered for copying only where a link could not be opened.
    QVERIFY(!about.copyable);
    QCOMPARE(about.title, QStringLiteral("About \"Nolira\""));
    QCOMPARE(
        about.text,
        QStringLiteral("Logic game: Nolira.\r\nFill the grid fields with numbers from 1 to N or "
                       "0, according to the Nolira game rules.\r\n\r\nVersion 1.0, September "
                       "2020.\r\nSee also: Source and copyright."));

    const auto& copyright = f.desktop.messages[1];
    QVERIFY(!copyright.copyable);
    QCOMPARE(copyright.title, QStringLiteral("Source and copyright"));
    // The two addresses come from the same constants as the links, so the expected text follows
    // when other addresses are configured.
    QCOMPARE(
        copyright.text,
        QStringLiteral("The Nolira puzzle was invented by Quendrel and first published in the "
                       "puzzle magazine \"Grübelpost\", March 2019. More Nolira puzzles are "
                       "found on the \"Devuro rar Uduzore\" website (%1) and on Quendrel's "
                       "page (%2). This program is free software under the MIT licence and "
                       "uses the Qt toolkit under the GNU LGPL version 3.")
            .arg(QString::fromUtf8(links::kWebsiteHome), QString::fromUtf8(links::kInventorPage)));
}

void WindowTest::webLinks() {
    WindowFixture f;
    f.clickField(1, 2);
    const std::string before = test::snapshotOf(f.board());
    f.child<QAction>(QStringLiteral("mHelpWebsite"))->trigger();
    f.child<QAction>(QStringLiteral("mHelpWebsite2"))->trigger();
    // One address for each item, in the order of the triggers.
    QCOMPARE(int(f.desktop.urls.size()), 2);
    // A packager may configure other addresses; these are the ones built in.
    QCOMPARE(f.desktop.urls[0], QUrl(QString::fromUtf8(links::kWebsitePuzzles)));
    QCOMPARE(f.desktop.urls[1], QUrl(QString::fromUtf8(links::kInventorPage)));
    QCOMPARE(f.desktop.urls[0].scheme(), QStringLiteral("https"));
    QVERIFY(f.desktop.urls[0].path().endsWith(QStringLiteral("/Raetsel/")));
    QCOMPARE(f.desktop.urls[1].scheme(), QStringLiteral("http"));
    QVERIFY(f.desktop.urls[1].path().endsWith(QStringLiteral("/nolira")));
    // A link that opens is answered with no box; aLinkThatCannotOpenSaysSo() covers the other
    // case.
    QVERIFY(f.desktop.messages.empty());
    QCOMPARE(test::snapshotOf(f.board()), before);
}

// The real desktop, with handlers of the test's own in place of a browser:
// each Help item hands over exactly its configured address, and once.
void WindowTest::linksReachTheDesktop() {
    // Declared before the guard, and so destroyed after it: Qt has let go of the handlers by the
    // time the catcher is gone.
    LinkCatcher catcher;
    // Both schemes, as one of the two built-in addresses is http and the other https.
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    // Runs on every way out, including the early return of a failed comparison, so later tests do
    // not find these handlers still in place. realBoxes() relies on that: its link must not open.
    const auto unset = qScopeGuard([] {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    });
    // A window without the fixture, so its links go through QDesktopServices.
    MainWindow window(std::make_unique<test::SeededRandom>(2));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const test::NoBoxLeftOpen noBoxLeft;

    window.findChild<QAction*>(QStringLiteral("mHelpWebsite"))->trigger();
    window.findChild<QAction*>(QStringLiteral("mHelpWebsite2"))->trigger();

    // The whole list is compared, so an address handed over twice would fail as well.
    QCOMPARE(catcher.urls, (QStringList{QString::fromUtf8(links::kWebsitePuzzles),
                                        QString::fromUtf8(links::kInventorPage)}));
    // A box opens before the command returns: none did, as both opened.
    QCOMPARE(test::openBox(), nullptr);
}

// Both links, so that neither can lose its box or show the address of the other.
void WindowTest::aLinkThatCannotOpenSaysSo_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("address");
    QTest::newRow("the puzzle website")
        << "mHelpWebsite" << QString::fromUtf8(links::kWebsitePuzzles);
    QTest::newRow("the inventor's page")
        << "mHelpWebsite2" << QString::fromUtf8(links::kInventorPage);
}

// Where the desktop cannot open a link, the player is told, and gets the
// address to copy; the game goes on as it was.
void WindowTest::aLinkThatCannotOpenSaysSo() {
    QFETCH(QString, item);
    QFETCH(QString, address);
    WindowFixture f;
    // The desktop still records the address it is asked for, but reports that it could not open
    // it.
    f.desktop.opens = false;
    f.clickField(1, f.openColumn(1));
    const std::string before = test::snapshotOf(f.board());

    f.child<QAction>(item)->trigger();

    // Asked once: a failure is reported to the player, not tried again.
    QCOMPARE(int(f.desktop.urls.size()), 1);
    QCOMPARE(f.desktop.urls[0].toString(), address);
    QCOMPARE(int(f.desktop.messages.size()), 1);
    QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Nolira"));
    QCOMPARE(f.desktop.messages[0].text, cannotOpen(address));
    // The one kind of box whose text can be copied, as the player needs the address elsewhere.
    QVERIFY(f.desktop.messages[0].copyable);
    QCOMPARE(test::snapshotOf(f.board()), before);
}

void WindowTest::realBoxes_data() {
    // Two words: the way the command is given (click, key, press or menu), then the name of the
    // button or menu item.
    QTest::addColumn<QString>("start"); // how the player gives the command, and which
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines"); // as the box shows them
    QTest::addColumn<bool>("copyable");
    QTest::addColumn<bool>("showAfterwards"); // whether Show is on once it is closed

    const QString verdict =
        QStringLiteral("Sorry. Your numbers are no valid solution of this Nolira puzzle !");
    const QString about = QStringLiteral(
        "Logic game: Nolira.\r\nFill the grid fields with numbers from 1 to N or 0, according "
        "to the Nolira game rules.\r\n\r\nVersion 1.0, September 2020.\r\nSee also: Source and "
        "copyright.");
    // Qt wraps a paragraph at about half the screen's width.
    QTest::newRow("the verdict, by a click: the buttons change once it is closed")
        << "click btDone"
        << "Nolira" << verdict << 2 << false << true;
    QTest::newRow("the verdict, by the space key") << "key btDone"
                                                   << "Nolira" << verdict << 2 << false << true;
    QTest::newRow("the verdict, by an assistive tool's press")
        << "press btDone"
        << "Nolira" << verdict << 2 << false << true;
    // About has four line breaks, so five lines mean that none was wrapped. The verdict has no
    // break at all and is wrapped once, into two.
    QTest::newRow("About: five lines, the third empty, none wrapped")
        << "menu mHelpAbout"
        << "About \"Nolira\"" << about << 5 << false << false;
    QTest::newRow("About, by an assistive tool's press on the menu item")
        << "press mHelpAbout"
        << "About \"Nolira\"" << about << 5 << false << false;
    // On this platform no link opens.
    QTest::newRow("a link that cannot open: its address to copy")
        << "menu mHelpWebsite2"
        << "Nolira" << cannotOpen(QString::fromUtf8(links::kInventorPage)) << 4 << true << false;
}

// The real modal box as the player sees it: open as soon as the command has
// returned, however it was given; its words, its kind, the game's font,
// whether its text can be copied; the window takes no input while it is
// open, and OK closes it.
void WindowTest::realBoxes() {
    QFETCH(QString, start);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(bool, copyable);
    QFETCH(bool, showAfterwards);
    // The link row needs a platform that cannot open links, or there would be no box to look at.
    QVERIFY2(!QDesktopServices::openUrl(QUrl(QString::fromUtf8(links::kInventorPage))),
             "this platform opens links");
    const test::NoBoxLeftOpen noBoxLeft;
    MainWindow window(std::make_unique<test::SeededRandom>(2));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* show = window.findChild<QPushButton*>(QStringLiteral("btShow"));

    // "press mHelpAbout" gives "press" here and "mHelpAbout" on the next line.
    const QString how = start.section(QLatin1Char(' '), 0, 0);
    const QString name = start.section(QLatin1Char(' '), 1);
    // Started before the command, so that any waiting inside it is noticed.
    test::WaitWatch watch;
    if (how == QStringLiteral("click")) {
        auto* button = window.findChild<QPushButton*>(name);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&window, button->rect().center()));
    } else if (how == QStringLiteral("key")) {
        // Done has the focus as soon as the window opens, so the key needs no preparation; the
        // comparison makes sure that it is still so.
        QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget*>(name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    } else if (how == QStringLiteral("press") && name.startsWith(QStringLiteral("bt"))) {
        test::press(window.findChild<QPushButton*>(name));
    } else if (how == QStringLiteral("press")) {
        auto* action = window.findChild<QAction*>(name);
        // The parent of the action is its menu, and the caption picks the item within it. This is
        // the way an assistive tool reaches an item, without triggering the action directly.
        test::press(test::menuItem(qobject_cast<QMenu*>(action->parent()), action->text()));
    } else {
        window.findChild<QAction*>(name)->trigger();
    }
    // The command has to return while the box is still open, so the box may not run an event loop
    // of its own inside it.
    QVERIFY2(!watch.waited(), "the command waited for its box to be closed");

    QMessageBox* box = test::openBox();
    QVERIFY2(box != nullptr, "no box is open once the command has returned");
    // Becomes null by itself when the box is deleted, which is checked at the end; a plain pointer
    // would not tell.
    const QPointer<QMessageBox> stillThere(box);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    // With OK as the default button, the Return key closes the box.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QLabel* label = test::boxText(box);
    QVERIFY(label != nullptr);
    // Plain text is shown letter by letter, so no part of a message or an address can be taken for
    // markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // A window of its own: it has the game font only from the application.
    QCOMPARE(label->font().pixelSize(), 17);
    QCOMPARE(test::linesShown(label), lines);
    // A box as wide as an unbroken line of text could reach past the edges of a small screen.
    QVERIFY(box->frameGeometry().width() <= box->screen()->availableGeometry().width());
    // The style may let the mouse select any box's text; the keyboard only
    // where the text is there to be copied.
    const Qt::TextInteractionFlags interaction = label->textInteractionFlags();
    QCOMPARE(interaction.testFlag(Qt::TextSelectableByKeyboard), copyable);
    if (copyable) {
        QVERIFY(interaction.testFlag(Qt::TextSelectableByMouse));
        // What a player's selection of the last line would copy. The label
        // holds each line break as one character.
        QTextDocument document;
        // The document splits the text at its line breaks, each "\r\n" counting as one, so its
        // last block is the address.
        document.setPlainText(label->text());
        const QString last = document.lastBlock().text();
        // setSelection() counts in the characters the label holds. With "\r\n" counted as two, the
        // three breaks before the address would put the start three characters too far on.
        const QString shown = label->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        label->setSelection(int(shown.lastIndexOf(last)), int(last.size()));
        // The copied text has to be the address and nothing more, so that it can go into a browser
        // as it is.
        QCOMPARE(label->selectedText(), text.section(QStringLiteral("\r\n"), -1));
    }
    // Holds for the verdict too: the check has failed, but Show is enabled only after the box is
    // closed.
    QVERIFY(!show->isEnabled());

    // Nothing reaches the window while the box is open: not a click; the
    // fields and the buttons offer an assistive tool no press, and the
    // window refuses the press of a menu item.
    const std::string before = test::snapshotOf(window.board());
    auto* field = window.findChild<QWidget*>(
        QStringLiteral("laGrid0%1").arg(test::openColumn(window.board(), 0)));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      field->mapTo(&window, field->rect().center()));
    // The name under which Qt offers a press to assistive tools. A widget that does not list it
    // cannot be pressed by them.
    const QString press = QAccessibleActionInterface::pressAction();
    QVERIFY(!test::actionsOf(field).contains(press));
    QVERIFY(
        !test::actionsOf(window.findChild<QPushButton*>(QStringLiteral("bt1"))).contains(press));
    // Shows that the two checks before it mean something: where input is allowed, the press is on
    // offer.
    QVERIFY(test::actionsOf(box->button(QMessageBox::Ok)).contains(press));
    test::press(
        test::menuItem(window.findChild<QMenu*>(QStringLiteral("mPuzzle")), QStringLiteral("New")));
    QCOMPARE(test::snapshotOf(window.board()), before);
    // Still the same box: New was refused without closing it or opening another.
    QCOMPARE(test::openBox(), box);

    box->button(QMessageBox::Ok)->click();
    QCOMPARE(test::openBox(), nullptr);
    // On after a failed check, off after the other boxes, which leave the phase of the game alone.
    QCOMPARE(show->isEnabled(), showAfterwards);
    // Retried, as a box may be deleted only once control is back in the event loop, after its own
    // click has been dealt with.
    QTRY_VERIFY2(stillThere.isNull(), "the closed box is not deleted");
    // The window takes input again.
    test::press(field);
    QVERIFY(test::snapshotOf(window.board()) != before);
}

// Exit has to close the window and end the program even in the middle of a game, without a
// question.
void WindowTest::exitEndsTheEventLoop() {
    WindowFixture f;
    f.clickField(0, 1);
    // Fires once the event loop is running. Triggered before that, Exit would have no loop to end.
    QTimer::singleShot(0, &f.window,
                       [&] { f.child<QAction>(QStringLiteral("mPuzzleExit"))->trigger(); });
    // The loop has to end by itself within the five seconds, with the exit code 0.
    QCOMPARE(test::execWithin(std::chrono::seconds(5)), std::optional(0));
    QVERIFY(!f.window.isVisible());
    QVERIFY(f.desktop.messages.empty()); // nothing asked
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(WindowTest)
#include "test_window.moc"
