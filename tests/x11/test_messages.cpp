// Every message of the program's own, line for line, in one table: its
// answers on the command line, each kind of misuse, each way a display cannot
// be opened, the list of platforms, and the box of a link that cannot open.
// And Qt's own messages, which reach standard error once and unchanged,
// whenever Qt gives them.
#include "game_process.h"
#include "links.h"
#include "test_main.h"
#include "window_fixture.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <xcb/xcb.h>

using nolira::test::GameProcess;

namespace {

// How a message is brought about: the game started with `arguments` and
// `env` ("NAME=VALUE", or "NAME" to remove it) beside `display` ("live": the
// test's X server, "none", "dead": one nobody answers on), or, where `menu`
// names a menu item, that item chosen in a window of the test's own whose
// desktop opens no link.
struct Provoke {
    QStringList arguments;
    QString display;
    QStringList env;
    QString menu;
};

Provoke run(const QStringList& arguments, const QString& display = QStringLiteral("live"),
            const QStringList& env = {}) {
    return {arguments, display, env, {}};
}

Provoke menuItem(const QString& name) {
    return {{}, {}, {}, name};
}

// Asks the X server to hand the window `id` a client message of the type
// `type`, which no program knows.
bool sendClientMessage(const QString& id, const char* type) {
    bool ok = false;
    const xcb_window_t window = id.toUInt(&ok, 16);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!ok || xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(type)), type),
            nullptr),
        &std::free);
    if (!atom) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom->atom;
    char wire[sizeof event];
    std::memcpy(wire, &event, sizeof event);
    // Checked: the server has dealt with the request before the connection
    // goes, and says whether it could.
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection, xcb_send_event_checked(connection, 0, window,
                                                             XCB_EVENT_MASK_NO_EVENT, wire)),
        &std::free);
    xcb_disconnect(connection);
    return !error;
}

// A listener on X display `n`'s abstract socket alone, as an X server in
// another root or a container is seen from here: it takes connections and
// never answers.
class ListenerElsewhere {
public:
    explicit ListenerElsewhere(int n) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const nolira::test::DisplaySocket at = nolira::test::displaySocket(n, true);
        listening_ = fd_ >= 0 &&
                     ::bind(fd_, reinterpret_cast<const sockaddr*>(&at.address), at.length) == 0 &&
                     ::listen(fd_, 8) == 0;
    }
    ~ListenerElsewhere() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ListenerElsewhere(const ListenerElsewhere&) = delete;
    ListenerElsewhere& operator=(const ListenerElsewhere&) = delete;
    bool listening() const { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

} // namespace

Q_DECLARE_METATYPE(Provoke)

class MessagesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void messages_data();
    void messages();
    void qtMessagesOnceAndUnchanged_data();
    void qtMessagesOnceAndUnchanged();
    void displayTakenElsewhereIsNotDead();

private:
    QTemporaryDir dir_;
    QString dead_;
    QString file(const char* name) const { return dir_.filePath(QLatin1String(name)); }
};

void MessagesTest::initTestCase() {
    QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under an X server (harness/under-x)");
    QVERIFY(dir_.isValid());
    dead_ = nolira::test::deadDisplay();
    QFile over(file("over.qss"));
    QVERIFY(over.open(QIODevice::WriteOnly) && over.resize((1 << 20) + 1));
    over.close();
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder.qss")));
    QCOMPARE(::mkfifo(QFile::encodeName(file("screens.json")).constData(), 0600), 0);
}

