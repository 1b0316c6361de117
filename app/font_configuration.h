// The font configuration read on a thread of its own while the platform starts.
#pragma once

#include <thread>

namespace nolira {

// Reads the system's font configuration on a thread of its own, from when
// it is made until wait(), while the windowing platform starts on the main
// thread. Qt reads it, on the main thread, when it first needs a font: a
// third of the work before the window's first picture, which then waits
// only for what is left of it. The configuration is fontconfig's own and
// the same, read by either thread; fontconfig keeps the first one read.
// wait() before the application goes: Qt ends the configuration then.
class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    // Returns once the configuration is read (or was never begun).
    void wait();

private:
    std::thread reader_;
};

} // namespace nolira
