// Which command lines start the game: the built binary as a shell starts it,
// on the test's private X server or with no display at all. The options come
// from Qt's documentation of QGuiApplication and QApplication and from what
// Qt 6.4's X11 platform plugin takes out of argv; the game keeps no list of
// them, and this table is not shared with it. What each refusal says, word
// for word, is in test_messages.
#include "game_process.h"
#include "test_main.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using nolira::test::GameProcess;
using nolira::test::GameWindow;

namespace {

enum class Outcome {
    Plays,   // the window maps, nothing is printed
    Refused, // exit status 2, no window, one line naming the word
    Help,    // the usage on standard output, status 0
    Version, // the version on standard output, status 0
};

// What the X server must show of the game's window, where a row says.
struct Shown {
    QString title = QStringLiteral("Nolira");
    QString instance = QStringLiteral("nolira");
    QString geometry; // empty: not looked at
    QString visual;   // likewise
};

bool shows(const GameWindow& window, const Shown& shown) {
    return window.title == shown.title && window.instance == shown.instance &&
           (shown.geometry.isEmpty() || window.geometry == shown.geometry) &&
           (shown.visual.isEmpty() || window.visual == shown.visual);
}

// A TrueColor visual of the X server that is not its default one, as
// xdpyinfo lists them.
QString otherVisual() {
    QProcess info;
    info.start(QStringLiteral("xdpyinfo"), {});
    if (!info.waitForFinished(5000))
        return {};
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    const QString root = QRegularExpression(QStringLiteral(R"(default visual id:\s+(0x[0-9a-f]+))"))
                             .match(text)
                             .captured(1);
    auto visuals =
        QRegularExpression(QStringLiteral(R"(visual id:\s+(0x[0-9a-f]+)\s+class:\s+TrueColor)"))
            .globalMatch(text);
    QString other;
    while (visuals.hasNext()) {
        const QString id = visuals.next().captured(1);
        if (id != root)
            other = id;
    }
    return other;
}

// The options that option lines name: "-h, --help" and "-platform NAME" give
// -h, --help and -platform.
QSet<QString> optionsOf(const QStringList& lines) {
    QSet<QString> options;
    static const QRegularExpression separator(QStringLiteral("[\\s,\"]+"));
    for (const QString& line : lines)
        for (const QString& word : line.split(separator, Qt::SkipEmptyParts))
            if (word.startsWith(QLatin1Char('-')))
                options << word;
    return options;
}

} // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Shown)

class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void options_data();
    void options();
    void helpAgreesWithTheManual();

private:
    QTemporaryDir dir_;
    QString file(const char* name) const { return dir_.filePath(QLatin1String(name)); }
};

void CommandLineTest::initTestCase() {
    QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under an X server (harness/under-x)");
    QVERIFY2(QFileInfo(QStringLiteral(NOLIRA_BINARY)).isExecutable(), NOLIRA_BINARY);
    QVERIFY(dir_.isValid());
    auto write = [&](const char* name, const QByteArray& content) {
        QFile out(file(name));
        return out.open(QIODevice::WriteOnly) && out.write(content) == content.size();
    };
    const QByteArray sheet = "QPushButton { font-weight: bold; }\n";
    QVERIFY(write("game.qss", sheet));
    // As large as a style sheet may be, and one byte more: a comment fills it.
    const QByteArray full = sheet + "/*" + QByteArray((1 << 20) - sheet.size() - 4, ' ') + "*/";
    QCOMPARE(full.size(), 1 << 20);
    QVERIFY(write("full.qss", full));
    QVERIFY(write("over.qss", full + ' '));
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder.qss")));
    // A pipe that nobody writes: read, it would never end.
    QCOMPARE(::mkfifo(QFile::encodeName(file("pipe.qss")).constData(), 0600), 0);
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("plugins")));
}

