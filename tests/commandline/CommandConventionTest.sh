#!/bin/bash
# queldactl and sonvairctl, run for real, read "--json" and end alike: one
# table of words, exit codes and what stdout and stderr must be, over both.
# usage: CommandConventionTest.sh BIN_FOLDER SOURCE_FOLDER CASE
#   CASE: alone (no device, no window) | simulated (the emulated devices) |
#         programs (the configurator and the panel running) |
#         other-user (the device's writer lock belongs to another user)
set -u
bin=$(realpath "$1"); source_folder=$(realpath "$2"); case_name=$3
scratch=$(mktemp -d)
pids=()
cleanup() {
    touch "$scratch/done"
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/run"
export XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/config HOME=$scratch/home
export XDG_CONFIG_DIRS=$scratch/no-machine-config QUELDA_KEYBOARD_HOME=$scratch/keyboard-home
export QUELDA_SIM_STATE=$scratch/keyboard.state SONVAIR_SIM_STATE=$scratch/headset.state
export QUELDA_UI_BACKEND=headless
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_folder/scripts/lsan.supp:print_suppressions=0}
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# What a row wants of a run:
#   json-out  stdout is one JSON object, stderr empty
#   json-err  stdout empty, stderr one line: {"error": ..., "exit": EXIT} by its schema
#   text-err  stderr "PROGRAM: ..." lines, no JSON
#   -         the exit code alone
check_json_error() {
    python3 - "$source_folder/docs/schema/command-error.schema.json" "$scratch/err" "$1" <<'PY'
import json, sys, jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.validators.validator_for(schema).check_schema(schema)
text = open(sys.argv[2]).read()
assert text.endswith("\n") and text.count("\n") == 1, "not one line: %r" % text
error = json.loads(text)
jsonschema.validate(error, schema)
assert error["exit"] == int(sys.argv[3]), "exit %s in the object" % error["exit"]
PY
}

check_json_out() {
    python3 -c 'import json, sys; assert isinstance(json.loads(open(sys.argv[1]).read()), dict)' "$scratch/out"
}

# ROW: "WORDS|EXIT|WANTS|TEXT IN STDERR (optional)", run by both programs;
# PROGRAM in WORDS or TEXT stands for the program's name.
run_table() {
    local row program words code wants text
    for row in "$@"; do
        IFS='|' read -r words code wants text <<< "$row"
        for program in queldactl sonvairctl; do
            local name="$program ${words}"
            # shellcheck disable=SC2086  # the words are split as a shell would
            "$bin/$program" $words > "$scratch/out" 2> "$scratch/err"
            local got=$?
            [ "$got" -eq "$code" ] || { fail "$name: exit $got, not $code: $(cat "$scratch/err")"; continue; }
            case $wants in
                json-out)
                    check_json_out 2>/dev/null || fail "$name: stdout is no JSON object: $(cat "$scratch/out")"
                    [ -s "$scratch/err" ] && fail "$name: stderr not empty: $(cat "$scratch/err")" ;;
                json-err)
                    [ -s "$scratch/out" ] && fail "$name: stdout not empty: $(cat "$scratch/out")"
                    check_json_error "$code" || fail "$name: stderr is no JSON error: $(cat -v "$scratch/err")"
                    grep -q $'\x1b' "$scratch/err" && fail "$name: an escape sequence reached the terminal" ;;
                text-err)
                    grep -q "^$program: " "$scratch/err" || fail "$name: stderr is not the program's text: $(cat "$scratch/err")" ;;
            esac
            if [ -n "$text" ] && ! grep -qF "${text//PROGRAM/$program}" "$scratch/err"; then
                fail "$name: stderr has no '${text//PROGRAM/$program}': $(cat "$scratch/err")"
            fi
        done
    done
}

# Without a device and a window: status ends with 3 in both, --json anywhere.
case_alone() {
    run_table \
        "status|3|text-err|no " \
        "status --json|3|json-err|found; plug it in" \
        "--json status|3|json-err" \
        "--json bogus|2|json-err|unknown command 'bogus'; see 'PROGRAM --help'" \
        "bogus --json|2|json-err" \
        $'--json bo"g\\us\e[2J|2|json-err' \
        "status now --json|2|json-err|'status' takes no arguments" \
        "--colour status|2|text-err|unknown option '--colour'" \
        "--json --colour status|2|json-err|unknown option '--colour'" \
        "status --help --json|0|-" \
        "--version|0|-"
}

case_simulated() {
    run_table \
        "--simulate status|0|-" \
        "--simulate status --json|0|json-out" \
        "--json --simulate status|0|json-out" \
        "--simulate --json list|0|json-out" \
        "--simulate list --json|0|json-out"
}

# The configurator and the panel carry the commands out; a bad word never
# reaches them and ends alike.
case_programs() {
    printf '%s\n' 'expect "link connected=1"' "touch \"$scratch/keyboard-up\"" \
        "wait-file \"$scratch/done\" 120000" quit > "$scratch/keyboard.txt"
    "$bin/quelda-keyboard" --simulate --script "$scratch/keyboard.txt" > "$scratch/keyboard.log" 2>&1 &
    pids+=($!)
    printf '%s\n' 'expect "active=1"' "touch \"$scratch/panel-up\"" \
        "wait-file \"$scratch/done\" 120000" > "$scratch/panel.txt"
    "$bin/sonvair-app" --script "$scratch/panel.txt" --simulate -servicestart > "$scratch/panel.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 600); do
        [ -e "$scratch/keyboard-up" ] && [ -e "$scratch/panel-up" ] && break
        sleep 0.1
    done
    [ -e "$scratch/keyboard-up" ] || { fail "the configurator never came up: $(cat "$scratch/keyboard.log")"; return; }
    [ -e "$scratch/panel-up" ] || { fail "the panel never came up: $(cat "$scratch/panel.log")"; return; }
    run_table \
        "status --json|0|json-out" \
        "--json status|0|json-out" \
        "status|0|-" \
        "bogus --json|2|json-err" \
        "status now --json|2|json-err"
    touch "$scratch/done"
    local pid
    for pid in "${pids[@]}"; do
        wait "$pid" || fail "a scripted program ended with $?: $(cat "$scratch/keyboard.log" "$scratch/panel.log")"
    done
    pids=()
}

# A writer lock of another user's (nobody) in the runtime folder: waiting would
# never free it, so both say whose it is at once and end with 1.
case_other_user() {
    local uid
    uid=$(id -u)
    for lock in "Quelda_Keyboard-$uid" "_196BFF53-13AC-4BB7-8F82-D7E5E55E19F7_-$uid"; do
        touch "$scratch/run/$lock.writer"
        chown 65534:65534 "$scratch/run/$lock.writer"
    done
    local start=$SECONDS
    run_table \
        "--simulate status --json|1|json-err|is held by nobody (uid 65534), not by this user" \
        "--simulate status|1|-|is held by nobody (uid 65534), not by this user"
    [ $((SECONDS - start)) -lt 8 ] || fail "the refusals waited for a lock nobody of ours holds"
}

case "$case_name" in
    alone) case_alone ;;
    simulated) case_simulated ;;
    programs) case_programs ;;
    other-user) case_other_user ;;
    *) echo "unknown case $case_name"; exit 2 ;;
esac
[ "$failures" -eq 0 ] && echo "PASS: $case_name" && exit 0
exit 1
