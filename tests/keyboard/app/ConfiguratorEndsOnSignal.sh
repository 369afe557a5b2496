#!/bin/bash
# The configurator on a desktop of the test's own, ended by a signal as a
# logout, a kill or a closed terminal ends it: in every state it closes as its
# tray menu's Exit does (exit 0, the keyboard told with profile 7 that the
# configurator is gone), and its next start shows every change made before.
# usage: ConfiguratorEndsOnSignal.sh BIN_FOLDER SOURCE_FOLDER SIGNAL STATE
#   STATE: idle | twice (a second signal while it closes) | attention (its "Attention!" box open) |
#          dialog (the reset dialog open) | recording (a macro being recorded) |
#          drag (the window held by its background and moved) | command (queldactl at work)
set -u
# shellcheck source=../../support/ends-on-signal.sh
source "$(realpath "$2")/tests/support/ends-on-signal.sh" "$@"
export QUELDA_KEYBOARD_HOME=$scratch/home QUELDA_SIM_STATE=$scratch/keyboard.state
start_virtual_desktop "$scratch" || exit 1
control_program=queldactl

# A profile file as the configurator writes them, named "Game" (the emulated
# keyboard's defaults, exported before the configurator runs).
ctl --simulate export "$scratch/base" || { cat "$scratch/err"; exit 1; }
sed 's/ProfileName=Default1/ProfileName=Game/' "$scratch/base/profile1.psf" > "$scratch/game.psf"
sed 's/ProfileName=Default1/ProfileName=Race/' "$scratch/base/profile1.psf" > "$scratch/race.psf"

"$bin/quelda-keyboard" --simulate > "$scratch/gui.out" 2>&1 &
program_pid=$!
wait_until_answering "^keyboard: connected" ||
    { cat "$scratch/gui.out"; echo "FAIL: the configurator never came up"; exit 1; }

ctl slot apply 3 "$scratch/game.psf" || fail "slot apply exited $?: $(cat "$scratch/err")"
wanted=('profile 3: "Game"')

check_one_thread_takes_signals configurator

case $state in
    idle | twice) ;;
    attention)
        # RECORD, then EXPORT with no macro chosen: "Please select which Macro to export!"
        click_window_of "$program_pid" 241 146 && sleep 0.5 && click_window_of "$program_pid" 667 333
        wait_for_second_window "Attention box"
        ;;
    dialog)
        # RESET ALL asks first, in a dialog of its own.
        click_window_of "$program_pid" 713 93
        wait_for_second_window "reset dialog"
        ;;
    recording)
        # RECORD, NEW named "Sig" (taken by a press elsewhere), the new macro chosen in the list,
        # then the record switch on: keys go to the macro.
        window=$(xdotool search --pid "$program_pid" | head -1)
        click_window_of "$program_pid" 241 146 && sleep 0.5 && click_window_of "$program_pid" 667 219 && sleep 0.5 &&
            xdotool windowfocus --sync "$window" type Sig && sleep 0.3 &&
            click_window_of "$program_pid" 150 460 && sleep 0.5 && click_window_of "$program_pid" 145 214 && sleep 0.3 &&
            click_window_of "$program_pid" 667 443 && sleep 0.5 && xdotool key a b || fail "no recording started"
        # Without a macro chosen the switch would have asked for one in a box of its own.
        sleep 0.5
        [ "$(windows_of "$program_pid")" -eq 1 ] || fail "the record switch found no new macro to record"
        ;;
    drag)
        # The background under the title, pressed and moved: the window follows, the button still down.
        window=$(xdotool search --pid "$program_pid" | head -1)
        before=$(xdotool getwindowgeometry "$window" | grep Position)
        drag_in_window_of "$program_pid" 400 40 460 80 || fail "no window to drag"
        sleep 0.3
        [ "$(xdotool getwindowgeometry "$window" | grep Position)" != "$before" ] || fail "the drag did not move the window"
        ;;
    command)
        # A command on its way while the signal comes: what it says it did must be kept.
        log_before=$(wc -c < "$QUELDA_SIM_STATE.log")
        "$bin/queldactl" slot apply 2 "$scratch/race.psf" > /dev/null 2> "$scratch/command.err" &
        command_pid=$!
        # The signal once the command's first call reached the device.
        wait_for_growth "$QUELDA_SIM_STATE.log" "$log_before"
        ;;
esac

reports_before=$(wc -l < "$QUELDA_SIM_STATE.log")
end_by_signal; code=$?
[ "$code" -eq 0 ] || { tail -20 "$scratch/gui.out"; fail "the configurator ended with $code after SIG$signal while $state"; }
if [ "$state" = command ]; then
    wait "$command_pid"; command_code=$?
    [ "$command_code" -eq 0 ] && wanted+=('profile 2: "Race"')
    echo "the command exited $command_code: $(cat "$scratch/command.err")"
fi
# Its close tells the keyboard with profile 7, the last report it sends.
tail -n +"$((reports_before + 1))" "$QUELDA_SIM_STATE.log" | grep " set " | tail -1 | grep -q " set 050307$" ||
    fail "the configurator's close did not reach the keyboard after SIG$signal while $state"

# The macro named before the recording is in the library the next start reads.
if [ "$state" = recording ]; then
    grep -q "=Sig\s*$" "$QUELDA_KEYBOARD_HOME/config/MacroLibraryFile.mlf" ||
        fail "after SIG$signal while recording the library lacks the new macro"
fi
# The next start (here: queldactl's own unseen configurator) shows every change.
ctl --simulate status || fail "status after the end exited $?: $(cat "$scratch/err")"
expect_next_start_lines "${wanted[@]}"
signal_test_verdict
