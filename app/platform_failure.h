// What the player is told where no windowing platform can start.
#pragma once

#include <QString>

namespace nolira {

// Qt ends a program whose windowing platform cannot start with an abort, a
// core dump and advice to reinstall. While one of these exists, that failure
// instead prints what is missing, in one or two lines, and exits with
// kNoDisplayExitCode. Anything else Qt says meanwhile is held back and written
// out as Qt formats it once the guard goes, so a start that works prints as
// before. Held, not passed on at once: Qt 6.4 gives its warnings about a
// platform that fails ("could not connect to display", "Could not load the
// Qt platform plugin") before the fatal message, and the two lines that
// replace it say the same. Create it just before the QApplication and let it
// go right after.
class PlatformFailureGuard {
public:
    // `platform` is the platform asked for (requestedPlatform()), `display`
    // the X display asked for with -display (requestedDisplay()).
    PlatformFailureGuard(const QString& platform, const QString& display);
    ~PlatformFailureGuard();
    PlatformFailureGuard(const PlatformFailureGuard&) = delete;
    PlatformFailureGuard& operator=(const PlatformFailureGuard&) = delete;
};

inline constexpr int kNoDisplayExitCode = 1;

} // namespace nolira
