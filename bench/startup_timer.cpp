// Times how graphical programs start, side by side, as clients of the X
// server of DISPLAY:
//   startup_timer [--runs N] [NAME=]PROGRAM [[NAME=]PROGRAM ...]
// Each round starts every program once, in the order given, and measures
// from just before it is started: when its window is mapped, when the first
// pixels are drawn into that window (the X server's damage report), and its
// resident memory a second after the map. The first program is the
// yardstick: each other's figures are also given as its ratio to the
// yardstick's (memory as the difference), taken within each round, so that a
// load that comes and goes weighs on both alike. Medians throughout. Every
// program is started once untimed first, so that each round finds the same
// files in the page cache. Exits 1 when a program maps no window.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a program may take to draw its window.
constexpr std::chrono::seconds kTimeout{20};
// Long enough for the start-up's last allocations to have settled.
constexpr std::chrono::milliseconds kMemoryAfterMap{1000};
constexpr std::chrono::seconds kTermGrace{3};

double msSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Launch {
    double mapMs = -1;
    double paintMs = -1;
    double rssKiB = -1;
    // Why there are no figures, where there are none.
    const char* failure = nullptr;
};
// One of a launch's figures, by name: clang-format 14 and 19 space a member
// pointer in a parameter list unlike each other.
using Figure = double Launch::*;

// The resident set of `pid` in KiB, or -1 where /proc does not tell.
double residentKiB(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    double value = -1;
    while (std::getline(rollup, line))
        if (std::sscanf(line.c_str(), "Rss: %lf kB", &value) == 1)
            return value;
    return -1;
}

// Ends `pid` (SIGTERM, SIGKILL if it does not end in time) and reaps it.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    const auto until = Clock::now() + kTermGrace;
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        usleep(10'000);
    }
}

class XServer {
public:
    XServer() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) {
            std::fprintf(stderr, "startup_timer: cannot connect to the X server of DISPLAY\n");
            std::exit(2);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) {
            std::fprintf(stderr, "startup_timer: the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // Not handed down to the programs started.
        fcntl(xcb_get_file_descriptor(connection_), F_SETFD, FD_CLOEXEC);
        // The extension answers only a client that has asked for its version.
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        pidAtom_ = atom("_NET_WM_PID");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~XServer() { xcb_disconnect(connection_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Starts `program` with its output thrown away and measures it.
    Launch launch(const std::string& program) {
        const auto start = Clock::now();
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("startup_timer: fork");
            std::exit(2);
        }
        if (pid == 0) {
            const int nothing = open("/dev/null", O_RDWR);
            dup2(nothing, STDIN_FILENO);
            dup2(nothing, STDOUT_FILENO);
            dup2(nothing, STDERR_FILENO);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        Launch result;
        xcb_window_t window = XCB_NONE;
        const auto deadline = start + kTimeout;
        bool exited = false;
        while (result.paintMs < 0 && !exited && Clock::now() < deadline) {
            waitFor(std::chrono::milliseconds(50));
            while (auto* event = xcb_poll_for_event(connection_)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                       std::free);
                const auto now = Clock::now();
                const int type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    // Watched from its creation, so that no drawing is missed.
                    const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                    if (created->override_redirect == 0)
                        xcb_damage_create(connection_, xcb_generate_id(connection_),
                                          created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                } else if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
                    const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
                    if (mapped->event == root_ && mapped->override_redirect == 0 &&
                        windowPid(mapped->window) == pid) {
                        window = mapped->window;
                        result.mapMs = msSince(start, now);
                    }
                } else if (type == damageNotify_ && window != XCB_NONE) {
                    const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                    if (damaged->drawable == window && result.paintMs < 0)
                        result.paintMs = msSince(start, now);
                }
            }
            xcb_flush(connection_);
            exited = waitpid(pid, nullptr, WNOHANG) == pid;
        }
        if (exited) {
            result.failure = "ended before it drew a window";
            return result;
        }
        if (result.paintMs < 0) {
            stop(pid);
            result.failure = "drew no window in time";
            return result;
        }
        const auto memoryAt = start +
                              std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double, std::milli>(result.mapMs)) +
                              kMemoryAfterMap;
        while (Clock::now() < memoryAt) {
            waitFor(std::chrono::milliseconds(50));
            while (auto* event = xcb_poll_for_event(connection_))
                std::free(event);
        }
        result.rssKiB = residentKiB(pid);
        stop(pid);
        return result;
    }

private:
    void waitFor(std::chrono::milliseconds most) const {
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(most.count()));
    }

    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t result = reply != nullptr ? reply->atom : XCB_NONE;
        std::free(reply);
        return result;
    }

    // The process that says it owns `window`, or -1.
    long windowPid(xcb_window_t window) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        long pid = -1;
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
            pid = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return pid;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    int damageNotify_ = 0;
    xcb_atom_t pidAtom_ = XCB_NONE;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Program {
    std::string name;
    std::string path;
};

// NAME=PATH, or PATH, named after its file.
Program programFrom(const std::string& arg) {
    const std::size_t equals = arg.find('=');
    if (equals != std::string::npos)
        return {arg.substr(0, equals), arg.substr(equals + 1)};
    const std::size_t slash = arg.rfind('/');
    return {slash == std::string::npos ? arg : arg.substr(slash + 1), arg};
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 11;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            programs.push_back(programFrom(arg));
    }
    if (programs.empty() || runs < 1) {
        std::fprintf(stderr,
                     "usage: startup_timer [--runs N] [NAME=]PROGRAM [[NAME=]PROGRAM ...]\n");
        return 2;
    }

    XServer display;
    const std::size_t count = programs.size();
    std::vector<std::vector<Launch>> launches(count);
    for (int round = 0; round <= runs; ++round) {
        for (std::size_t p = 0; p < count; ++p) {
            const Launch launch = display.launch(programs[p].path);
            if (launch.failure != nullptr) {
                std::fprintf(stderr, "startup_timer: %s %s\n", programs[p].path.c_str(),
                             launch.failure);
                return 1;
            }
            if (round > 0) // round 0 is the untimed one
                launches[p].push_back(launch);
        }
    }

    auto figures = [&](std::size_t p, Figure field) {
        std::vector<double> values;
        for (const Launch& launch : launches[p])
            values.push_back(launch.*field);
        return values;
    };
    std::printf("Start-up, median of %d launches each, in turn, on one X server:\n", runs);
    std::printf("%-28s %14s %14s %16s\n", "", "window mapped", "first paint", "memory (RSS)");
    for (std::size_t p = 0; p < count; ++p)
        std::printf("%-28s %11.1f ms %11.1f ms %12.1f MiB\n", programs[p].name.c_str(),
                    median(figures(p, &Launch::mapMs)), median(figures(p, &Launch::paintMs)),
                    median(figures(p, &Launch::rssKiB)) / 1024);
    for (std::size_t p = 1; p < count; ++p) {
        auto paired = [&](Figure field, bool ratio) {
            std::vector<double> values;
            for (int r = 0; r < runs; ++r) {
                const double mine = launches[p][r].*field;
                const double yardstick = launches[0][r].*field;
                values.push_back(ratio ? mine / yardstick : (mine - yardstick) / 1024);
            }
            return median(values);
        };
        const std::string label = programs[p].name + " to " + programs[0].name;
        std::printf("%-28s %11.3f x  %11.3f x  %+12.1f MiB\n", label.c_str(),
                    paired(&Launch::mapMs, true), paired(&Launch::paintMs, true),
                    paired(&Launch::rssKiB, false));
    }
    return 0;
}
