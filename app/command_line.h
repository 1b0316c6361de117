#pragma once

#include <QString>
#include <QStringList>

namespace nolira {

// What the command line asks for. The game itself takes no options of its
// own; Qt's standard ones are accepted and left for QApplication to apply.
struct CommandLine {
    enum class Action {
        Play,    // no option of ours: open the game
        Help,    // print `output` to standard output and stop
        Version, // likewise
        Misuse,  // print `output`, one line, to standard error and stop
    };
    Action action = Action::Play;
    QString output;
    // The value of -platform, if given: it names the plugin a failed start
    // was asked to use.
    QString platform;
};

// Reads `arguments` (the program's name first) without a QApplication, so
// that --help and --version need no display, and a mistake opens no window.
CommandLine parseCommandLine(const QStringList& arguments);

// The exit status for a command line that was not understood.
inline constexpr int kMisuseExitCode = 2;

} // namespace nolira
