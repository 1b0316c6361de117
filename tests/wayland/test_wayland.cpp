#include "application.h"
#include "main_window.h"
#include "test_main.h"
#include "time_limit.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>
#include <QWindow>

using namespace nolira;

namespace {

// Every warning from the first line of the program on, the platform's
// start included, which comes before any test function runs.
QStringList warnings;
QtMessageHandler passOn = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << message;
    if (passOn != nullptr)
        passOn(type, context, message);
}

} // namespace

// Run by harness/under-wayland, as a client of a headless compositor: the
// program's own start-up, on the platform Qt chooses when a Wayland session
// is there.
class WaylandTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensNativelyAndClosesCleanly();
};

void WaylandTest::initTestCase() {
    passOn = qInstallMessageHandler(recordWarnings); // in front of the test log's own
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    setUpApplication();
}

void WaylandTest::opensNativelyAndClosesCleanly() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The compositor places the window; its size is the program's.
    QCOMPARE(window.size(), QSize(1040, 567 + window.menuBar()->height()));
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("client"))->size(), QSize(1040, 567));

    // What the compositor's close request comes to: a close of the platform
    // window, which ends the event loop as the close box does.
    QTimer::singleShot(0, &window, [&] { window.windowHandle()->close(); });
    QCOMPARE(test::execWithin(std::chrono::seconds(5)), std::optional(0));
    QVERIFY(!window.isVisible());
    qInstallMessageHandler(passOn);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

int main(int argc, char* argv[]) {
    passOn = qInstallMessageHandler(recordWarnings);
    QApplication app(argc, argv);
    WaylandTest test;
    return finishRun(nolira::test::toldHowToRunAlone(QTest::qExec(&test, argc, argv)));
}

#include "test_wayland.moc"
