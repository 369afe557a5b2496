# shellcheck shell=bash
# Sourced, with the test's own arguments, by the tests that end a program's
# window with a signal as a logout, a kill or a closed terminal would:
#   source .../ends-on-signal.sh BIN_FOLDER SOURCE_FOLDER SIGNAL STATE
# Sets bin, source_folder, signal, state and scratch (a folder removed at the
# end), with the runtime folder made; the test exports its program's own
# settings, then calls start_virtual_desktop "$scratch". The program started
# goes in program_pid, so that the end of the test kills whatever is left.
# `ctl` runs "$bin/$control_program" (set by the test) into $scratch/out and
# $scratch/err.
bin=$(realpath "$1"); source_folder=$(realpath "$2"); signal=$3 state=$4
scratch=$(mktemp -d)
program_pid=
control_program=
failures=0
# shellcheck source=virtual-desktop.sh
source "$source_folder/tests/support/virtual-desktop.sh"

signal_test_cleanup() {
    [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
    stop_virtual_desktop
    rm -rf "$scratch"
}
trap signal_test_cleanup EXIT
mkdir -m 700 "$scratch/run"
export XDG_RUNTIME_DIR=$scratch/run
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_folder/scripts/lsan.supp:print_suppressions=0}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

ctl() {
    "$bin/$control_program" "$@" > "$scratch/out" 2> "$scratch/err"
}

# Up to 30 s for the program to answer `ctl status` with a line matching $1;
# false when it ends or never does.
wait_until_answering() {
    for _ in $(seq 300); do
        ctl status && grep -q "$1" "$scratch/out" && return 0
        kill -0 "$program_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# One thread takes the signals, the one that turns them into the close.
check_one_thread_takes_signals() {
    local takers
    takers=$(threads_taking_termination "$program_pid")
    [ "$(echo "$takers" | wc -l)" -eq 1 ] || fail "threads of the $1 that take the signals: $takers"
}

# Up to 5 s for the program to show a second window (a dialog, a form): $1 names it.
wait_for_second_window() {
    for _ in $(seq 50); do
        [ "$(windows_of "$program_pid")" -ge 2 ] && return 0
        sleep 0.1
    done
    fail "no $1 opened"
}

# Up to 5 s for file $1 to grow past $2 bytes: a command's first call reached the device.
wait_for_growth() {
    for _ in $(seq 500); do
        [ "$(wc -c < "$1")" -gt "$2" ] && return 0
        sleep 0.01
    done
    return 1
}

# The signal; for STATE twice a second one while the first one's close runs,
# as a logout may send. The program's exit code.
end_by_signal() {
    local code
    kill "-$signal" "$program_pid"
    [ "$state" = twice ] && sleep 0.05 && kill -HUP "$program_pid" 2>/dev/null
    wait_for_end "$program_pid"; code=$?
    program_pid=
    return "$code"
}

# Every one of the lines in $scratch/out, where `ctl status` of the next start put its state.
expect_next_start_lines() {
    local line
    for line in "$@"; do
        grep -qxF "$line" "$scratch/out" || fail "after SIG$signal while $state the next start lacks '$line'"
    done
}

signal_test_verdict() {
    [ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
    echo "all held"
}
