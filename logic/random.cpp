// The system's source of chance and its tick count.
#include "random.h"

#include "contract.h"

#include <chrono>

namespace nolira {

std::uint64_t systemTicks() {
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint64_t>(ticks.count());
}

void SystemRandom::seedFromClock() {
    // The low 32 bits: they change every millisecond, which is all a seed needs.
    engine_.seed(static_cast<std::uint32_t>(ticks_()));
}

int SystemRandom::draw(int n) {
    NOLIRA_EXPECTS(n >= 1);
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace nolira
