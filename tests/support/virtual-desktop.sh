# Sourced by desktop tests written in shell: an Xvfb (1920x1080) and a session
# bus of the test's own, both ended by their process ids in stop_virtual_desktop.
# Sets DISPLAY, DBUS_SESSION_BUS_ADDRESS and QT_QPA_PLATFORM=xcb.

virtual_desktop_pids=

start_virtual_desktop() {
    local folder=$1 display= address= line
    # The server writes its display number to the pipe once it is ready; the
    # shell between writes its process id.
    exec {xfd}< <(Xvfb -displayfd 1 -nolisten tcp -screen 0 1920x1080x24 2>/dev/null & echo "pid $!")
    for _ in 1 2; do
        read -r -t 20 line <&"$xfd" || break
        case $line in
            pid\ *) virtual_desktop_pids="$virtual_desktop_pids ${line#pid }" ;;
            *) display=$line ;;
        esac
    done
    exec {xfd}<&-
    [ -n "$display" ] || { echo "no Xvfb"; return 1; }
    dbus-daemon --session --nofork --print-address=1 > "$folder/bus-address" 2>/dev/null &
    virtual_desktop_pids="$virtual_desktop_pids $!"
    for _ in $(seq 200); do
        address=$(head -1 "$folder/bus-address")
        [ -n "$address" ] && break
        sleep 0.05
    done
    [ -n "$address" ] || { echo "no session bus"; return 1; }
    export DISPLAY=":$display" DBUS_SESSION_BUS_ADDRESS=$address QT_QPA_PLATFORM=xcb
}

stop_virtual_desktop() {
    local pid
    for pid in $virtual_desktop_pids; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    virtual_desktop_pids=
}

# Waits up to 20 s for process $1 to end; its exit code, or 255 when it did
# not end (it is then killed).
wait_for_end() {
    local pid=$1
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        wait "$pid" 2>/dev/null
        return 255
    fi
    wait "$pid"
}

# A left click at X Y (client coordinates) of the first window of process $1.
click_window_of() {
    local pid=$1 x=$2 y=$3 window
    window=$(xdotool search --pid "$pid" | head -1)
    [ -n "$window" ] || return 1
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

# The left button pressed at X Y (client coordinates) of the first window of
# process $1 and moved to X2 Y2 without letting go: a drag under way.
drag_in_window_of() {
    local pid=$1 x=$2 y=$3 x2=$4 y2=$5 window
    window=$(xdotool search --pid "$pid" | head -1)
    [ -n "$window" ] || return 1
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep 0.2 \
        mousemove --window "$window" "$(( (x + x2) / 2 ))" "$(( (y + y2) / 2 ))" sleep 0.2 \
        mousemove --window "$window" "$x2" "$y2"
}

# How many windows process $1 shows.
windows_of() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l
}

# The threads of process $1 that take SIGHUP, SIGINT or SIGTERM (not all three
# blocked), one "name" a line.
threads_taking_termination() {
    local task mask
    for task in /proc/"$1"/task/*; do
        mask=$(sed -n 's/^SigBlk:\t*//p' "$task/status")
        (( (0x$mask & 0x4003) == 0x4003 )) || cat "$task/comm"
    done
}
