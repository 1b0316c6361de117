// The menus: their tree, names and marks, the game's font in them, the
// choice of the next puzzle's size, and Exit.
#include "application.h"
#include "test_main.h"
#include "time_limit.h"
#include "window_fixture.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace nolira;
using test::WindowFixture;

namespace {

// Checks the menus of a real window by finding its menus and actions by object name, triggering
// them and comparing what the game then holds. Captions are compared as whole lists, with "-" for
// a separator, so a missing, extra or misplaced entry fails. Each test builds its own
// WindowFixture, and the size tests rely on a new window holding a 4 x 5 puzzle.
QStringList captions(const QList<QAction*>& actions) {
    QStringList list;
    for (QAction* a : actions)
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

} // namespace

class MenusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void menuTree();
    void menusOpenInTheGameFont();
    void sizeChoices_data();
    void sizeChoices();
    void exitEndsTheEventLoop();
};

void MenusTest::initTestCase() {
    setUpApplication();
}

// The captions settle the order of the entries; the loop over the object names then checks the
// state of each action.
void MenusTest::menuTree() {
    WindowFixture f;
    QMenuBar* bar = f.window.menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("mMenu"));
    QCOMPARE(
        captions(bar->actions()),
        (QStringList{QStringLiteral("Puzzle"), QStringLiteral("Options"), QStringLiteral("Help")}));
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

    // The names of menus stand here too. A menu and its action share one name, as with mPuzzle,
    // and the type passed to child() tells them apart.
    const QStringList names = {QStringLiteral("mPuzzle"),       QStringLiteral("mPuzzleNew"),
                               QStringLiteral("mPuzzleExit"),   QStringLiteral("mOptions"),
                               QStringLiteral("mOptionsSize"),  QStringLiteral("mOptionsSize3"),
                               QStringLiteral("mOptionsSize4"), QStringLiteral("mOptionsSize5"),
                               QStringLiteral("mHelp"),         QStringLiteral("mHelpCopyright"),
                               QStringLiteral("mHelpWebsite"),  QStringLiteral("mHelpWebsite2"),
                               QStringLiteral("MenuItem1"),     QStringLiteral("mHelpAbout")};
    // The three sizes are choices of one: one exclusive group holds them,
    // and nothing else.
    const QActionGroup* sizes = f.child<QAction>(QStringLiteral("mOptionsSize3"))->actionGroup();
    // Must come before the next lines, which dereference the group; a failed QVERIFY leaves the
    // function.
    QVERIFY(sizes != nullptr);
    QVERIFY(sizes->isExclusive());
    // With three members here, and the loop finding the three size actions in this group, there is
    // no room for a fourth.
    QCOMPARE(sizes->actions().size(), 3);
    for (const QString& name : names) {
        auto* action = f.child<QAction>(name);
        QVERIFY2(action->isEnabled() && action->isVisible(), qPrintable(name));
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(name));
        QVERIFY2(!action->text().contains(QLatin1Char('&')), qPrintable(name));
        // "mOptionsSize" has 12 characters and "mOptionsSize3" has 13, so the length leaves out
        // the submenu itself, which is not checkable.
        const bool size = name.startsWith(QStringLiteral("mOptionsSize")) && name.size() == 13;
        QCOMPARE(action->isCheckable(), size);
        QCOMPARE(action->isChecked(), name == QStringLiteral("mOptionsSize4"));
        QCOMPARE(action->actionGroup(), size ? sizes : nullptr);
    }
    QVERIFY(f.child<QAction>(QStringLiteral("MenuItem1"))->isSeparator());
}

// Menus open as windows of their own: the game font must reach them through
// the application, not the main window.
void MenusTest::menusOpenInTheGameFont() {
    WindowFixture f;
    for (const char* name : {"mPuzzle", "mOptions", "mOptionsSize", "mHelp"}) {
        auto* menu = f.child<QMenu>(QLatin1String(name));
        // popup() returns at once, where exec() would block the test until the menu was closed.
        menu->popup(f.window.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY2(menu->isWindow(), name);
        QCOMPARE(menu->font().pixelSize(), 17);
        // Closed before the next one opens, so that no two of these popups are up together.
        menu->close();
    }
}

// The last number in a list is the size the next puzzle must have. Repeated numbers trigger an
// action that is already checked, which must stay checked.
void MenusTest::sizeChoices_data() {
    QTest::addColumn<QList<int>>("choices");
    QTest::newRow("5") << QList<int>{5};
    QTest::newRow("3") << QList<int>{3};
    QTest::newRow("4 again: nothing to see") << QList<int>{4};
    QTest::newRow("5 then 5") << QList<int>{5, 5};
    QTest::newRow("3 5 4 3") << QList<int>{3, 5, 4, 3};
    QTest::newRow("5 3 5") << QList<int>{5, 3, 5};
}

// First makes the choices and shows that the puzzle in play is untouched, then starts a new one
// and shows that the last choice takes effect.
void MenusTest::sizeChoices() {
    QFETCH(QList<int>, choices);
    WindowFixture f(13);
    const int col = f.openColumn(0);
    f.clickField(0, col);
    // Not const: the loop edits the expected text along with each choice, so every comparison
    // covers the rest of the board too.
    std::string before = test::snapshotOf(f.board());
    for (int choice : choices) {
        f.child<QAction>(QStringLiteral("mOptionsSize%1").arg(choice))->trigger();
        for (int size = 3; size <= 5; ++size)
            QCOMPARE(f.child<QAction>(QStringLiteral("mOptionsSize%1").arg(size))->isChecked(),
                     size == choice);
        // Only the next size changed.
        before.replace(before.find(" | next ") + 8, 1, std::to_string(choice));
        // The marker " | next " is 8 characters long, so the replaced character is the digit right
        // after it. One character is enough, as the sizes run from 3 to 5.
        QCOMPARE(test::snapshotOf(f.board()), before);
    }
    // Holds even when 5 was chosen, since the 4 x 5 puzzle is still in play.
    QVERIFY(!f.child<QPushButton>(QStringLiteral("bt5"))->isEnabled());
    f.press(QStringLiteral("bt3")); // still the 4 x 5 puzzle's selection
    QCOMPARE(f.board().fields[0][col].text, std::string("3"));

    f.child<QAction>(QStringLiteral("mPuzzleNew"))->trigger();
    const int size = choices.last();
    QCOMPARE(f.board().size, size);
    // Size 3 leaves both buttons off, size 4 enables only bt4, and size 5 enables both.
    QCOMPARE(f.child<QPushButton>(QStringLiteral("bt5"))->isEnabled(), size == 5);
    QCOMPARE(f.child<QPushButton>(QStringLiteral("bt4"))->isEnabled(), size >= 4);
    // An empty string means no difference; otherwise the text becomes the failure message.
    const QString wrong = f.widgetsDiffer();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void MenusTest::exitEndsTheEventLoop() {
    WindowFixture f;
    f.clickField(0, 1);
    // The timer fires only once the event loop runs. Triggering Exit directly would come before
    // there was a loop to end.
    QTimer::singleShot(0, &f.window,
                       [&] { f.child<QAction>(QStringLiteral("mPuzzleExit"))->trigger(); });
    // The expected value is an exit code of 0, reached within the five seconds.
    QCOMPARE(test::execWithin(std::chrono::seconds(5)), std::optional(0));
    QVERIFY(!f.window.isVisible());
    QVERIFY(f.desktop.messages.empty()); // nothing asked
}

NOLIRA_TEST_MAIN(MenusTest)
#include "test_menus.moc"
