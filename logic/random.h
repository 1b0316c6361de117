#pragma once

#include <cstdint>
#include <random>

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

class SystemRandom final : public RandomSource {
public:
    explicit SystemRandom(std::uint32_t seed = 0) : engine_(seed) {}

    void Randomize() override;
    int Random(int n) override;

private:
    std::mt19937 engine_;
};

} // namespace nolira
