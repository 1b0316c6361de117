#include "random.h"

#include <chrono>

namespace nolira {

void SystemRandom::Randomize() {
    // steady_clock counts from boot on Linux: the tick count.
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    engine_.seed(static_cast<std::uint32_t>(ticks.count()));
}

int SystemRandom::Random(int n) {
    // Lemire's multiply-and-shift with rejection: exactly uniform, and
    // without the divisions of the standard distribution on most draws.
    const auto range = static_cast<std::uint32_t>(n);
    std::uint64_t product = std::uint64_t(static_cast<std::uint32_t>(engine_())) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t(static_cast<std::uint32_t>(engine_())) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}

} // namespace nolira