void CommandLineTest::options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display"); // "live": the test's X server, "none", "dead"
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("named"); // the word a refusal names
    QTest::addColumn<Shown>("shown");   // what the window shows where it plays

    const QString none = QStringLiteral("none");
    const QString dead = QStringLiteral("dead");
    auto plays = [&](const char* name, const QStringList& arguments, const Shown& shown = {},
                     const QString& display = QStringLiteral("live")) {
        QTest::newRow(name) << arguments << display << Outcome::Plays << QString() << shown;
    };
    auto refused = [&](const char* name, const QStringList& arguments, const QString& named) {
        QTest::newRow(name) << arguments << QStringLiteral("live") << Outcome::Refused << named
                            << Shown();
    };
    auto answered = [&](const char* name, const QStringList& arguments, Outcome outcome) {
        QTest::newRow(name) << arguments << QStringLiteral("none") << outcome << QString()
                            << Shown();
    };
    const QString sheet = file("game.qss");
    const QString icon = QStringLiteral(NOLIRA_SOURCE_DIR "/data/icons/nolira-48.png");
    Shown puzzleTitle;
    puzzleTitle.title = QStringLiteral("Puzzle");
    Shown placed;
    placed.geometry = QStringLiteral("600x400+20+30");
    Shown named;
    named.instance = QStringLiteral("puzzle");
    Shown visual;
    visual.visual = otherVisual();
    QVERIFY2(!visual.visual.isEmpty(), "the X server has a single TrueColor visual");

    plays("no argument", {});
    // QApplication's options.
    plays("-style NAME", {QStringLiteral("-style"), QStringLiteral("fusion")});
    plays("-style=NAME", {QStringLiteral("-style=fusion")});
    plays("--style NAME: two dashes as one", {QStringLiteral("--style"), QStringLiteral("fusion")});
    plays("-stylesheet FILE", {QStringLiteral("-stylesheet"), sheet});
    plays("-stylesheet=FILE", {QStringLiteral("-stylesheet=") + sheet});
    plays("-stylesheet FILE of exactly 1 MiB", {QStringLiteral("-stylesheet"), file("full.qss")});
    plays("-widgetcount", {QStringLiteral("-widgetcount")});
    plays("-reverse", {QStringLiteral("-reverse")});
    plays("--reverse", {QStringLiteral("--reverse")});
    plays("-qmljsdebugger=PORT", {QStringLiteral("-qmljsdebugger=port:3768")});
    // QGuiApplication's.
    plays("-platform xcb", {QStringLiteral("-platform"), QStringLiteral("xcb")});
    plays("--platform xcb", {QStringLiteral("--platform"), QStringLiteral("xcb")});
    plays("-platformpluginpath DIR", {QStringLiteral("-platformpluginpath"), file("plugins")});
    plays("-platformtheme NAME", {QStringLiteral("-platformtheme"), QStringLiteral("none")});
    plays("-qwindowgeometry WxH+X+Y",
          {QStringLiteral("-qwindowgeometry"), QStringLiteral("600x400+20+30")}, placed);
    plays("-qwindowtitle TITLE", {QStringLiteral("-qwindowtitle"), QStringLiteral("Puzzle")},
          puzzleTitle);
    plays("-qwindowicon FILE", {QStringLiteral("-qwindowicon"), icon});
    plays("-session ID", {QStringLiteral("-session"), QStringLiteral("nolira_1")});
    // The X11 platform's, and QGuiApplication's aliases for it.
    plays("-display DISPLAY, DISPLAY dead",
          {QStringLiteral("-display"), qEnvironmentVariable("DISPLAY")}, {}, dead);
    plays("-display DISPLAY, no DISPLAY",
          {QStringLiteral("-display"), qEnvironmentVariable("DISPLAY")}, {}, none);
    plays("-geometry WxH+X+Y", {QStringLiteral("-geometry"), QStringLiteral("600x400+20+30")},
          placed);
    plays("-title TITLE", {QStringLiteral("-title"), QStringLiteral("Puzzle")}, puzzleTitle);
    plays("-icon FILE", {QStringLiteral("-icon"), icon});
    plays("-name NAME", {QStringLiteral("-name"), QStringLiteral("puzzle")}, named);
    plays("-nograb", {QStringLiteral("-nograb")});
    plays("--nograb", {QStringLiteral("--nograb")});
    plays("-dograb", {QStringLiteral("-dograb")});
    // A visual the server lacks ("-visual 1" on Xvfb) Qt 6.4 takes too, but
    // then crashes as it makes the first window, as any Qt program does.
    plays("-visual ID", {QStringLiteral("-visual"), visual.visual}, visual);
    plays("several at once",
          {QStringLiteral("-nograb"), QStringLiteral("-style"), QStringLiteral("fusion"),
           QStringLiteral("-reverse"), QStringLiteral("-qwindowtitle"), QStringLiteral("Puzzle")},
          puzzleTitle);

    refused("an unknown option", {QStringLiteral("--foo")}, QStringLiteral("--foo"));
    refused("an unknown single-dash word", {QStringLiteral("-bogus")}, QStringLiteral("-bogus"));
    refused("an unknown option before a known one",
            {QStringLiteral("--foo"), QStringLiteral("-reverse")}, QStringLiteral("--foo"));
    refused("a stray word", {QStringLiteral("puzzle")}, QStringLiteral("puzzle"));
    refused("-sync: X11's in Qt 5, not in Qt 6", {QStringLiteral("-sync")},
            QStringLiteral("-sync"));
    refused("-dialogs=none: Windows only", {QStringLiteral("-dialogs=none")},
            QStringLiteral("-dialogs=none"));
    refused("-fontengine=freetype: Windows only", {QStringLiteral("-fontengine=freetype")},
            QStringLiteral("-fontengine=freetype"));
    // An option without a value takes no word after it.
    refused("-nograb takes no value", {QStringLiteral("-nograb"), QStringLiteral("puzzle")},
            QStringLiteral("puzzle"));
    refused("-reverse takes no value", {QStringLiteral("-reverse"), QStringLiteral("puzzle")},
            QStringLiteral("puzzle"));
    refused("-dograb takes no value", {QStringLiteral("-dograb"), QStringLiteral("puzzle")},
            QStringLiteral("puzzle"));
    // An option with a value lacks it at the end of the line.
    for (const char* option : {"-style", "-stylesheet", "-session", "-display", "-name", "-visual"})
        refused(qPrintable(QStringLiteral("%1 without its value").arg(QLatin1String(option))),
                {QLatin1String(option)}, QLatin1String(option));
    // The X11 platform's options belong to it alone.
    refused("-nograb on another platform",
            {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-nograb")},
            QStringLiteral("-nograb"));
    refused("-geometry on another platform",
            {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-geometry"),
             QStringLiteral("600x400+20+30")},
            QStringLiteral("-geometry"));
    // Style sheets that cannot be one, in both of Qt's spellings.
    const std::pair<const char*, QString> unfit[] = {
        {"a pipe", file("pipe.qss")},     {"a device", QStringLiteral("/dev/null")},
        {"a folder", file("folder.qss")}, {"over 1 MiB", file("over.qss")},
        {"missing", file("missing.qss")},
    };
    for (const auto& [what, path] : unfit) {
        refused(qPrintable(QStringLiteral("-stylesheet FILE, %1").arg(QLatin1String(what))),
                {QStringLiteral("-stylesheet"), path}, path);
        refused(qPrintable(QStringLiteral("-stylesheet=FILE, %1").arg(QLatin1String(what))),
                {QStringLiteral("-stylesheet=") + path}, path);
    }
    refused(
        "a screen configuration that is a pipe",
        {QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=") + file("pipe.qss")},
        file("pipe.qss"));

    answered("--help, no display", {QStringLiteral("--help")}, Outcome::Help);
    answered("-h, no display", {QStringLiteral("-h")}, Outcome::Help);
    answered("--version, no display", {QStringLiteral("--version")}, Outcome::Version);
    answered("-v, no display", {QStringLiteral("-v")}, Outcome::Version);
    answered("--help beside a Qt option",
             {QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-h")},
             Outcome::Help);
    answered("--version beside an unknown option",
             {QStringLiteral("--foo"), QStringLiteral("--version")}, Outcome::Version);
    answered("--help before a style sheet that cannot be one",
             {QStringLiteral("--help"), QStringLiteral("-stylesheet"), file("pipe.qss")},
             Outcome::Help);
}

void CommandLineTest::options() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(Outcome, outcome);
    QFETCH(QString, named);
    QFETCH(Shown, shown);
    QProcessEnvironment env = nolira::test::gameEnvironment(display != QLatin1String("none"));
    if (display == QLatin1String("dead"))
        env.insert(QStringLiteral("DISPLAY"), nolira::test::deadDisplay());

    GameProcess game(arguments, env);
    QVERIFY(game.started());
    // The window may map without a DISPLAY: -display names the test's server.
    const std::optional<GameWindow> window =
        display == QLatin1String("live") || outcome == Outcome::Plays ? game.waitForWindow(10000)
                                                                      : std::nullopt;
    if (outcome == Outcome::Plays) {
        QVERIFY2(window, qPrintable(QStringLiteral("no window; standard error:\n") + game.error()));
        // Qt may name the window after the program for a moment as it maps it.
        GameWindow seen = *window;
        for (QDeadlineTimer settle(3000); !shows(seen, shown) && !settle.hasExpired();) {
            QTest::qWait(50);
            seen = nolira::test::mappedGameWindow().value_or(seen);
        }
        QVERIFY2(!game.finished(), "the game ended by itself");
        QCOMPARE(seen.title, shown.title);
        QCOMPARE(seen.instance, shown.instance);
        if (!shown.geometry.isEmpty())
            QCOMPARE(seen.geometry, shown.geometry);
        if (!shown.visual.isEmpty())
            QCOMPARE(seen.visual, shown.visual);
        game.stop();
        QCOMPARE(game.output(), QString());
        QCOMPARE(game.error(), QString());
        return;
    }

    QVERIFY2(!window, "a window was mapped");
    QVERIFY2(game.waitForEnd(10000), "the program did not end by itself");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    switch (outcome) {
    case Outcome::Refused: {
        QCOMPARE(game.exitCode(), 2);
        QCOMPARE(game.output(), QString());
        const QString line =
            QStringLiteral(R"(nolira: [^\n]*'%1'[^\n]*\n)").arg(QRegularExpression::escape(named));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(line))
                     .match(game.error())
                     .hasMatch(),
                 qPrintable(QStringLiteral("standard error:\n") + game.error()));
        break;
    }
    case Outcome::Help:
        QCOMPARE(game.exitCode(), 0);
        QVERIFY2(game.output().startsWith(QLatin1String("Usage: nolira [options]\n")),
                 qPrintable(game.output()));
        QCOMPARE(game.error(), QString());
        break;
    case Outcome::Version:
        QCOMPARE(game.exitCode(), 0);
        QCOMPARE(game.output(), QStringLiteral("nolira " NOLIRA_VERSION "\n"));
        QCOMPARE(game.error(), QString());
        break;
    case Outcome::Plays:
        break;
    }
}

