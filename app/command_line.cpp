// The game's help and version, and the words for a command line not understood.
#include "command_line.h"

#include "app_info.h"

#include <QFileInfo>

namespace nolira {

namespace {

constexpr char kHelp[] =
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
    "  -reverse           Lay the menu bar out from right to left.\n";

// Larger than any real style sheet by far, and small enough to read at once.
constexpr qint64 kFileLimit = qint64(1) << 20;
constexpr char kFileLimitText[] = "1 MiB";

// An option as Qt compares it: one leading dash, as "--platform" is "-platform".
QString asQtReadsIt(const QString& argument) {
    return argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
}

// The value after the last `option` that has a word after it, as Qt reads
// options that take a value. A value that is itself spelled as this option
// is read as the option, where Qt would read it as the value before: nobody
// names a platform "-platform".
QString lastValueOf(const QStringList& arguments, const char* option) {
    QString value;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (asQtReadsIt(arguments[i]) == QLatin1String(option))
            value = arguments[++i];
    }
    return value;
}

QString misuse(const QString& problem) {
    return QStringLiteral("nolira: %1 (see 'nolira --help')\n").arg(problem);
}

// Why the file at `path` cannot be the `what` that Qt reads whole, or nothing
// where it can. Qt reads to the end of the file: a device may have none, so
// that it reads until the memory runs out, and a pipe may never open.
std::optional<QString> unfitFile(const QString& path, const char* what) {
    const QFileInfo file(path);
    if (!file.exists())
        return misuse(QStringLiteral("there is no %1 '%2'").arg(QLatin1String(what), path));
    if (!file.isFile())
        return misuse(
            QStringLiteral("the %1 '%2' is not a regular file").arg(QLatin1String(what), path));
    if (file.size() > kFileLimit)
        return misuse(QStringLiteral("the %1 '%2' is larger than %3")
                          .arg(QLatin1String(what), path, QLatin1String(kFileLimitText)));
    return std::nullopt;
}

} // namespace

std::optional<QString> helpOrVersion(const QStringList& arguments) {
    QStringList asked;
    for (const QString& argument : arguments.mid(1))
        asked << asQtReadsIt(argument);
    if (asked.contains(QLatin1String("-h")) || asked.contains(QLatin1String("-help")))
        return QString::fromUtf8(kHelp);
    if (asked.contains(QLatin1String("-v")) || asked.contains(QLatin1String("-version")))
        return QStringLiteral("nolira %1\n").arg(QString::fromUtf8(appinfo::kVersion));
    return std::nullopt;
}

QString requestedPlatform(const QStringList& arguments) {
    const QString given = lastValueOf(arguments, "-platform");
    return given.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : given;
}

QString requestedDisplay(const QStringList& arguments) {
    return lastValueOf(arguments, "-display");
}

std::optional<QString> platformFileMisuse(const QString& platform) {
    // Qt tries each plugin of "a;b" in turn and hands each the parameters
    // after its name, "offscreen:configfile=FILE".
    for (const QString& entry : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        if (parts.first() != QLatin1String("offscreen"))
            continue;
        for (const QString& parameter : parts.mid(1)) {
            if (!parameter.startsWith(QLatin1String("configfile=")))
                continue;
            if (auto problem = unfitFile(parameter.section(QLatin1Char('='), 1),
                                         "platform configuration file"))
                return problem;
        }
    }
    return std::nullopt;
}

std::optional<QString> leftoverMisuse(const QStringList& arguments, const QStringList& leftover) {
    if (leftover.size() < 2)
        return std::nullopt;
    const QString& first = leftover[1];
    if (!first.startsWith(QLatin1Char('-')))
        return misuse(QStringLiteral("unexpected argument '%1'").arg(first));
    // Qt takes an option's value from the word after it, so only the last word
    // can be an option of Qt's that it left for want of a value.
    if (leftover.size() == 2 && first == arguments.last() && !first.contains(QLatin1Char('=')))
        return misuse(QStringLiteral("unknown option '%1', or its value is missing").arg(first));
    return misuse(QStringLiteral("unknown option '%1'").arg(first));
}

std::optional<QString> styleSheetMisuse(const QString& styleSheet) {
    // Qt keeps -stylesheet FILE as "file:///" and the name as typed, and reads
    // the file when it first styles a widget.
    const QLatin1String fromFile("file:///");
    if (!styleSheet.startsWith(fromFile))
        return std::nullopt;
    return unfitFile(styleSheet.mid(fromFile.size()), "style sheet");
}

} // namespace nolira
