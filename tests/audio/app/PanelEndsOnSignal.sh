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
# shellcheck source=../../support/ends-on-signal.sh
source "$(realpath "$2")/tests/support/ends-on-signal.sh" "$@"
export XDG_CONFIG_HOME=$scratch/config HOME=$scratch/home
export XDG_CONFIG_DIRS=$scratch/no-machine-config SONVAIR_SIM_STATE=$scratch/headset.state
start_virtual_desktop "$scratch" || exit 1
control_program=sonvairctl

"$bin/sonvair-app" -servicestart --simulate > "$scratch/panel.out" 2>&1 &
program_pid=$!
# Up once it answers a command itself.
wait_until_answering "^equalizer.on: false" ||
    { cat "$scratch/panel.out" "$scratch/err"; echo "FAIL: the panel never came up"; exit 1; }

wanted=("equalizer.on: true" "room-effect: theater" "lighting.choice: breathe")
for command in "eq on" "effect theater" "led breathe"; do
    # shellcheck disable=SC2086
    ctl $command || fail "'$command' exited $?: $(cat "$scratch/err")"
done
ctl eq band 300 0x700 || fail "eq band exited $?"
gains="equalizer.gains: 1024,1792,1024,1024,1024"

check_one_thread_takes_signals panel

case $state in
    idle | twice) ;;
    about | save-dialog)
        # Where the shipped skin puts ABOUT and SAVE in the window (1920x1080 screen).
        [ "$state" = about ] && click_window_of "$program_pid" 307 570 || click_window_of "$program_pid" 82 570
        wait_for_second_window "$state window"
        ;;
    drag)
        # The 60 Hz slider's knob (the skin the panel takes on this screen), taken up and held there.
        log_before=$(wc -c < "$SONVAIR_SIM_STATE.log")
        drag_in_window_of "$program_pid" 511 391 511 331 || fail "no window to drag in"
        wait_for_growth "$SONVAIR_SIM_STATE.log" "$log_before" || fail "the drag moved no slider"
        ;;
    command)
        # A command on its way while the signal comes: what it says it did must be kept.
        log_before=$(wc -c < "$SONVAIR_SIM_STATE.log")
        "$bin/sonvairctl" eq band 1200 0x600 > /dev/null 2> "$scratch/command.err" &
        command_pid=$!
        # The signal once the command's first call reached the device.
        wait_for_growth "$SONVAIR_SIM_STATE.log" "$log_before"
        ;;
esac

end_by_signal; code=$?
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
expect_next_start_lines "${wanted[@]}" "$gains"
signal_test_verdict
