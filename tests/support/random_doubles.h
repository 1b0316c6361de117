#pragma once

// The stand-ins for the game's one source of chance.

#include "random.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nolira::test {

// One expected draw: its argument and the value to answer.
struct Draw {
    int n;
    int value;
};

// Answers draw() from a script and refuses any call the script does not
// expect: a draw added, dropped, reordered or given another argument throws.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<Draw> script) : script_(std::move(script)) {}

    void seedFromClock() override {} // a script answers the same however seeded

    int draw(int n) override {
        if (next_ >= script_.size())
            throw std::logic_error("draw " + std::to_string(next_) + " of draw(" +
                                   std::to_string(n) + ") is beyond the script");
        const Draw& draw = script_[next_];
        if (draw.n != n)
            throw std::logic_error("draw " + std::to_string(next_) + " is draw(" +
                                   std::to_string(n) + "), expected draw(" +
                                   std::to_string(draw.n) + ")");
        ++next_;
        return draw.value;
    }

    std::size_t remaining() const { return script_.size() - next_; }

private:
    std::vector<Draw> script_;
    std::size_t next_ = 0;
};

// A fixed seed that the window's own seeding from the clock cannot change.
// Records every call in order: when the seeding came, and each draw's argument.
class SeededRandom final : public RandomSource {
public:
    struct Call {
        enum Kind { Seed, Draw } kind;
        int n = 0; // the argument of a draw
    };

    explicit SeededRandom(std::uint32_t seed, std::vector<Call>* calls = nullptr)
        : inner_(seed), calls_(calls) {}
    void seedFromClock() override { record({Call::Seed}); }
    int draw(int n) override {
        record({Call::Draw, n});
        return inner_.draw(n);
    }

private:
    void record(Call call) {
        if (calls_ != nullptr)
            calls_->push_back(call);
    }

    SystemRandom inner_;
    std::vector<Call>* calls_;
};

} // namespace nolira::test
