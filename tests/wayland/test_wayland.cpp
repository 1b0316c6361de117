#include "application.h"
#include "main_window.h"
#include "test_main.h"
#include "time_limit.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QMenuBar>
#include <QProcess>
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
    void aRunEndsAtOnceWhereQtCannotDisconnect();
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

// Run as a child by aRunEndsAtOnceWhereQtCannotDisconnect(): ends a run that
// wrote to standard output and left something for exit to do.
int endARun(int argc, char* argv[], int status) {
    QApplication app(argc, argv);
    std::atexit([] { std::puts("exit handlers ran"); });
    std::fputs("written before the end\n", stdout); // held in stdout's buffer: a pipe
    return finishRun(status);
}

// Qt 6.4's Wayland platform can hang as it disconnects: there, a run ends at
// once, exit handlers and destructors left alone, but what it wrote is
// flushed; from Qt 6.8 on, a run ends as any program does. Either way with
// the status of its event loop.
void WaylandTest::aRunEndsAtOnceWhereQtCannotDisconnect() {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NOLIRA_END_A_RUN_WITH"), QStringLiteral("3"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 3);
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QCOMPARE(out, QStringLiteral("written before the end\n"));
#else
    QCOMPARE(out, QStringLiteral("written before the end\nexit handlers ran\n"));
#endif
}

int main(int argc, char* argv[]) {
    if (nolira::test::saidItNeedsItsRunner())
        return 1;
    if (const QByteArray status = qgetenv("NOLIRA_END_A_RUN_WITH"); !status.isEmpty())
        return endARun(argc, argv, status.toInt());
    passOn = qInstallMessageHandler(recordWarnings);
    QApplication app(argc, argv);
    WaylandTest test;
    return finishRun(nolira::test::toldHowToRunAlone(QTest::qExec(&test, argc, argv)));
}

#include "test_wayland.moc"
