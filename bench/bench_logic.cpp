#include "puzzle.h"
#include "random_doubles.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace nolira;

namespace {

constexpr std::uint32_t kSeed = 20200901;
constexpr int kPuzzles = 4096; // a cycle of puzzles, replayed by both benchmarks

struct Recording {
    std::vector<int> arguments;
    std::vector<std::size_t> starts; // kPuzzles + 1 offsets into arguments
};

const Recording& recording(int size) {
    static std::map<int, Recording> recordings;
    auto [it, fresh] = recordings.try_emplace(size);
    if (fresh) {
        std::vector<test::SeededRandom::Call> calls;
        test::SeededRandom recorder(kSeed, &calls);
        Board board;
        board.nextSize = size;
        for (int i = 0; i < kPuzzles; ++i) {
            it->second.starts.push_back(calls.size());
            newPuzzle(board, recorder);
        }
        it->second.starts.push_back(calls.size());
        for (const auto& call : calls)
            it->second.arguments.push_back(call.n); // draws only: nothing seeds here
    }
    return it->second;
}

// One iteration: one new puzzle. After kPuzzles both benchmarks start the
// same cycle again from a freshly seeded generator.
void newPuzzleBench(benchmark::State& state) {
    const int size = int(state.range(0));
    Board board;
    board.nextSize = size;
    SystemRandom random(kSeed);
    RandomSource& source = random;
    int puzzle = 0;
    for (auto _ : state) {
        newPuzzle(board, source);
        benchmark::DoNotOptimize(board);
        if (++puzzle == kPuzzles) {
            puzzle = 0;
            random = SystemRandom(kSeed);
        }
    }
}

// The floor under any generator: the same draws, from the same seed, alone.
void drawsBench(benchmark::State& state) {
    const Recording& rec = recording(int(state.range(0)));
    SystemRandom random(kSeed);
    RandomSource& source = random;
    int puzzle = 0;
    for (auto _ : state) {
        for (std::size_t i = rec.starts[puzzle]; i < rec.starts[puzzle + 1]; ++i)
            benchmark::DoNotOptimize(source.draw(rec.arguments[i]));
        if (++puzzle == kPuzzles) {
            puzzle = 0;
            random = SystemRandom(kSeed);
        }
    }
}

Board solvedBoard(int size) {
    SystemRandom random(kSeed);
    Board board;
    board.nextSize = size;
    newPuzzle(board, random);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c <= size; ++c)
            if (board.fields[r][c].colour != Colour::Yellow)
                board.fields[r][c] = {true, Colour::Lime, std::to_string(board.solution[r][c])};
    return board;
}

// The whole check of a full, correct board: every row and every shown sum.
void checkBench(benchmark::State& state) {
    Board board = solvedBoard(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(checkSolution(board));
        board.selection = Cell{0, 0}; // for the next check to drop
    }
}

// A click that moves the mark from one field to another.
void clickBench(benchmark::State& state) {
    Board board = solvedBoard(5);
    int col = 0;
    for (auto _ : state) {
        selectField(board, {0, col});
        benchmark::DoNotOptimize(board.fields[0][col]);
        col = (col + 1) % 6;
    }
}

void numberPressBench(benchmark::State& state) {
    Board board = solvedBoard(5);
    board.selection = Cell{1, 1};
    static constexpr const char* kDigits[] = {"1", "2", "3", "4", "5", ""};
    int d = 0;
    for (auto _ : state) {
        writeField(board, kDigits[d]);
        benchmark::DoNotOptimize(board.fields[1][1]);
        d = (d + 1) % 6;
    }
}

// The console report, in colour on a terminal alone, plus the ratio of each
// new puzzle to its draws.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

    // The library warns that it "was built as DEBUG" wherever it was built
    // without NDEBUG, as Debian builds it; what that means here is said
    // below the warning.
    bool ReportContext(const Context& context) override {
        std::ostream& errors = GetErrorStream();
        std::ostringstream context_text;
        SetErrorStream(&context_text);
        const bool ok = ConsoleReporter::ReportContext(context);
        SetErrorStream(&errors);
        errors << context_text.str();
        if (context_text.str().find("Library was built as DEBUG") != std::string::npos)
            errors << "(The library is Debian's build: optimised, but without NDEBUG, so its own\n"
                      " checks stay on. What is timed, each loop and the code in it, is compiled\n"
                      " here, in a Release build.)\n";
        return ok;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                perIteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nnew puzzle / its draws, for information:\n");
        for (int size = kMinSize; size <= kMaxSize; ++size) {
            const std::string suffix = std::to_string(size);
            const auto puzzle = find("newPuzzleBench/" + suffix);
            const auto draws = find("drawsBench/" + suffix);
            if (puzzle > 0 && draws > 0)
                std::printf("  %d x %d: %.1f ns / %.1f ns = %.2f\n", size, size + 1, puzzle, draws,
                            puzzle / draws);
        }
    }

private:
    double find(const std::string& prefix) const {
        for (const auto& [name, time] : perIteration_)
            if (name.rfind(prefix, 0) == 0)
                return time;
        return 0;
    }
    std::map<std::string, double> perIteration_;
};

} // namespace

BENCHMARK(newPuzzleBench)->DenseRange(kMinSize, kMaxSize);
BENCHMARK(drawsBench)->DenseRange(kMinSize, kMaxSize);
BENCHMARK(checkBench)->DenseRange(kMinSize, kMaxSize);
BENCHMARK(clickBench);
BENCHMARK(numberPressBench);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (int size = kMinSize; size <= kMaxSize; ++size)
        recording(size); // not inside the timed loops
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