void MessagesTest::messages_data() {
    QTest::addColumn<Provoke>("provoke");
    QTest::addColumn<int>("exitCode");  // of the game; none for a box
    QTest::addColumn<QString>("out");   // standard output, whole; a box's title
    QTest::addColumn<QString>("error"); // standard error, whole; a box's text

    auto row = [](const char* name, const Provoke& provoke, int exitCode, const QString& out,
                  const QString& error) {
        QTest::newRow(name) << provoke << exitCode << out << error;
    };
    const QString none;

    row("--help", run({QStringLiteral("--help")}), 0,
        QStringLiteral(
            "Usage: nolira [options]\n"
            "Nolira, a number logic puzzle. Fill N rows of N + 1 fields (N = 3, 4 or 5)\n"
            "so that each row holds one number M exactly M times and 0 in its other\n"
            "fields, and the column sums shown below the rows come out.\n"
            "The game opens a window: it needs a graphical session (X11 or Wayland).\n"
            "\n"
            "Options:\n"
            "  -h, --help         Show this help and exit.\n"
            "  -v, --version      Show the version and exit.\n"
            "\n"
            "Qt's standard options are accepted too, among them:\n"
            "  -platform NAME     The windowing platform plugin (xcb, wayland, ...).\n"
            "  -display DISPLAY   The X display to open (X11 only).\n"
            "  -style NAME        The widget style (Fusion, Windows, ...).\n"
            "  -stylesheet FILE   A Qt style sheet: a regular file of at most 1 MiB.\n"
            "  -platformtheme NAME\n"
            "                     The platform theme plugin.\n"
            "  -reverse           Lay the menu bar out from right to left.\n"),
        none);
    row("--version", run({QStringLiteral("--version")}), 0,
        QStringLiteral("nolira " NOLIRA_VERSION "\n"), none);

    // Misuse: one line each, and the way to the usage.
    row("an unknown option", run({QStringLiteral("--foo"), QStringLiteral("-reverse")}), 2, none,
        QStringLiteral("nolira: unknown option '--foo' (see 'nolira --help')\n"));
    row("an unknown option last, or a value missing", run({QStringLiteral("-style")}), 2, none,
        QStringLiteral("nolira: unknown option '-style', or its value is missing "
                       "(see 'nolira --help')\n"));
    row("an unknown option last, its value in it", run({QStringLiteral("-dialogs=none")}), 2, none,
        QStringLiteral("nolira: unknown option '-dialogs=none' (see 'nolira --help')\n"));
    row("a stray argument", run({QStringLiteral("-reverse"), QStringLiteral("puzzle")}), 2, none,
        QStringLiteral("nolira: unexpected argument 'puzzle' (see 'nolira --help')\n"));
    row("a style sheet that is no regular file",
        run({QStringLiteral("-stylesheet"), file("folder.qss")}), 2, none,
        QStringLiteral("nolira: the style sheet '%1' is not a regular file "
                       "(see 'nolira --help')\n")
            .arg(file("folder.qss")));
    row("a style sheet over 1 MiB", run({QStringLiteral("-stylesheet=") + file("over.qss")}), 2,
        none,
        QStringLiteral("nolira: the style sheet '%1' is larger than 1 MiB (see 'nolira --help')\n")
            .arg(file("over.qss")));
    row("a style sheet that is missing", run({QStringLiteral("-stylesheet"), file("none.qss")}), 2,
        none,
        QStringLiteral("nolira: there is no style sheet '%1' (see 'nolira --help')\n")
            .arg(file("none.qss")));
    row("a screen configuration that is no regular file",
        run({QStringLiteral("-platform"),
             QStringLiteral("offscreen:configfile=") + file("screens.json")}),
        2, none,
        QStringLiteral("nolira: the platform configuration file '%1' is not a regular file "
                       "(see 'nolira --help')\n")
            .arg(file("screens.json")));
    row("a screen configuration over 1 MiB, from QT_QPA_PLATFORM",
        run({}, QStringLiteral("live"),
            {QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=") + file("over.qss")}),
        2, none,
        QStringLiteral("nolira: the platform configuration file '%1' is larger than 1 MiB "
                       "(see 'nolira --help')\n")
            .arg(file("over.qss")));

    // No display: what is missing, and what the game needs.
    const QString session =
        QStringLiteral("nolira: the game needs a graphical session (X11 or Wayland).\n");
    row("neither DISPLAY nor WAYLAND_DISPLAY", run({}, QStringLiteral("none")), 1, none,
        QStringLiteral("nolira: no display could be opened: neither DISPLAY nor "
                       "WAYLAND_DISPLAY is set.\n") +
            session);
    row("a DISPLAY nobody answers on", run({}, QStringLiteral("dead")), 1, none,
        QStringLiteral("nolira: no display could be opened (DISPLAY=%1, WAYLAND_DISPLAY is not "
                       "set).\n")
                .arg(dead_) +
            session);
    row("-display nobody answers on, beside a DISPLAY that would",
        run({QStringLiteral("-display"), dead_}), 1, none,
        QStringLiteral("nolira: no display could be opened (-display %1, WAYLAND_DISPLAY is not "
                       "set).\n")
                .arg(dead_) +
            session);
    row("-display nobody answers on, no DISPLAY",
        run({QStringLiteral("-display"), dead_}, QStringLiteral("none")), 1, none,
        QStringLiteral("nolira: no display could be opened (-display %1, WAYLAND_DISPLAY is not "
                       "set).\n")
                .arg(dead_) +
            session);
    row("a WAYLAND_DISPLAY nobody answers on",
        run({}, QStringLiteral("none"), {QStringLiteral("WAYLAND_DISPLAY=nolira-nobody")}), 1, none,
        QStringLiteral("nolira: no display could be opened (DISPLAY is not set, "
                       "WAYLAND_DISPLAY=nolira-nobody).\n") +
            session);
    row("a platform asked for that cannot open the display",
        run({QStringLiteral("-platform"), QStringLiteral("xcb")}, QStringLiteral("dead")), 1, none,
        QStringLiteral("nolira: no display could be opened with the platform plugin \"xcb\" "
                       "(DISPLAY=%1, WAYLAND_DISPLAY is not set).\n")
                .arg(dead_) +
            session);
    // Debian 12's qt6-base and qt6-wayland, which the install step installs.
    const QString platforms =
        QStringLiteral("nolira: -platform and QT_QPA_PLATFORM take one of: eglfs, linuxfb, "
                       "minimal, minimalegl, offscreen, vkkhrdisplay, vnc, wayland, "
                       "wayland-egl, xcb.\n");
    row("-platform naming no plugin",
        run({QStringLiteral("-platform"), QStringLiteral("nonsense")}), 1, none,
        QStringLiteral("nolira: there is no Qt platform plugin \"nonsense\".\n") + platforms);
    // A plugin's parameters are no part of its name.
    row("-platform naming no plugin, with parameters",
        run({QStringLiteral("-platform"), QStringLiteral("nonsense:size=4")}), 1, none,
        QStringLiteral("nolira: there is no Qt platform plugin \"nonsense\".\n") + platforms);
    row("a platform with parameters that cannot open the display",
        run({QStringLiteral("-platform"), QStringLiteral("xcb:nograb")}, QStringLiteral("dead")), 1,
        none,
        QStringLiteral("nolira: no display could be opened with the platform plugin \"xcb\" "
                       "(DISPLAY=%1, WAYLAND_DISPLAY is not set).\n")
                .arg(dead_) +
            session);
    row("QT_QPA_PLATFORM naming no plugin",
        run({}, QStringLiteral("live"), {QStringLiteral("QT_QPA_PLATFORM=nonsense;nothing")}), 1,
        none,
        QStringLiteral("nolira: there is no Qt platform plugin \"nonsense\", \"nothing\".\n") +
            platforms);

    // The box of a link that cannot open: its title, then its text.
    const QString cannotOpen =
        QStringLiteral("The web page could not be opened. Perhaps no web browser is "
                       "installed.\r\n\r\nIts address, to copy into a browser:\r\n%1");
    row("the puzzle website cannot open", menuItem(QStringLiteral("mHelpWebsite")), 0,
        QStringLiteral("Nolira"), cannotOpen.arg(QLatin1String(nolira::links::kWebsitePuzzles)));
    row("the inventor's page cannot open", menuItem(QStringLiteral("mHelpWebsite2")), 0,
        QStringLiteral("Nolira"), cannotOpen.arg(QLatin1String(nolira::links::kInventorPage)));
}

void MessagesTest::messages() {
    QFETCH(Provoke, provoke);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, error);

    if (!provoke.menu.isEmpty()) {
        nolira::test::WindowFixture f;
        f.desktop.opens = false;
        f.child<QAction>(provoke.menu)->trigger();
        QTRY_COMPARE(int(f.desktop.messages.size()), 1);
        QCOMPARE(f.desktop.messages[0].title, out);
        QCOMPARE(f.desktop.messages[0].text, error);
        QVERIFY2(f.desktop.messages[0].copyable, "the address cannot be copied");
        return;
    }

    QProcessEnvironment env =
        nolira::test::gameEnvironment(provoke.display != QLatin1String("none"));
    if (provoke.display == QLatin1String("dead"))
        env.insert(QStringLiteral("DISPLAY"), dead_);
    for (const QString& setting : provoke.env) {
        if (setting.contains(QLatin1Char('=')))
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        else
            env.remove(setting);
    }
    GameProcess game(provoke.arguments, env);
    QVERIFY(game.started());
    QVERIFY2(game.waitForEnd(10000), "the program did not end by itself");
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), exitCode);
    QCOMPARE(game.output(), out);
    QCOMPARE(game.error(), error);
}

