// The program as a user starts it from a shell: the built binary in a process
// of its own, on the test's private X server, or with no display at all.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Environment for the game: the test's own X display, or none of any kind.
QProcessEnvironment environment(bool display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these three gone, the shell that started the test cannot choose the game's platform:
    // what is left to steer it is DISPLAY and the arguments.
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
        env.remove(QLatin1String(name));
    if (!display)
        env.remove(QStringLiteral("DISPLAY"));
    return env;
}

// A display number nothing listens on.
QString deadDisplay() {
    // An X server on display n listens at the socket file Xn in this folder, so the first number
    // from 90 without such a file is taken. With X90 and X91 there, the result is :92.
    int n = 90;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        ++n;
    return QStringLiteral(":%1").arg(n);
}

// Whether the X server maps a window titled as the game's.
bool gameWindowMapped() {
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree.waitForFinished(5000))
        return false;
    // The multiline option lets ^ match at the start of each line of the tree. The title has to be
    // exactly Nolira between its quotes, and the group captures the window's hexadecimal id for
    // the second look.
    static const QRegularExpression named(QStringLiteral(R"(^\s*(0x[0-9a-f]+) "Nolira":)"),
                                          QRegularExpression::MultilineOption);
    auto windows = named.globalMatch(QString::fromLocal8Bit(tree.readAllStandardOutput()));
    while (windows.hasNext()) {
        QProcess info;
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windows.next().captured(1)});
        // The tree lists unmapped windows too, so being in it proves nothing yet. IsViewable is
        // reported when the window and its ancestors are all mapped.
        if (info.waitForFinished(5000) &&
            info.readAllStandardOutput().contains("Map State: IsViewable"))
            return true;
    }
    return false;
}

// How one run went. The defaults are also the answer for a program that could not be started:
// neither finished nor window is set, so the rows that expect a game and those that expect an exit
// both fail on it.
struct Run {
    bool finished = false; // by itself, within the time limit
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    bool window = false; // a game window was mapped while it ran
    QString out;
    QString err;
};

// Runs the game with `arguments` until it ends or shows its window, for at
// most ten seconds; a game still running then is stopped.
Run runGame(const QStringList& arguments, const QProcessEnvironment& env) {
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(NOLIRA_BINARY), arguments);
    Run run;
    if (!game.waitForStarted(5000))
        return run;
    QDeadlineTimer deadline(10000);
    // Each round gives the game up to 50 ms to end and only then looks for its window, so a
    // program that ends at once leaves with finished set. The deadline is tested between rounds; a
    // slow xwininfo can stretch the last one beyond it.
    while (!deadline.hasExpired() && !run.window) {
        if (game.waitForFinished(50)) {
            run.finished = true;
            break;
        }
        // xwininfo inherits the test's own environment, not env, so it asks the test's X server
        // even when env names another display. With no DISPLAY in env the look is skipped.
        run.window = env.contains(QStringLiteral("DISPLAY")) && gameWindowMapped();
    }
    // A game that showed its window is stopped here as well. Its finished stays false, and since a
    // killed process reports a crash, status and exitCode say something about the program only
    // where finished is true.
    if (!run.finished) {
        game.kill();
        game.waitForFinished(5000);
    }
    run.status = game.exitStatus();
    run.exitCode = game.exitCode();
    run.out = QString::fromLocal8Bit(game.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(game.readAllStandardError());
    return run;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void options_data();
    void options();
    void noDisplay_data();
    void noDisplay();
};

void CommandLineTest::initTestCase() {
    QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under an X server (under-xvfb)");
    QVERIFY2(QFileInfo(QStringLiteral(NOLIRA_BINARY)).isExecutable(), NOLIRA_BINARY);
}

