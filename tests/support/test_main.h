#pragma once

// The main of a Qt Test suite, in place of QTEST_MAIN and its kin.
//
// A window suite run alone from the build tree (build/tests/window/test_menus)
// has no CTest to name its platform: it takes the one CTest would, the
// headless platform on the screen its build names (NOLIRA_TEST_PLATFORM), and
// a runtime folder of the build's, where none is set. A suite that fails says
// how to run it again alone: the command CTest ran it with
// (NOLIRA_RUN_ALONE), since a suite under a runner needs that runner too.
// One that needs its runner's display server, started where there is none,
// says how to run it (NOLIRA_TEST_RUN_BY) and exits, before Qt would abort.

#include <cstdio>
#include <QtTest>

namespace nolira::test {

inline void useBuildPlatformUnlessNamed() {
#ifdef NOLIRA_TEST_PLATFORM
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", NOLIRA_TEST_PLATFORM);
#endif
#ifdef NOLIRA_TEST_RUNTIME_DIR
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", NOLIRA_TEST_RUNTIME_DIR);
#endif
#ifdef NOLIRA_TEST_ENVIRONMENT
    // NAME=VALUE pairs the suite needs, each given only where unset.
    for (const QByteArray& pair : QByteArray(NOLIRA_TEST_ENVIRONMENT).split(' ')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0 && qEnvironmentVariableIsEmpty(pair.left(equals).constData()))
            qputenv(pair.left(equals).constData(), pair.mid(equals + 1));
    }
#endif
}

// True, once said, where the suite needs the display server of its runner
// and is not under it. Every runner starts a server of its own, an X server
// (DISPLAY) or a compositor (WAYLAND_DISPLAY), and names it in
// NOLIRA_RUNNER_DISPLAY: a suite started by hand on the developer's own
// desktop would otherwise move, resize and reconfigure that desktop's
// windows and monitors.
inline bool saidItNeedsItsRunner() {
#ifdef NOLIRA_TEST_RUN_BY
    const QByteArray runners = qgetenv("NOLIRA_RUNNER_DISPLAY");
    if (runners.isEmpty() ||
        (runners != qgetenv("DISPLAY") && runners != qgetenv("WAYLAND_DISPLAY"))) {
        std::fprintf(stderr, "%s\n", NOLIRA_TEST_RUN_BY);
        return true;
    }
#endif
    return false;
}

// Passes the suite's status on, saying how to run it again where it failed.
inline int toldHowToRunAlone(int status) {
    if (status != 0 && qEnvironmentVariableIsSet("NOLIRA_RUN_ALONE"))
        std::fprintf(stderr, "To run this suite again alone: %s\n",
                     qgetenv("NOLIRA_RUN_ALONE").constData());
    return status;
}

} // namespace nolira::test

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QStringView>

namespace nolira::test {

// What the headless platform says each time a window asks it for what only
// a window system does: to pass size hints on, to raise a window, to grab
// the keyboard, to open a link. It is said of every window every suite
// makes, and tells nothing of the game.
inline bool isHeadlessPlatformLimit(QtMsgType type, const QString& message) {
    static const QLatin1String preamble("This plugin does not support ");
    if (type != QtWarningMsg || !message.startsWith(preamble) ||
        QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    const QStringView what = QStringView(message).mid(preamble.size());
    return what == QLatin1String("propagateSizeHints()") || what == QLatin1String("raise()") ||
           what == QLatin1String("grabbing the keyboard") ||
           what.startsWith(QLatin1String("QPlatformServices::openUrl() for "));
}

inline QtMessageHandler testLogHandler = nullptr;

inline void dropHeadlessPlatformLimits(QtMsgType type, const QMessageLogContext& context,
                                       const QString& message) {
    if (!isHeadlessPlatformLimit(type, message))
        testLogHandler(type, context, message);
}

// QTest::qExec, with those messages taken out in front of the test log:
// the log's handler is the one Qt Test installs as it starts, and it hands
// nothing on to the one it replaced.
inline int execWithoutHeadlessPlatformLimits(QObject* test, int argc, char* argv[]) {
    QTest::qInit(test, argc, argv);
    testLogHandler = qInstallMessageHandler(dropHeadlessPlatformLimits);
    const int status = QTest::qRun();
    qInstallMessageHandler(testLogHandler);
    QTest::qCleanup();
    return status;
}

} // namespace nolira::test

// With a QApplication, as QTEST_MAIN makes one, at 96 dpi.
#define NOLIRA_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char* argv[]) {                                                             \
        if (nolira::test::saidItNeedsItsRunner())                                                  \
            return 1;                                                                              \
        nolira::test::useBuildPlatformUnlessNamed();                                               \
        QApplication app(argc, argv);                                                              \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);                                         \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return nolira::test::toldHowToRunAlone(                                                    \
            nolira::test::execWithoutHeadlessPlatformLimits(&test, argc, argv));                   \
    }

#endif

// With a QCoreApplication, for a suite that opens no window of its own.
#define NOLIRA_TEST_GUILESS_MAIN(TestObject)                                                       \
    int main(int argc, char* argv[]) {                                                             \
        if (nolira::test::saidItNeedsItsRunner())                                                  \
            return 1;                                                                              \
        QCoreApplication app(argc, argv);                                                          \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return nolira::test::toldHowToRunAlone(QTest::qExec(&test, argc, argv));                   \
    }

// With no application object, for the logic's suites.
#define NOLIRA_TEST_APPLESS_MAIN(TestObject)                                                       \
    int main(int argc, char* argv[]) {                                                             \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return nolira::test::toldHowToRunAlone(QTest::qExec(&test, argc, argv));                   \
    }