void MessagesTest::qtMessagesOnceAndUnchanged_data() {
    QTest::addColumn<QString>("pattern"); // QT_MESSAGE_PATTERN; empty for Qt's own
    QTest::addColumn<QString>("before");  // standard error once the window is mapped
    QTest::addColumn<QString>("after");   // what a message to the window adds

    // Two warnings of Qt's while the application starts, from QGuiApplication
    // (an unknown scale factor rounding policy) and from QApplication, one of
    // two lines; one from the X11 platform once the window is open. This Qt
    // builds no file, line or function into them. The styles Qt names are
    // the style plugins installed beside it (Debian 13's KDE packages add
    // Breeze), as this test's own Qt finds them.
    const QString styles =
        QStringLiteral("\tAvailable styles: ") + QStyleFactory::keys().join(QStringLiteral(", "));
    QTest::newRow("Qt's format")
        << QString()
        << (QStringLiteral(
                "Unknown scale factor rounding policy: nonsense. Supported values are: "
                "Round, Ceil, Floor, RoundPreferFloor, PassThrough.\n"
                "QApplication: invalid style override 'nonsense' passed, ignoring it.\n") +
            styles + QLatin1Char('\n'))
        << QStringLiteral("qt.qpa.xcb: Unhandled client message:  \"NOLIRA_TEST_MESSAGE\"\n");
    QTest::newRow("every field of the context")
        << QStringLiteral("%{type}|%{category}|%{file}|%{line}|%{function}|%{message}")
        << (QStringLiteral("warning|default|unknown|0|unknown|Unknown scale factor rounding "
                           "policy: nonsense. Supported values are: Round, Ceil, Floor, "
                           "RoundPreferFloor, PassThrough.\n"
                           "warning|default|unknown|0|unknown|QApplication: invalid style "
                           "override 'nonsense' passed, ignoring it.\n") +
            styles + QLatin1Char('\n'))
        << QStringLiteral("warning|qt.qpa.xcb|unknown|0|unknown|Unhandled client message:  "
                          "\"NOLIRA_TEST_MESSAGE\"\n");
}

