// The font configuration's reader thread.
#include "font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace nolira {

FontConfigurationLoad::FontConfigurationLoad() {
    try {
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) { // NOLINT(bugprone-empty-catch): nothing to undo
        // No thread to spare: Qt reads the configuration itself, as ever.
    }
}

FontConfigurationLoad::~FontConfigurationLoad() {
    wait();
}

void FontConfigurationLoad::wait() {
    if (reader_.joinable())
        reader_.join();
}

} // namespace nolira
