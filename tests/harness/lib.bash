# The shell library of the test runners, sourced by each of them:
#   source "$(dirname "$0")/../harness/lib.bash"
# It gives a runner what every runner needs, once: its verdicts, a wait with
# a deadline, the servers it starts and stops, a session bus and a folder of
# its own. Sourced with `set -euo pipefail` in force.

# The runner's name, as its messages begin.
harness_name=$(basename "$0")

# The verdicts: a failure (exit 1) and a skip (exit 77, which CTest counts as
# skipped), each one line saying why.
fail() {
    echo "FAIL: $harness_name: $*" >&2
    exit 1
}
skip() {
    echo "SKIP: $harness_name: $*"
    exit 77
}

# need COMMAND PACKAGE: fails, naming the package, where COMMAND is missing.
need() {
    command -v "$1" >/dev/null || fail "$1 is not installed (Debian package $2)"
}

# running PID: whether the process still runs. One that has ended stays a
# zombie, which kill -0 still finds, until it is waited for.
running() {
    local stat
    stat=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $stat != Z* ]]
}

# wait_for SECONDS WHAT [--while PID LOG] COMMAND [ARG ...]
#   Runs COMMAND every 50 ms until it succeeds, for at most SECONDS. Fails
#   saying WHAT did not happen, with the last lines of LOG, where the time is
#   up or where process PID has ended first.
wait_for() {
    local seconds=$1 what=$2 pid='' log=''
    shift 2
    if [[ ${1:-} == --while ]]; then
        pid=$2 log=$3
        shift 3
    fi
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        if [[ -n $pid ]] && ! running "$pid"; then
            fail "$what: it ended first${log:+: $(excerpt "$log")}"
        fi
        ((SECONDS < deadline)) || fail "$what: not within $seconds s${log:+: $(excerpt "$log")}"
        sleep 0.05
    done
}
# excerpt LOG: a server's log, or of a long one its first lines, where it
# says what it made of its command line, and its last, where it ended.
excerpt() {
    local lines
    lines=$(wc -l <"$1") || return 0
    if ((lines <= 20)); then
        cat "$1"
    else
        head -n 5 "$1"
        echo ...
        tail -n 15 "$1"
    fi
} 2>/dev/null

