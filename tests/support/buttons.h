#pragma once

// The buttons that go on and off, by name, and which of them are on in each
// phase of a puzzle of each size: written out here, not worked out by the
// program's rule, so that a change of the rule shows as a difference.

#include "board.h"

#include <array>
#include <QString>

namespace nolira::test {

// Done, Show, Clear all, 4 and 5, in the order in which every state below
// lists them. The other buttons (0 to 3, Clear) are always on.
inline constexpr std::array<const char*, 5> kChangingButtons = {"btDone", "btShow", "btClearAll",
                                                                "bt4", "bt5"};
inline constexpr std::array<const char*, 5> kButtonsAlwaysOn = {"bt0", "bt1", "bt2", "bt3",
                                                                "btClear"};

// Which of kChangingButtons are on in `phase` with a puzzle of `size`, as 1
// or 0 each: "10110" is Done, Clear all and 4.
inline QString buttonsOn(Phase phase, int size) {
    // 3 x 4, 4 x 5, 5 x 6.
    static constexpr const char* kPlaying[] = {"10100", "10110", "10111"};
    static constexpr const char* kSolved[] = {"00000", "00010", "00011"};
    static constexpr const char* kFailed[] = {"01000", "01010", "01011"};
    static constexpr const char* kSolutionShown[] = {"00000", "00010", "00011"};
    if (size < kMinSize || size > kMaxSize)
        return QStringLiteral("no puzzle of size %1").arg(size);
    const int column = size - kMinSize;
    switch (phase) {
    case Phase::Playing:
        return QLatin1String(kPlaying[column]);
    case Phase::Solved:
        return QLatin1String(kSolved[column]);
    case Phase::Failed:
        return QLatin1String(kFailed[column]);
    case Phase::SolutionShown:
        return QLatin1String(kSolutionShown[column]);
    }
    return QStringLiteral("no phase");
}

// The logic's commands in the form of buttonsOn().
inline QString buttonsOn(const Commands& commands) {
    QString on;
    for (bool enabled : {commands.check, commands.showSolution, commands.clearAll, commands.digit4,
                         commands.digit5})
        on += enabled ? QLatin1Char('1') : QLatin1Char('0');
    return on;
}

} // namespace nolira::test
