#include "command_line.h"

#include "app_info.h"

#include <QCommandLineParser>

namespace nolira {

namespace {

// Options that QApplication and its platform plugins read themselves. They
// are declared here only so that the parser accepts them; the help text
// names the useful ones.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"style", true},           {"stylesheet", true},
    {"widgetcount", false},    {"reverse", false},
    {"qmljsdebugger", true},   {"display", true},
    {"geometry", true},        {"name", true},
    {"title", true},           {"icon", true},
    {"sync", false},
};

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
    "  -stylesheet FILE   A Qt style sheet to apply.\n"
    "  -platformtheme NAME\n"
    "                     The platform theme plugin.\n";

// The argument as typed that gave the parser `name`, dashes and value and all.
QString typedOption(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1)) {
        QString bare = argument.section(QLatin1Char('='), 0, 0);
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (argument.startsWith(QLatin1Char('-')) && bare == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return name;
}

CommandLine misuse(const QString& problem) {
    return {CommandLine::Action::Misuse,
            QStringLiteral("nolira: %1 (see 'nolira --help')\n").arg(problem),
            {}};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // As Qt's own options are written: one dash, a whole word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& option : kQtOptions) {
        QCommandLineOption qtOption(QString::fromLatin1(option.name));
        if (option.takesValue)
            qtOption.setValueName(QStringLiteral("value"));
        parser.addOption(qtOption);
    }

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return misuse(
                QStringLiteral("unknown option '%1'").arg(typedOption(arguments, unknown.first())));
        // A value missing after an option that takes one.
        QString problem = parser.errorText();
        if (problem.endsWith(QLatin1Char('.')))
            problem.chop(1);
        return misuse(problem.left(1).toLower() + problem.mid(1));
    }
    if (parser.isSet(help))
        return {CommandLine::Action::Help, QString::fromUtf8(kHelp), {}};
    if (parser.isSet(version))
        return {CommandLine::Action::Version,
                QStringLiteral("nolira %1\n").arg(QString::fromUtf8(appinfo::kVersion)),
                {}};
    if (!parser.positionalArguments().isEmpty())
        return misuse(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    return {CommandLine::Action::Play, {}, parser.value(QStringLiteral("platform"))};
}

} // namespace nolira