# The servers a runner started, stopped in the reverse order at its exit.
harness_pids=()
harness_kill=()
harness_folders=()
harness_exit_hooks=()
# started [--kill] PID: stop PID when the runner ends (--kill: as stop --kill).
started() {
    local kill=
    if [[ $1 == --kill ]]; then
        kill=1
        shift
    fi
    harness_pids+=("$1")
    harness_kill+=("$kill")
}
# stop [--kill] PID: asks the process to end, and makes it after ten seconds,
#   so that no run can hang on a server that will not end. --kill: makes it
#   at once, for a process that takes a signal only once an event wakes it.
stop() {
    local signal=TERM
    if [[ $1 == --kill ]]; then
        signal=KILL
        shift
    fi
    local pid=$1
    kill -s "$signal" "$pid" 2>/dev/null || return 0
    local deadline=$((SECONDS + 10))
    while running "$pid" && ((SECONDS < deadline)); do
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
# at_exit FUNCTION: FUNCTION runs at the runner's exit, once the servers are
#   stopped and before the folders go, to keep what a server wrote there.
at_exit() {
    harness_exit_hooks+=("$1")
}
harness_cleanup() {
    local status=$? i
    for ((i = ${#harness_pids[@]} - 1; i >= 0; i--)); do
        if [[ -n ${harness_kill[i]} ]]; then
            stop --kill "${harness_pids[i]}"
        else
            stop "${harness_pids[i]}"
        fi
    done
    for i in "${harness_exit_hooks[@]}"; do
        "$i" || true
    done
    for i in "${harness_folders[@]}"; do
        rm -rf "$i"
    done
    if ((status != 0 && status != 77)) && [[ -n $harness_run_alone ]]; then
        echo "To run this suite again alone: $harness_run_alone" >&2
    fi
}
trap harness_cleanup EXIT
# How CTest ran the suite, said where it fails; taken from the environment,
# so that what this runner starts does not say it again.
harness_run_alone=${NOLIRA_RUN_ALONE:-}
unset NOLIRA_RUN_ALONE

# say_progress LINE: says LINE on the descriptor NOLIRA_PROGRESS_FD names,
#   if any: make test hands the suites one that reaches its terminal, where
#   ctest shows a passing suite's output to nobody.
say_progress() {
    if [[ -n ${NOLIRA_PROGRESS_FD:-} ]]; then
        { echo "$*" >&"$NOLIRA_PROGRESS_FD"; } 2>/dev/null || true
    fi
}
# What a long suite does, as it starts (its SAYS in tests/CMakeLists.txt),
# said once: not again by what the runner starts.
if [[ -n ${NOLIRA_SAYS:-} ]]; then
    say_progress "$NOLIRA_SAYS"
    unset NOLIRA_SAYS
fi

# own_session_bus [--no-services]: a D-Bus session bus of the runner's own,
#   started and stopped as its servers are, in DBUS_SESSION_BUS_ADDRESS: what
#   the runner starts must not reach the caller's bus, and servers that need
#   one (the accessibility bus, mutter, kwin, xfwm4) find it there.
#   --no-services: a bus that starts no service on demand (session-bus.conf),
#   so that none outlives the run. Call it before the servers that need it.
#   What the bus itself says goes to its log, shown where it fails to start:
#   as root it warns at every start that it could not raise its limit of
#   open files, where the machine keeps root from raising it (a container
#   without CAP_SYS_RESOURCE), which says nothing of the run.
own_session_bus() {
    local config=(--session)
    if [[ ${1:-} == --no-services ]]; then
        config=(--config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf")
    fi
    need dbus-daemon dbus-daemon
    # Its socket in a folder of the run's, not in /tmp, where the bus's own
    # configuration puts it.
    socket_folder
    local dir=$folder
    dbus-daemon "${config[@]}" --address="unix:dir=$dir" --nofork --nopidfile --print-address=3 \
        3>"$dir/address" >"$dir/bus.log" 2>&1 </dev/null &
    local pid=$!
    started "$pid"
    wait_for 10 "the session bus names its address" --while "$pid" "$dir/bus.log" \
        test -s "$dir/address"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/address")
    export DBUS_SESSION_BUS_ADDRESS
}

# socket_folder [--for-others]: makes a private folder for the servers'
#   runtime files and sockets, removed at the runner's exit, and sets
#   $folder to its path. A Unix socket's path holds at most 107 bytes, and the
#   servers give theirs no other place (wayland-NAME, sway-ipc.UID.PID.sock,
#   at-spi/bus_N), so the folder is made in $TMPDIR only where its path leaves
#   64 bytes for those names, and in /tmp otherwise.
#   --for-others: a server running as another user must pass through every
#   folder above it; where $TMPDIR lies in a closed home, /tmp is used.
# shellcheck disable=SC2120 # its one option is for some runners only
socket_folder() {
    local base=${TMPDIR:-/tmp}
    if [[ ${1:-} == --for-others ]]; then
        local above
        above=$(realpath -e "$base") || above=/ # mktemp then says what is wrong
        while [[ $above != / ]]; do
            [[ $(stat -c %A "$above") == ?????????[xt] ]] || {
                base=/tmp
                break
            }
            above=$(dirname "$above")
        done
    fi
    folder=$(mktemp -d -p "$base")
    if ((${#folder} + 64 > 107)); then
        rmdir "$folder"
        folder=$(mktemp -d -p /tmp)
    fi
    harness_folders+=("$folder")
}

# start_xvfb WIDTHxHEIGHT FOLDER: an X server of its own, on a display number
#   it picks itself among those free and names once it listens; sets
#   $display (":N") and $xvfb_pid. -noreset: a server left by its last
#   client resets, and the monitors that xrandr set vanish with it. It
#   listens on its abstract socket alone, which every client library tries
#   first: the socket file would need /tmp/.X11-unix, which the server makes
#   where it is missing, owned by whoever ran first.
# shellcheck disable=SC2034 # $display is the runner's
start_xvfb() {
    need Xvfb xvfb
    local size=$1 dir=$2
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -nolisten unix -noreset \
        3>"$dir/xvfb.display" >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    started "$xvfb_pid"
    wait_for 20 "Xvfb names its display" --while "$xvfb_pid" "$dir/xvfb.log" \
        test -s "$dir/xvfb.display"
    display=:$(head -n 1 "$dir/xvfb.display")
}

# --- What the checks beside the runners share: the package's checks, the
# install step's, the benchmarks' and the package's own tests.

# bounded SECONDS COMMAND [ARG ...]: runs COMMAND for at most SECONDS, in a
#   session of its own that is ended with it, its output in a file rather
#   than a capture; sets $bounded_status (137 where the time ran out) and
#   $bounded_said (its output, on one line). For a command that may leave a
#   process behind holding its output: util-linux 2.38's unshare, refused a
#   user namespace with --map-auto (inside a chroot, in many containers),
#   leaves the helper it forked to map the ids waiting for it for ever, and
#   a capture of its output would wait as long.
# shellcheck disable=SC2034 # $bounded_status and $bounded_said are the caller's
bounded() {
    local seconds=$1
    shift
    if [[ -z ${harness_bounded_dir:-} ]]; then
        harness_bounded_dir=$(mktemp -d)
        harness_folders+=("$harness_bounded_dir")
    fi
    local log=$harness_bounded_dir/said
    setsid -w "$@" >"$log" 2>&1 </dev/null &
    local pid=$! deadline=$((SECONDS + seconds))
    while running "$pid" && ((SECONDS < deadline)); do
        sleep 0.05
    done
    local late=0
    ! running "$pid" || late=1
    # Its zombie, or the process itself, holds its number as the session's
    # until the wait: no other session can have it yet.
    kill -KILL -- "-$pid" 2>/dev/null || true
    bounded_status=0
    wait "$pid" 2>/dev/null || bounded_status=$?
    bounded_said=$(tr '\n' ' ' <"$log" | sed 's/ *$//')
    ((late == 0)) || bounded_said="it did not end within $seconds s${bounded_said:+: $bounded_said}"
}

# exec_with_standard_fds COMMAND [ARG ...]: replaces the shell with COMMAND,
#   which has descriptors 0, 1 and 2 alone, not those the shell was handed
#   or opened; call it in a subshell or a background job. mmdebstrap has
#   apt write to a pipe of the lowest free number through /bin/sh (`cat
#   >&N`), and dash, Debian's /bin/sh, names no descriptor above 9 ("Bad fd
#   number"): beside 0, 1 and 2, three open descriptors are enough for that
#   with mmdebstrap 1.3.5 (Debian 12), two with 1.5.7 (Debian 13).
exec_with_standard_fds() {
    local fd
    for fd in /proc/self/fd/*; do
        fd=${fd##*/}
        ((fd <= 2)) || eval "exec $fd>&-"
    done
    exec "$@"
}

# temp_folder: makes a private temporary folder, removed at the exit with
#   the servers' folders, and sets $folder to its path.
temp_folder() {
    folder=$(mktemp -d)
    harness_folders+=("$folder")
}

# fault WHAT: says a failure as fail does, and goes on, so that one run names
#   every fault it finds. faults_end: fails where any fault was said.
harness_faults=0
fault() {
    echo "FAIL: $harness_name: $*" >&2
    harness_faults=$((harness_faults + 1))
}
faults_end() {
    ((harness_faults == 0)) || exit 1
}
