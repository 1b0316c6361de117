// The game's one source of chance, and the system's, seeded from the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <utility>

namespace nolira {

// The game's only source of chance: every draw a new puzzle makes comes from
// here, in a fixed order, so a source that answers the same draws gives the
// same puzzle.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Seeds the source from the clock, so that each run starts another way.
    virtual void seedFromClock() = 0;

    // Precondition: n >= 1. Returns a uniformly distributed integer from 0 to n - 1.
    virtual int draw(int n) = 0;
};

// A millisecond tick count: milliseconds since a fixed point in the past.
using TickSource = std::function<std::uint64_t()>;

// The system's tick count: steady_clock, which counts from boot on Linux.
std::uint64_t systemTicks();

class SystemRandom final : public RandomSource {
public:
    // Draws from `seed` until seedFromClock() seeds it from `ticks`.
    explicit SystemRandom(std::uint32_t seed = 0, TickSource ticks = systemTicks)
        : engine_(seed), ticks_(std::move(ticks)) {}

    void seedFromClock() override;
    int draw(int n) override;

private:
    std::mt19937 engine_;
    TickSource ticks_;
};

} // namespace nolira
