#include "application.h"
#include "command_line.h"
#include "main_window.h"
#include "platform_failure.h"

#include <cstdio>
#include <optional>
#include <QApplication>
#include <QStringList>

namespace {

QStringList argumentList(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int print(const QString& text, std::FILE* stream, int exitCode) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return exitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    // Before the application exists: neither help nor a mistake needs a display.
    const nolira::CommandLine command = nolira::parseCommandLine(argumentList(argc, argv));
    using Action = nolira::CommandLine::Action;
    switch (command.action) {
    case Action::Help:
    case Action::Version:
        return print(command.output, stdout, 0);
    case Action::Misuse:
        return print(command.output, stderr, nolira::kMisuseExitCode);
    case Action::Play:
        break;
    }

    // Only the start of the windowing platform is guarded.
    std::optional<nolira::PlatformFailureGuard> guard(std::in_place, command.platform);
    QApplication app(argc, argv);
    guard.reset();
    nolira::setUpApplication();

    nolira::MainWindow window;
    window.show();
    return nolira::finishRun(QApplication::exec());
}
