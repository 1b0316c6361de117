#pragma once

#include "random.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nolira::test {

// One expected call of Random: its argument and the value to answer.
struct Draw {
    int n;
    int value;
};

// Answers Random from a script and refuses any call the script does not
// expect: a draw added, dropped, reordered or given another argument throws.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<Draw> script) : script_(std::move(script)) {}

    void Randomize() override { ++randomizeCalls_; }

    int Random(int n) override {
        if (next_ >= script_.size())
            throw std::logic_error("draw " + std::to_string(next_) + " of Random(" +
                                   std::to_string(n) + ") is beyond the script");
        const Draw& draw = script_[next_];
        if (draw.n != n)
            throw std::logic_error("draw " + std::to_string(next_) + " is Random(" +
                                   std::to_string(n) + "), expected Random(" +
                                   std::to_string(draw.n) + ")");
        ++next_;
        return draw.value;
    }

    std::size_t remaining() const { return script_.size() - next_; }
    int randomizeCalls() const { return randomizeCalls_; }

private:
    std::vector<Draw> script_;
    std::size_t next_ = 0;
    int randomizeCalls_ = 0;
};

// Passes every draw through to `inner` and records its argument and result.
class RecordingRandom final : public RandomSource {
public:
    explicit RecordingRandom(RandomSource& inner) : inner_(inner) {}

    void Randomize() override { inner_.Randomize(); }
    int Random(int n) override {
        const int value = inner_.Random(n);
        draws.push_back({n, value});
        return value;
    }

    std::vector<Draw> draws;

private:
    RandomSource& inner_;
};

} // namespace nolira::test
