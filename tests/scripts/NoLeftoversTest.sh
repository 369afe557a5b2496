#!/bin/sh
# The leftover check around the test suites: a display server or a bus the
# checked command leaves running fails the run and is ended; one of another
# run is not counted; the command's own failure stays its exit code.
# Usage: NoLeftoversTest.sh SOURCE_DIR
set -u
check="$1/scripts/no-leftovers.sh"
scratch=$(mktemp -d)
outside=""
trap '[ -n "$outside" ] && kill "$outside" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "$1"; cat "$scratch/out" 2>/dev/null; exit 1; }

# An X server of a run that is not the checked one.
Xvfb -displayfd 1 -nolisten tcp >/dev/null 2>&1 &
outside=$!

bash "$check" true >"$scratch/out" 2>&1 || fail "a clean run failed"
bash "$check" sh -c 'exit 3' >"$scratch/out" 2>&1
[ $? -eq 3 ] || fail "the command's own exit code was lost"

# Left behind: an X server, and a session bus with SIGTERM blocked, as a bus
# that libdbus launches from a program that blocks it inherits the mask.
leave="Xvfb -displayfd 1 -nolisten tcp >/dev/null 2>&1 & echo \$! >'$scratch/left';
python3 -c 'import os, signal; signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM});
os.execvp(\"dbus-daemon\", [\"dbus-daemon\", \"--session\", \"--fork\", \"--print-pid=1\"])' >>'$scratch/left'"
bash "$check" sh -c "$leave" >"$scratch/out" 2>&1 && fail "a run that left an X server and a bus passed"
grep -q "left by this run: 2" "$scratch/out" || fail "the leftovers were not named"
while read -r left; do
    for _ in $(seq 50); do
        kill -0 "$left" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$left" 2>/dev/null && { kill -KILL "$left"; fail "the leftover $left was not ended"; }
done <"$scratch/left"
kill -0 "$outside" 2>/dev/null || fail "the other run's X server was ended"
echo "leftovers fail the run and are ended; others are left alone"