void CommandLineTest::options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");  // the X server, else no display at all
    QTest::addColumn<int>("exitCode");  // -1: still running, its window open
    QTest::addColumn<QString>("out");   // what standard output must match, whole
    QTest::addColumn<QString>("error"); // likewise standard error

    // The dot does not match a line break, so the repeated groups stand for whole lines. The help
    // may thus hold further lines, but -h, -v, -platform and -style have to come in this order.
    const QString usage = QStringLiteral(
        R"(Usage: nolira \[options\]\n(.*\n)*  -h, --help .*\n  -v, --version .*\n(.*\n)*)"
        R"(  -platform NAME .*\n(.*\n)*  -style NAME .*\n(.*\n)*)");
    const QString version = QStringLiteral("nolira %1\\n")
                                .arg(QRegularExpression::escape(QStringLiteral(NOLIRA_VERSION)));
    // As an anchored pattern this matches empty output alone, so the rows that use it demand
    // silence on that stream.
    const QString nothing;
    // The complaint has to be a single line that first quotes the offending argument and then
    // points to the help option; the negated classes cannot run on into a second line.
    auto misuse = [](const char* what) {
        return QStringLiteral(R"(nolira: [^\n]*'%1'[^\n]*'nolira --help'[^\n]*\n)")
            .arg(QRegularExpression::escape(QLatin1String(what)));
    };

    QTest::newRow("no argument: the game") << QStringList() << true << -1 << nothing << nothing;
    QTest::newRow("a Qt option: the game")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion")} << true << -1 << nothing
        << nothing;
    QTest::newRow("--help, no display")
        << QStringList{QStringLiteral("--help")} << false << 0 << usage << nothing;
    QTest::newRow("-h, no display")
        << QStringList{QStringLiteral("-h")} << false << 0 << usage << nothing;
    QTest::newRow("--version, no display")
        << QStringList{QStringLiteral("--version")} << false << 0 << version << nothing;
    QTest::newRow("-v, no display")
        << QStringList{QStringLiteral("-v")} << false << 0 << version << nothing;
    QTest::newRow("--help beside a Qt option")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-h")}
        << false << 0 << usage << nothing;
    QTest::newRow("an unknown option, no display")
        << QStringList{QStringLiteral("--foo")} << false << 2 << nothing << misuse("--foo");
    QTest::newRow("an unknown option, a display at hand")
        << QStringList{QStringLiteral("--foo")} << true << 2 << nothing << misuse("--foo");
    QTest::newRow("an unknown single-dash word")
        << QStringList{QStringLiteral("-bogus")} << false << 2 << nothing << misuse("-bogus");
    QTest::newRow("a stray word") << QStringList{QStringLiteral("puzzle")} << false << 2 << nothing
                                  << misuse("puzzle");
    QTest::newRow("a Qt option without its value")
        << QStringList{QStringLiteral("-style")} << false << 2 << nothing << misuse("-style");
}

void CommandLineTest::options() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, error);
    const Run run = runGame(arguments, environment(display));
    // Holds in both directions: a window has to show where the game is expected, and none may show
    // before a help text or a usage error ends the program.
    QCOMPARE(run.window, exitCode == -1);
    if (exitCode == -1) {
        QVERIFY2(!run.finished, "the game ended by itself");
    } else {
        QVERIFY2(run.finished, "the program did not end by itself");
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, exitCode);
    }
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(run.out).hasMatch(),
             qPrintable(QStringLiteral("standard output:\n") + run.out));
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(error)).match(run.err).hasMatch(),
        qPrintable(QStringLiteral("standard error:\n") + run.err));
}

void CommandLineTest::noDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display"); // DISPLAY, or empty for none
    QTest::addColumn<QString>("message"); // what standard error must match, whole

    const QString session =
        QStringLiteral(R"(nolira: the game needs a graphical session \(X11 or Wayland\)\.\n)");
    QTest::newRow("neither DISPLAY nor WAYLAND_DISPLAY")
        << QStringList() << QString()
        << QStringLiteral(R"(nolira: [^\n]*neither DISPLAY nor WAYLAND_DISPLAY is set[^\n]*\n)") +
               session;
    const QString dead = deadDisplay();
    QTest::newRow("a DISPLAY nothing answers")
        << QStringList() << dead
        << QStringLiteral(R"(nolira: no display could be opened [^\n]*DISPLAY=%1[^\n]*\n)")
                   .arg(QRegularExpression::escape(dead)) +
               session;
    // The display is the live one here, so the platform name is what makes the start fail. The
    // second line has to name xcb and, after it, wayland, each as a whole word.
    QTest::newRow("a platform plugin that does not exist")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("nonsense")}
        << qEnvironmentVariable("DISPLAY")
        << QStringLiteral(R"(nolira: [^\n]*"nonsense"[^\n]*\n)"
                          R"(nolira: -platform [^\n]*: [^\n]*\bxcb\b[^\n]*\bwayland\b[^\n]*\n)");
}

// One or two lines that say what is missing, exit status 1: no abort, no core,
// no advice to reinstall.
void CommandLineTest::noDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(QString, message);
    QProcessEnvironment env = environment(false);
    // An empty display leaves DISPLAY unset, which is not the same as setting it to an empty
    // string.
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    const Run run = runGame(arguments, env);
    QVERIFY2(run.finished, "the program did not end by itself");
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!run.window);
    QCOMPARE(run.out, QString());
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(message)).match(run.err).hasMatch(),
        qPrintable(QStringLiteral("standard error:\n") + run.err));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
