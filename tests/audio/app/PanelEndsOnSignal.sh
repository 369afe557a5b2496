#!/bin/bash
# The panel on a desktop of the test's own, ended by a signal as a logout, a
# kill or a closed terminal ends it: in every state it closes as its tray menu's
# Close does (exit 0, the last profile saved, the headset left neutral), and
# its next start shows every change made before the signal.
# usage: PanelEndsOnSignal.sh BIN_FOLDER SOURCE_FOLDER SIGNAL STATE
#   STATE: idle | twice (a second signal while it closes) | about (its about form open, a modal run of its own) |
#          save-dialog (the file dialog of SAVE open) | drag (the 60 Hz slider held and moved) |
#          command (sonvairctl at work)
set -u
bin=$(realpath "$1"); source_folder=$(realpath "$2"); signal=$3 state=$4
scratch=$(mktemp -d)
panel_pid=
# shellcheck source=../../support/virtual-desktop.sh
source "$source_folder/tests/support/virtual-desktop.sh"
cleanup() {
    [ -n "$panel_pid" ] && kill -KILL "$panel_pid" 2>/dev/null
    stop_virtual_desktop
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/run"
export XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/config HOME=$scratch/home
export XDG_CONFIG_DIRS=$scratch/no-machine-config SONVAIR_SIM_STATE=$scratch/headset.state
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_folder/scripts/lsan.supp:print_suppressions=0}
start_virtual_desktop "$scratch" || exit 1

ctl() {
    "$bin/sonvairctl" "$@" > "$scratch/out" 2> "$scratch/err"
}

"$bin/sonvair-app" -servicestart --simulate > "$scratch/panel.out" 2>&1 &
panel_pid=$!
# Up once it answers a command itself.
for _ in $(seq 300); do
    ctl status && break
    kill -0 "$panel_pid" 2>/dev/null || break
    sleep 0.1
done
grep -q "^equalizer.on: false" "$scratch/out" || { cat "$scratch/panel.out" "$scratch/err"; echo "FAIL: the panel never came up"; exit 1; }

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

wanted=("equalizer.on: true" "room-effect: theater" "lighting.choice: breathe")
for command in "eq on" "effect theater" "led breathe"; do
    # shellcheck disable=SC2086
    ctl $command || fail "'$command' exited $?: $(cat "$scratch/err")"
done
ctl eq band 300 0x700 || fail "eq band exited $?"
gains="equalizer.gains: 1024,1792,1024,1024,1024"

# One thread takes the signals, the one that turns them into the close.
takers=$(threads_taking_termination "$panel_pid")
[ "$(echo "$takers" | wc -l)" -eq 1 ] || fail "threads of the panel that take the signals: $takers"

case $state in
    idle | twice) ;;
    about | save-dialog)
        # Where the shipped skin puts ABOUT and SAVE in the window (1920x1080 screen).
        [ "$state" = about ] && click_window_of "$panel_pid" 307 570 || click_window_of "$panel_pid" 82 570
        for _ in $(seq 50); do
            [ "$(windows_of "$panel_pid")" -ge 2 ] && break
            sleep 0.1
        done
        [ "$(windows_of "$panel_pid")" -ge 2 ] || fail "no $state window opened"
        ;;
    drag)
        # The 60 Hz slider's knob (the skin the panel takes on this screen), taken up and held there.
        log_before=$(wc -c < "$SONVAIR_SIM_STATE.log")
        drag_in_window_of "$panel_pid" 511 391 511 331 || fail "no window to drag in"
        for _ in $(seq 50); do
            [ "$(wc -c < "$SONVAIR_SIM_STATE.log")" -gt "$log_before" ] && break
            sleep 0.1
        done
        [ "$(wc -c < "$SONVAIR_SIM_STATE.log")" -gt "$log_before" ] || fail "the drag moved no slider"
        ;;
    command)
        # A command on its way while the signal comes: what it says it did must be kept.
        log_before=$(wc -c < "$SONVAIR_SIM_STATE.log")
        "$bin/sonvairctl" eq band 1200 0x600 > /dev/null 2> "$scratch/command.err" &
        command_pid=$!
        # The signal once the command's first call reached the device.
        for _ in $(seq 500); do
            [ "$(wc -c < "$SONVAIR_SIM_STATE.log")" -gt "$log_before" ] && break
            sleep 0.01
        done
        ;;
esac

kill "-$signal" "$panel_pid"
# A logout may send more than one: the second comes while the first one's close runs.
[ "$state" = twice ] && sleep 0.05 && kill -HUP "$panel_pid" 2>/dev/null
wait_for_end "$panel_pid"; code=$?
panel_pid=
[ "$code" -eq 0 ] || { tail -20 "$scratch/panel.out"; fail "the panel ended with $code after SIG$signal while $state"; }
if [ "$state" = command ]; then
    wait "$command_pid"; command_code=$?
    [ "$command_code" -eq 0 ] && gains="equalizer.gains: 1024,1792,1536,1024,1024"
    echo "the command exited $command_code: $(cat "$scratch/command.err")"
fi
[ -s "$scratch/config/SonvairApp/LastProfile.ini" ] || fail "no last profile was saved"
# The headset left neutral, as the panel's close leaves it: the equalizer was on.
grep -qx "eq-on 0" "$SONVAIR_SIM_STATE" || fail "the equalizer was left on after SIG$signal while $state"

# The next start (here: sonvairctl's own unseen panel) shows every change.
ctl --simulate status || fail "status after the end exited $?: $(cat "$scratch/err")"
if [ "$state" = drag ]; then
    # Where the knob stood when the signal came: higher than flat, the other bands as set.
    gain=$(sed -n 's/^equalizer.gains: \([0-9]*\),1792,1024,1024,1024$/\1/p' "$scratch/out")
    [ -n "$gain" ] && [ "$gain" -gt 1024 ] || fail "after SIG$signal while dragging: $(grep gains "$scratch/out")"
    gains="equalizer.gains: $gain,1792,1024,1024,1024"
fi
for line in "${wanted[@]}" "$gains"; do
    grep -qxF "$line" "$scratch/out" || fail "after SIG$signal while $state the next start lacks '$line'"
done
[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all held"
