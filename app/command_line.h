// The command line: the game's own two options and what is left of Qt's.
#pragma once

// The command line is Qt's but for two options of the game's own, --help and
// --version. Which other words are options, and which of them take a value,
// is for Qt and the platform plugin in use to decide: what they leave in
// QCoreApplication::arguments() is no option of theirs. Every `arguments`
// below holds the program's name first, as typed.

#include <optional>
#include <QString>
#include <QStringList>

namespace nolira {

// The usage or the version, for standard output, where `arguments` ask for
// either (-h or --help, -v or --version, with one dash or two; help first):
// they need no display. No option of Qt's bears these names, so they are
// found wherever they stand.
std::optional<QString> helpOrVersion(const QStringList& arguments);

// The platform Qt is asked for: the last -platform value, else
// QT_QPA_PLATFORM; empty where Qt chooses by itself.
QString requestedPlatform(const QStringList& arguments);

// The X display asked for with -display, which the X11 platform takes;
// empty where none is.
QString requestedDisplay(const QStringList& arguments);

// The one line to print where a file that Qt would read whole as it starts
// its platform cannot be what it is meant to be: the screen configuration of
// the offscreen platform (`platform` as requestedPlatform() gives it).
std::optional<QString> platformFileMisuse(const QString& platform);

// The one line to print for what Qt and its platform plugin left of the
// command line (`leftover`, QCoreApplication::arguments() once the
// application exists), where they left anything but the program's name.
std::optional<QString> leftoverMisuse(const QStringList& arguments, const QStringList& leftover);

// The one line to print where the style sheet given with -stylesheet cannot be
// one; `styleSheet` is QApplication::styleSheet() as Qt set it from the
// command line, before anything has read the file.
std::optional<QString> styleSheetMisuse(const QString& styleSheet);

// The exit status for a command line that was not understood.
inline constexpr int kMisuseExitCode = 2;

} // namespace nolira