// The real binary: what Qt says while the game starts comes out when the
// window is open, each message once and as Qt wrote it, and what Qt says
// once the game runs comes out at once.
void MessagesTest::qtMessagesOnceAndUnchanged() {
    QFETCH(QString, pattern);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QProcessEnvironment env = nolira::test::gameEnvironment(true);
    if (!pattern.isEmpty())
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), pattern);
    env.insert(QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY"), QStringLiteral("nonsense"));
    GameProcess game({QStringLiteral("-style"), QStringLiteral("nonsense")}, env);
    const std::optional<nolira::test::GameWindow> window = game.waitForWindow(10000);
    QVERIFY2(window, qPrintable(QStringLiteral("no window; standard error:\n") + game.error()));
    QCOMPARE(game.error(), before);

    QVERIFY(sendClientMessage(window->id, "NOLIRA_TEST_MESSAGE"));
    QVERIFY2(game.waitForError(QStringLiteral("NOLIRA_TEST_MESSAGE"), 10000),
             qPrintable(QStringLiteral("standard error:\n") + game.error()));
    // Time for a second copy to come, if one were to.
    QTest::qWait(300);
    QVERIFY2(!game.finished(), "the game ended");
    game.stop();
    QCOMPARE(game.error(), before + after);
    QCOMPARE(game.output(), QString());
}

// The rows of a display nobody answers on take one that nothing listens on
// anywhere on the machine: one taken in another root, which only its
// abstract socket shows here, answers (it may refuse, or never speak).
void MessagesTest::displayTakenElsewhereIsNotDead() {
    const QString first = nolira::test::deadDisplay();
    const ListenerElsewhere elsewhere(first.mid(1).toInt());
    QVERIFY2(elsewhere.listening(),
             qPrintable(QStringLiteral("no listener on the abstract socket of ") + first));
    const QString dead = nolira::test::deadDisplay();
    QVERIFY2(
        dead != first,
        qPrintable(first + QStringLiteral(" is taken on its abstract socket, yet named dead")));

    QProcessEnvironment env = nolira::test::gameEnvironment(true);
    env.insert(QStringLiteral("DISPLAY"), dead);
    GameProcess game({}, env);
    QVERIFY(game.started());
    QVERIFY2(game.waitForEnd(10000), "the program did not end by itself");
    QCOMPARE(game.exitCode(), 1);
    QCOMPARE(
        game.error(),
        QStringLiteral("nolira: no display could be opened (DISPLAY=%1, WAYLAND_DISPLAY is not "
                       "set).\n"
                       "nolira: the game needs a graphical session (X11 or Wayland).\n")
            .arg(dead));
}

int main(int argc, char* argv[]) {
    if (nolira::test::saidItNeedsItsRunner())
        return 1;
    // The test's own window is off any screen; the game's start on the X server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessagesTest test;
    return nolira::test::toldHowToRunAlone(QTest::qExec(&test, argc, argv));
}

#include "test_messages.moc"
