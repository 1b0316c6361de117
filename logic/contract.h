// NOLIRA_EXPECTS: what a function assumes, checked at the line that assumes it.
#pragma once

// A broken contract is a fault of the code, never of the player: it stops the
// program there with the file, the line and the condition, rather than hang
// or lay out a wrong board. The checks are made where NOLIRA_CONTRACTS is
// defined, as it is in Debug builds and so in the sanitizer pass; elsewhere
// (the release build, the benchmarks, the package) they cost nothing and the
// condition is not evaluated.

#ifdef NOLIRA_CONTRACTS

#include <cstdio>
#include <cstdlib>

namespace nolira::contract {

[[noreturn]] inline void broken(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: contract broken: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace nolira::contract

#define NOLIRA_EXPECTS(condition)                                                                  \
    (static_cast<bool>(condition) ? static_cast<void>(0)                                           \
                                  : ::nolira::contract::broken(__FILE__, __LINE__, #condition))

#else

// Still compiled, so that a condition naming what no longer exists fails to
// build in every build, not only in Debug.
#define NOLIRA_EXPECTS(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))

#endif
