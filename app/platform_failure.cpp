// Qt's messages held while the platform starts, and its fatal one told plainly.
#include "platform_failure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <QRegularExpression>

namespace nolira {

namespace {

// The platform asked for (-platform, else QT_QPA_PLATFORM; empty for Qt's
// own choice), the X display asked for with -display, and Qt's messages so
// far, each formatted as it came, by Qt's own rules (QT_MESSAGE_PATTERN
// included).
struct GuardState {
    QString requested;
    QString display;
    QtMessageHandler previous = nullptr;
    QStringList held;
};
std::optional<GuardState> state;
// The guard's state, there from its constructor to its destructor: the only
// time its handler is installed and can be called.
GuardState& current() {
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): there, as above
    return *state;
}

// The plugins Qt lists in its fatal message, the only place it names them
// before an application exists, in alphabetical order: Qt lists them in the
// order their files happen to lie in the folder.
QStringList availablePlugins(const QString& fatal) {
    static const QRegularExpression list(
        QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
    const QRegularExpressionMatch match = list.match(fatal);
    if (!match.hasMatch())
        return {};
    QStringList plugins = match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    plugins.sort();
    return plugins;
}

// The plugin names in a platform request such as "wayland;xcb" or
// "offscreen:configfile=...".
QStringList requestedPlugins(const QString& requested) {
    QStringList names;
    for (const QString& entry : requested.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << entry.section(QLatin1Char(':'), 0, 0);
    return names;
}

// An environment variable as the message names it.
QString setting(const char* name, const QString& value) {
    return value.isEmpty() ? QStringLiteral("%1 is not set").arg(QLatin1String(name))
                           : QStringLiteral("%1=%2").arg(QLatin1String(name), value);
}

// What to tell the player when no platform could start: `asked` is the
// -display value, `display` and `waylandDisplay` the values of DISPLAY and
// WAYLAND_DISPLAY, `available` the plugins Qt has.
QString platformFailureMessage(const QString& requested, const QString& asked,
                               const QString& display, const QString& waylandDisplay,
                               const QStringList& available) {
    const QStringList plugins = requestedPlugins(requested);
    const bool noneExists =
        !plugins.isEmpty() && !available.isEmpty() &&
        std::none_of(plugins.begin(), plugins.end(),
                     [&](const QString& plugin) { return available.contains(plugin); });
    if (noneExists)
        return QStringLiteral("nolira: there is no Qt platform plugin \"%1\".\n"
                              "nolira: -platform and QT_QPA_PLATFORM take one of: %2.\n")
            .arg(plugins.join(QStringLiteral("\", \"")), available.join(QStringLiteral(", ")));

    const QString session =
        QStringLiteral("nolira: the game needs a graphical session (X11 or Wayland).\n");
    if (asked.isEmpty() && display.isEmpty() && waylandDisplay.isEmpty())
        return QStringLiteral("nolira: no display could be opened: neither DISPLAY nor "
                              "WAYLAND_DISPLAY is set.\n") +
               session;
    const QString through = requested.isEmpty() ? QString()
                                                : QStringLiteral(" with the platform plugin \"%1\"")
                                                      .arg(plugins.join(QStringLiteral("\", \"")));
    // The X11 platform opens -display where it is given, DISPLAY only where not.
    const QString x =
        asked.isEmpty() ? setting("DISPLAY", display) : QStringLiteral("-display %1").arg(asked);
    return QStringLiteral("nolira: no display could be opened%1 (%2, %3).\n")
               .arg(through, x, setting("WAYLAND_DISPLAY", waylandDisplay)) +
           session;
}

void holdOrExplain(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        current().held << qFormatLogMessage(type, context, text);
        return;
    }
    const QString message = platformFailureMessage(
        current().requested, current().display, qEnvironmentVariable("DISPLAY"),
        qEnvironmentVariable("WAYLAND_DISPLAY"), availablePlugins(text));
    std::fputs(message.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Out at once: the application is half made, and nothing of it may run
    // its destructors or exit handlers now.
    std::_Exit(kNoDisplayExitCode);
}

} // namespace

PlatformFailureGuard::PlatformFailureGuard(const QString& platform, const QString& display) {
    GuardState& made = state.emplace();
    made.requested = platform;
    made.display = display;
    made.previous = qInstallMessageHandler(holdOrExplain);
}

PlatformFailureGuard::~PlatformFailureGuard() {
    qInstallMessageHandler(current().previous);
    // As Qt's own handler writes a message; a pattern that left nothing of
    // one (a null string) writes no line.
    for (const QString& line : current().held)
        if (!line.isNull())
            std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    state.reset();
}

} // namespace nolira
