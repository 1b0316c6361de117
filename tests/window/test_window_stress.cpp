#include "application.h"
#include "buttons.h"
#include "invariants.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QtTest>
#include <random>
#include <vector>

using namespace nolira;

class WindowStressTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void thousandsOfRealClicks();
};

void WindowStressTest::initTestCase() {
    setUpApplication();
}

// Clicks anywhere a player might: on fields, their edges, the gaps, every
// button, and now and then a menu command. The controls must always show the
// board, and the board must always keep its rules.
void WindowStressTest::thousandsOfRealClicks() {
    test::WindowFixture f(77);
    QWidget* client = f.client();
    std::mt19937 engine(77);
    std::vector<const char*> buttons(test::kChangingButtons.begin(), test::kChangingButtons.end());
    buttons.insert(buttons.end(), test::kButtonsAlwaysOn.begin(), test::kButtonsAlwaysOn.end());
    const char* commands[] = {"mPuzzleNew",    "mOptionsSize3", "mOptionsSize4",
                              "mOptionsSize5", "mHelpAbout",    "mHelpWebsite"};
    for (int i = 0; i < 4000; ++i) {
        const unsigned roll = engine() % 100;
        if (roll < 55) { // anywhere on the grid, edges and all
            f.clickAt(client, QPoint(8 + int(engine() % 360), 200 + int(engine() % 360)));
        } else if (roll < 90) {
            f.press(QLatin1String(buttons[engine() % buttons.size()]));
        } else if (roll < 97) {
            f.child<QAction>(QLatin1String(commands[engine() % std::size(commands)]))->trigger();
        } else {
            f.clickAt(client, QPoint(int(engine() % 1040), int(engine() % 567)));
        }
        const QString differs = f.widgetsDiffer();
        QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("click %1: %2").arg(i).arg(differs)));
        const std::string broken = test::brokenInvariant(f.board());
        QVERIFY2(
            broken.empty(),
            qPrintable(QStringLiteral("click %1: %2").arg(i).arg(QString::fromStdString(broken))));
    }
    QVERIFY(!f.desktop.messages.empty());
}

NOLIRA_TEST_MAIN(WindowStressTest)
#include "test_window_stress.moc"
