#pragma once

#include <QString>
#include <QStringList>

namespace nolira {

// Qt ends a program whose windowing platform cannot start with an abort, a
// core dump and advice to reinstall. While one of these exists, that failure
// instead prints what is missing, in one or two lines, and exits with
// kNoDisplayExitCode. Anything else Qt says meanwhile is held back and passed
// on unchanged once the guard goes, so a start that works prints as before.
// Create it just before the QApplication and let it go right after.
class PlatformFailureGuard {
public:
    // `platform` is the -platform value given, if any.
    explicit PlatformFailureGuard(const QString& platform);
    ~PlatformFailureGuard();
    PlatformFailureGuard(const PlatformFailureGuard&) = delete;
    PlatformFailureGuard& operator=(const PlatformFailureGuard&) = delete;
};

inline constexpr int kNoDisplayExitCode = 1;

// What to tell the player when no platform could start. `requested` is the
// platform asked for (-platform, else QT_QPA_PLATFORM; empty for Qt's own
// choice), `display` and `waylandDisplay` the values of DISPLAY and
// WAYLAND_DISPLAY, `available` the plugins Qt has.
QString platformFailureMessage(const QString& requested, const QString& display,
                               const QString& waylandDisplay, const QStringList& available);

} // namespace nolira
