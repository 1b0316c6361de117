// The program's entry: the command line, the application, the window, the event loop.
#include "application.h"
#include "command_line.h"
#include "font_configuration.h"
#include "main_window.h"
#include "platform_failure.h"

#include <cstdio>
#include <malloc.h>
#include <optional>
#include <QApplication>
#include <QScopeGuard>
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
    // One heap for all of the game's threads, which allocate little but
    // would each keep a heap of their own (glibc).
    mallopt(M_ARENA_MAX, 1);
    const QStringList arguments = argumentList(argc, argv);
    // Before the application exists: neither help nor the version needs a display.
    if (const std::optional<QString> answer = nolira::helpOrVersion(arguments))
        return print(*answer, stdout, 0);
    const QString platform = nolira::requestedPlatform(arguments);
    if (const std::optional<QString> problem = nolira::platformFileMisuse(platform))
        return print(*problem, stderr, nolira::kMisuseExitCode);

    nolira::FontConfigurationLoad fonts;
    // Only the start of the windowing platform is guarded.
    std::optional<nolira::PlatformFailureGuard> guard(std::in_place, platform,
                                                      nolira::requestedDisplay(arguments));
    QApplication app(argc, argv);
    // As the application goes, on every way out of here, Qt's font database
    // ends fontconfig's configuration, and would load one of its own to end
    // if the reader had not yet made its own current: two loads at once, of
    // which fontconfig loses blocks. So the reader is done before that.
    const auto readerDoneFirst = qScopeGuard([&fonts] { fonts.wait(); });
    guard.reset();
    // Qt and its platform plugin have taken their options out of argv: what is
    // left is no option of theirs. No window has been made yet.
    if (const std::optional<QString> problem =
            nolira::leftoverMisuse(arguments, QCoreApplication::arguments()))
        return print(*problem, stderr, nolira::kMisuseExitCode);
    if (const std::optional<QString> problem = nolira::styleSheetMisuse(app.styleSheet()))
        return print(*problem, stderr, nolira::kMisuseExitCode);
    nolira::setUpApplication();

    fonts.wait(); // the window's first font
    nolira::MainWindow window;
    window.show();
    return nolira::finishRun(QApplication::exec());
}
