#!/usr/bin/env bash
# Runs a command (the test suites, a benchmark) away from the desktop it was
# started from, and fails when a session bus or a display server it started
# is still running afterwards.
#
#   scripts/no-leftovers.sh COMMAND [ARGS...]
#
# The run marks its environment with a value of its own, which every process
# it starts inherits (the tests pass it on where they build an environment
# anew), so the user's desktop and runs side by side are not counted.
set -uo pipefail

QUELDA_RUN_MARK="$$-$(date +%s%N)"
export QUELDA_RUN_MARK
# Nothing of the desktop the run was started from: each test brings its own.
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
watched='dbus-daemon|dbus-launch|Xvfb|Xwayland|sway|gnome-shell|kwin_wayland'

# The ids of the watched processes carrying this run's mark (zombies have no environment).
marked() {
    local pid
    for pid in $(pgrep -x "$watched" 2>/dev/null); do
        if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "QUELDA_RUN_MARK=$QUELDA_RUN_MARK"; then
            echo "$pid"
        fi
    done
}

# All of them on the machine, for the record (zombies left out).
count() { ps -eo stat=,comm= | awk -v names="^($watched)\$" '$1 !~ /^Z/ && $2 ~ names' | wc -l; }

before=$(count)
"$@"
status=$?

# A server told to end, or one left to end with its last client, takes a moment.
left=""
for _ in $(seq 50); do
    left=$(marked)
    [ -z "$left" ] && break
    sleep 0.1
done
echo "no-leftovers: session buses and display servers running: ${before} before, $(count) after;" \
    "left by this run: $(echo "$left" | grep -c .)"
if [ -n "$left" ]; then
    echo "no-leftovers: still running after the run:"
    # shellcheck disable=SC2086
    ps -o pid=,args= -p "$(echo $left | tr ' ' ',')"
    # They are this run's own: end them by id, so they do not pile up. A bus
    # that a program launched itself may have inherited its blocked SIGTERM.
    # shellcheck disable=SC2086
    kill $left 2>/dev/null
    sleep 1
    # shellcheck disable=SC2046
    kill -KILL $(marked) 2>/dev/null
    [ "$status" -eq 0 ] && status=1
fi
exit "$status"
