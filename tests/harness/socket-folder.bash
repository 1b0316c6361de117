# Sourced by the scripts that start a display server for one test run.
#
# socket_folder [--for-others]
#   Makes a private temporary folder, for the servers' runtime files and
#   sockets, and prints its path. A Unix socket's path holds at most 107
#   bytes, and the servers give theirs no other place: weston, mutter and
#   kwin put wayland-NAME there, sway its sway-ipc.UID.PID.sock, the
#   accessibility bus at-spi/bus_N. So the folder is made in $TMPDIR only
#   where its path leaves 64 bytes for those names, and in /tmp otherwise.
#   --for-others: a server running as another user must pass through every
#   folder above it; where $TMPDIR lies in a closed home, /tmp is used.
socket_folder() {
    local base=${TMPDIR:-/tmp} folder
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
    echo "$folder"
}
