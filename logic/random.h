#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <utility>

namespace nolira {

// The only source of chance in the game, so that tests can script every draw
// and a seed reproduces a puzzle.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Seeds the generator from the system's millisecond tick count.
    virtual void Randomize() = 0;

    // Precondition: n >= 1. Returns a uniformly distributed integer from 0 to n - 1.
    virtual int Random(int n) = 0;
};

// A millisecond tick count: milliseconds since a fixed point in the past.
using TickSource = std::function<std::uint64_t()>;

// The system's tick count: steady_clock, which counts from boot on Linux.
std::uint64_t systemTicks();

class SystemRandom final : public RandomSource {
public:
    // Draws from `seed` until Randomize() seeds it from `ticks`.
    explicit SystemRandom(std::uint32_t seed = 0, TickSource ticks = systemTicks)
        : engine_(seed), ticks_(std::move(ticks)) {}

    void Randomize() override;
    int Random(int n) override;

private:
    std::mt19937 engine_;
    TickSource ticks_;
};

} // namespace nolira
