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
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace nolira
