#pragma once

// The built game in a process of its own, started as a shell starts it, and
// its window as the X server sees it from outside. NOLIRA_BINARY names the
// game.

#include <cstddef>
#include <cstring>
#include <optional>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace nolira::test {

// The environment of the test with none of the settings that choose a
// platform; DISPLAY only where `display`.
inline QProcessEnvironment gameEnvironment(bool display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                             "QT_MESSAGE_PATTERN", "QT_LOGGING_RULES"})
        env.remove(QLatin1String(name));
    if (!display)
        env.remove(QStringLiteral("DISPLAY"));
    return env;
}

// The address of X display `n`'s socket, as libxcb connects to it: the
// abstract one, which every /tmp of the network namespace shares (another
// root's, a container's), or the file in this /tmp.
struct DisplaySocket {
    sockaddr_un address{};
    socklen_t length = 0;
};
inline DisplaySocket displaySocket(int n, bool abstract) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
    DisplaySocket socket;
    socket.address.sun_family = AF_UNIX;
    const std::size_t start = abstract ? 1 : 0; // an abstract name begins with a 0 byte
    std::memcpy(socket.address.sun_path + start, path.data(), path.size());
    socket.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + path.size());
    return socket;
}

// Whether anything listens on X display `n`, on either socket.
inline bool displayListens(int n) {
    for (const bool abstract : {true, false}) {
        const DisplaySocket to = displaySocket(n, abstract);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool connected =
            fd >= 0 &&
            ::connect(fd, reinterpret_cast<const sockaddr*>(&to.address), to.length) == 0;
        if (fd >= 0)
            ::close(fd);
        if (connected)
            return true;
    }
    return false;
}

// An X display number nothing listens on anywhere on the machine, and that
// no server here is starting on (its lock file taken). No file in this /tmp
// proves a display free: an X server in another root listens on the
// abstract socket alone, as seen from here.
inline QString deadDisplay() {
    int n = 90;
    while (displayListens(n) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
        ++n;
    return QStringLiteral(":%1").arg(n);
}

// A top-level window of the game, as xwininfo lists it.
struct GameWindow {
    QString id;
    QString title;
    QString instance; // WM_CLASS: the instance name, then the class
    QString windowClass;
    QString geometry; // WxH+X+Y
    QString visual;   // the X visual's id
};

// The mapped window of class "nolira" on the X server of DISPLAY, if any.
inline std::optional<GameWindow> mappedGameWindow() {
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree.waitForFinished(5000))
        return std::nullopt;
    // 0x200006 "Nolira": ("nolira" "nolira")  1040x592+314+86  +314+86
    // Not a raw string: moc misreads one that holds quotes, and the file after it.
    static const QRegularExpression line(
        QStringLiteral("^\\s*(0x[0-9a-f]+) \"(.*)\": \\(\"([^\"]*)\" \"(nolira)\"\\)\\s+"
                       "(\\d+x\\d+\\+-?\\d+\\+-?\\d+)"),
        QRegularExpression::MultilineOption);
    auto windows = line.globalMatch(QString::fromLocal8Bit(tree.readAllStandardOutput()));
    while (windows.hasNext()) {
        const QRegularExpressionMatch match = windows.next();
        QProcess info;
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), match.captured(1)});
        if (!info.waitForFinished(5000))
            continue;
        const QString details = QString::fromLocal8Bit(info.readAllStandardOutput());
        if (!details.contains(QLatin1String("Map State: IsViewable")))
            continue;
        static const QRegularExpression visual(QStringLiteral(R"(Visual: (0x[0-9a-f]+))"));
        return GameWindow{match.captured(1), match.captured(2), match.captured(3),
                          match.captured(4), match.captured(5), visual.match(details).captured(1)};
    }
    return std::nullopt;
}

// The game, started with `arguments` and `env`; stopped by its pid at the
// latest when this goes.
class GameProcess {
public:
    GameProcess(const QStringList& arguments, const QProcessEnvironment& env) {
        game_.setProcessEnvironment(env);
        game_.start(QStringLiteral(NOLIRA_BINARY), arguments);
        started_ = game_.waitForStarted(5000);
    }
    ~GameProcess() { stop(); }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return started_; }

    // Waits until the game ends or its window is mapped on the test's X
    // server, for at most `milliseconds`; returns the window, if one is
    // mapped. Where the test has no X server it only waits for the end.
    std::optional<GameWindow> waitForWindow(int milliseconds) {
        const bool display = qEnvironmentVariableIsSet("DISPLAY");
        QDeadlineTimer deadline(milliseconds);
        while (started_ && !deadline.hasExpired()) {
            if (game_.waitForFinished(50)) {
                finished_ = true;
                return std::nullopt;
            }
            if (display)
                if (std::optional<GameWindow> window = mappedGameWindow())
                    return window;
        }
        return std::nullopt;
    }

    // Whether the game ended by itself within `milliseconds`.
    bool waitForEnd(int milliseconds) {
        finished_ = finished_ || (started_ && game_.waitForFinished(milliseconds));
        return finished_;
    }

    // Waits until standard error holds `text`, for at most `milliseconds`.
    bool waitForError(const QString& text, int milliseconds) {
        QDeadlineTimer deadline(milliseconds);
        while (!error().contains(text)) {
            if (deadline.hasExpired() || game_.state() == QProcess::NotRunning)
                return error().contains(text);
            game_.waitForReadyRead(50);
        }
        return true;
    }

    // Kills a game still running, and waits for it.
    void stop() {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished(5000);
        }
    }

    bool finished() const { return finished_; } // by itself
    QProcess::ExitStatus exitStatus() const { return game_.exitStatus(); }
    int exitCode() const { return game_.exitCode(); }
    // Everything the game wrote to each stream so far.
    QString output() { return read(QProcess::StandardOutput, out_); }
    QString error() { return read(QProcess::StandardError, err_); }

private:
    QString read(QProcess::ProcessChannel channel, QByteArray& kept) {
        game_.setReadChannel(channel);
        kept += game_.readAll();
        return QString::fromLocal8Bit(kept);
    }

    QProcess game_;
    bool started_ = false;
    bool finished_ = false;
    QByteArray out_;
    QByteArray err_;
};

} // namespace nolira::test