// The usage and the manual page name the same options, the game's own and
// Qt's.
void CommandLineTest::helpAgreesWithTheManual() {
    GameProcess game({QStringLiteral("--help")}, nolira::test::gameEnvironment(false));
    QVERIFY(game.waitForEnd(10000));
    QStringList usage;
    for (const QString& line : game.output().split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("  -"))) // the option, two spaces, what it does
            usage << line.trimmed().section(QLatin1String("  "), 0, 0);

    QFile page(QStringLiteral(NOLIRA_SOURCE_DIR "/data/nolira.6.in"));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    // The tagged paragraphs of OPTIONS: ".TP" and then the option's line, in
    // roff, "\-" for a dash.
    const QStringList roff = QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'));
    QStringList manual;
    const qsizetype start = roff.indexOf(QStringLiteral(".SH OPTIONS"));
    QVERIFY(start >= 0);
    for (qsizetype i = start + 1; i + 1 < roff.size() && !roff[i].startsWith(QLatin1String(".SH"));
         ++i) {
        if (roff[i] == QLatin1String(".TP")) {
            QString line = roff[i + 1];
            line.remove(QRegularExpression(QStringLiteral(R"(^\.[A-Z]+ )")));
            manual << line.replace(QLatin1String("\\-"), QLatin1String("-"));
        }
    }
    QVERIFY(!manual.isEmpty());
    QCOMPARE(optionsOf(usage), optionsOf(manual));
}

NOLIRA_TEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
