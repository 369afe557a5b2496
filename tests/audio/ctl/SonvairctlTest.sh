#!/bin/bash
# sonvairctl run for real against the emulated headset, whose chip and
# microphone live in a state file (SONVAIR_SIM_STATE) with its call log beside
# it, so every run of a test sees one headset.
# usage: SonvairctlTest.sh BIN_FOLDER SOURCE_FOLDER CASE
#   CASE: headless | panel | refusals | names | bad-input | no-headset | together | interrupt | save-fails | json |
#         completion | help
set -u
bin=$(realpath "$1"); source_folder=$(realpath "$2"); case_name=$3
scratch=$(mktemp -d)
panel_pid=
mounted=
cleanup() {
    [ -n "$panel_pid" ] && kill "$panel_pid" 2>/dev/null
    [ -n "$mounted" ] && umount "$mounted"
    chattr -i "$scratch/immutable/mine.ini" "$scratch/config/SonvairApp/LastProfile.ini" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/run"
mkfifo "$scratch/fifo.ini"  # a profile path nobody writes to
export XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/config HOME=$scratch/home
export XDG_CONFIG_DIRS=$scratch/no-machine-config SONVAIR_SIM_STATE=$scratch/headset.state
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_folder/scripts/lsan.supp:print_suppressions=0}
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

ctl() {
    "$bin/sonvairctl" "$@" > "$scratch/out" 2> "$scratch/err"
}

# ctl_ok LINE ARGS...: the command succeeds and the status then has LINE.
expect_status() {
    local line=$1
    ctl --simulate status || { fail "status after '$2' exited $?: $(cat "$scratch/err")"; return; }
    grep -qxF "$line" "$scratch/out" || fail "after '$2' the status has no '$line'"
}

# What a run must leave alone: the headset's state, its log, the panel's files.
fingerprint() {
    { cat "$SONVAIR_SIM_STATE" "$SONVAIR_SIM_STATE.log" 2>/dev/null
      find "$scratch/config" "$scratch/home" -type f -exec md5sum {} + 2>/dev/null | sort; } | md5sum
}

# The panel as a scripted headless run on the emulated headset: the lines of
# $1 before it starts, then it says it is up (ready) and runs the lines given
# on stdin; `wait-file` keeps its messages running, so it takes commands meanwhile.
start_panel() {
    local script=$scratch/panel.txt
    rm -f "$scratch"/ready "$scratch"/done "$scratch"/step-* "$scratch"/seen-* "$scratch"/refus*
    { printf '%s\n' "${1:-}"
      echo 'expect "active=1"'
      echo "touch \"$scratch/ready\""
      cat; } > "$script"
    "$bin/sonvair-app" --script "$script" --simulate -servicestart > "$scratch/panel.out" 2>&1 &
    panel_pid=$!
    for _ in $(seq 600); do
        [ -e "$scratch/ready" ] && return 0
        kill -0 "$panel_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$scratch/panel.out"; fail "the panel never came up"; exit 1
}

# The panel's line that waits until the test is done with it.
until_done() {
    echo "wait-file \"$scratch/done\" 120000"
}

stop_panel() {
    touch "$scratch/done"
    wait "$panel_pid"; local code=$?
    panel_pid=
    [ "$code" -eq 0 ] || { cat "$scratch/panel.out"; fail "the panel's script failed ($code)"; }
}

# Command, then the status line it must leave; each run is a process of its
# own, so what holds here was kept by the panel's last profile or by the headset.
headless_changes=(
    "eq on|equalizer.on: true"
    "eq band 300 0x700|equalizer.gains: 1024,1792,1024,1024,1024"
    "eq band 12000 512|equalizer.gains: 1024,1792,1024,1024,512"
    "3d toggle|3d.on: true"
    "surround on|surround.on: true"
    "effect Theater|room-effect: theater"
    "mic gain 75|microphone.gain: 75"
    "mic mute toggle|microphone.mute: true"
    "mic boost on|microphone.boost: true"
    "led breathe|lighting.choice: breathe"
    "led colour 1 00ff00|lighting.colours.palette: #00FF00,#FFFF00,#008000,#0000FF,#FF00FF,#800080,#00FF00"
    "led colour breathe #123456|lighting.colours.breathe: #123456"
    "led speed rainbow 80|lighting.speeds.rainbow: 206"
    "eq off|equalizer.on: false"
)

case_headless() {
    for entry in "${headless_changes[@]}"; do
        local command=${entry%%|*} line=${entry#*|}
        # shellcheck disable=SC2086
        ctl --simulate $command || { fail "'$command' exited $?: $(cat "$scratch/err")"; continue; }
        [ -s "$scratch/out" ] && fail "'$command' printed $(cat "$scratch/out")"
        expect_status "$line" "$command"
    done
    # The panel's next start shows what the commands left.
    start_panel < <(until_done; cat <<'SCRIPT'
expect "state preset=1 eq=0 3d=1 fbm=1 effect=2 7ch1=1"
expect "state eq gains=400,700,400,400,200"
expect "mic gain=75 boost=1 mute=1"
expect "led page-mode=1 on=1 off=0 single=0 effect=1"
SCRIPT
)
    stop_panel
    # A profile saved and loaded again brings the settings back.
    ctl --simulate profile save "$scratch/mine" || fail "profile save exited $?: $(cat "$scratch/err")"
    grep -qxF "$scratch/mine.ini" "$scratch/out" || fail "profile save did not name $scratch/mine.ini"
    grep -q "^S1=0x400,0x700,0x400,0x400,0x200,0" "$scratch/mine.ini" || fail "the saved profile lacks the gains"
    # A folder's ".ini" is not the file's: the file still gets its extension.
    mkdir "$scratch/old.ini.d"
    ctl --simulate profile save "$scratch/old.ini.d/mine" && [ -f "$scratch/old.ini.d/mine.ini" ] ||
        fail "a save into old.ini.d gave: $(cat "$scratch/out" "$scratch/err")"
    ctl --simulate effect nothing && ctl --simulate profile load "$scratch/mine.ini" ||
        fail "profile load exited $?: $(cat "$scratch/err")"
    expect_status "room-effect: theater" "profile load"
}

# Command sent to the running panel, then a line the panel's state shows
# right after it: the panel waits for each step, looks, and says it has.
panel_changes=(
    "eq preset S3|state preset=3"
    "eq band 60 0x9ff|state eq gains=9ff,400,400,400,400"
    "eq reset|state eq gains=400,400,400,400,400"
    "3d on|state 3d on=1 fbm=1"
    "3d fbm off|state 3d on=1 fbm=0"
    "3d left-alpha 12|left=12/3"
    "3d right-beta 0|right=10/0"
    "3d reset|left=10/3 right=10/3"
    "surround speaker SUB 763 250|state speaker SUB at=763,250"
    "surround reset|state speaker SUB at=763,224"
    "effect stone-gallery|effect current=5"
    "mic gain 25|mic gain=25"
    "mic boost toggle|mic gain=25 boost=1"
    "mic monitor on|monitor=1"
    "enc level 20|enc available=1 on=1 level=20"
    "enc off|enc available=1 on=0 level=20"
    "enc on|enc available=1 on=1 level=20"
    "voice on|vm on=1"
    "voice effect 3|vm on=1 effect=3"
    "led rainbow|off=0 single=0 effect=2"
    "led colour single 0000ff|led colours single=0xFF0000"
    "led single|off=0 single=1 effect=0"
    "led off|led page-mode=1 on=1 off=1"
)

case_panel() {
    local step=0
    for entry in "${panel_changes[@]}"; do
        step=$((step + 1))
        echo "wait-file \"$scratch/step-$step\" 60000"
        echo "expect \"${entry#*|}\""
        echo "touch \"$scratch/seen-$step\""
    done > "$scratch/steps"
    { cat "$scratch/steps"
      # Then the sound system refuses the next mute, every try of it, and the
      # chip the next write of the 300 Hz band.
      echo "wait-file \"$scratch/refuse\" 60000"
      echo "mic-endpoint refuse 3"  # the panel tries three times
      echo "headset fail 1 select 0x0122"
      echo "touch \"$scratch/refusing\""
      # The MUTE button shows the microphone live, as the sound system holds it.
      echo "wait-file \"$scratch/refused\" 60000"
      echo 'expect "mic gain=25 boost=1 mute=0"'
      echo 'expect " mute=0 boost="'  # the sound system's own
      echo "touch \"$scratch/refused-seen\""
      until_done; echo 'expect "state speaker L at=684,214"'; } > "$scratch/expectations"
    # A stored noise-cancellation level makes the ENC and VM pages usable.
    start_panel 'registry "EncValueMap\\VID_0C76&PID_161F" 12' < "$scratch/expectations"
    step=0
    for entry in "${panel_changes[@]}"; do
        local command=${entry%%|*}
        step=$((step + 1))
        # shellcheck disable=SC2086
        ctl $command || fail "'$command' to the panel exited $?: $(cat "$scratch/err")"
        touch "$scratch/step-$step"
        # The next command only once the panel has looked: it takes commands while it waits.
        until [ -e "$scratch/seen-$step" ] || ! kill -0 "$panel_pid" 2>/dev/null; do sleep 0.05; done
    done
    touch "$scratch/refuse"
    until [ -e "$scratch/refusing" ] || ! kill -0 "$panel_pid" 2>/dev/null; do sleep 0.05; done
    ctl mic mute toggle; local refused=$?
    [ "$refused" -eq 4 ] || fail "a mute the sound system refused: exit $refused"
    grep -q "did not mute the microphone" "$scratch/err" || fail "a refused mute said: $(cat "$scratch/err")"
    ctl status && grep -qxF "microphone.mute: false" "$scratch/out" ||
        fail "after a refused mute the status says: $(grep mute "$scratch/out")"
    ctl eq band 300 0x700; local code=$?
    [ "$code" -eq 4 ] || fail "a band write the chip refused: exit $code"
    grep -q "the headset did not take the change" "$scratch/err" || fail "a refused band said: $(cat "$scratch/err")"
    touch "$scratch/refused"
    until [ -e "$scratch/refused-seen" ] || ! kill -0 "$panel_pid" 2>/dev/null; do sleep 0.05; done
    # The next toggle goes the right way: on.
    ctl mic mute toggle || fail "the mute after a refused one exited $?: $(cat "$scratch/err")"
    ctl status && grep -qxF "microphone.mute: true" "$scratch/out" || fail "the next toggle did not mute"
    # Where a drag could not put it, a speaker stays (the panel checks it against its skin's circle).
    ctl surround speaker L 0 0; code=$?
    [ "$code" -eq 2 ] || fail "a speaker outside the circle: exit $code"
    grep -q "keep it inside the circle" "$scratch/err" || fail "a speaker outside the circle: $(cat "$scratch/err")"
    # A read comes back from the panel too.
    ctl --json status || fail "status from the panel exited $?"
    grep -q '"room-effect":"stone-gallery"' "$scratch/out" || fail "the panel's status: $(cat "$scratch/out")"
    # A file named relative to the shell's folder, not the panel's, both ways.
    mkdir "$scratch/elsewhere"
    (cd "$scratch/elsewhere" && ctl profile save mine) || fail "a relative save exited $?: $(cat "$scratch/err")"
    [ -f "$scratch/elsewhere/mine.ini" ] || fail "a relative save did not land beside the shell: $(cat "$scratch/out")"
    (cd "$scratch/elsewhere" && ctl profile load mine.ini) || fail "a relative load exited $?: $(cat "$scratch/err")"
    stop_panel
}

# Words as a user types them (the window's names in the panel's language,
# here Chinese, or in English, or the command line's own), then a status line
# they must lead to; and the speakers and gains in a listener's units.
named_changes=(
    "eq preset 电影|equalizer.preset: S3"
    "eq preset game|equalizer.preset-name: 游戏"
    "eq preset S4|equalizer.preset-name: 人声"
    "eq band 60 +256|equalizer.gains: 1791,1024,1024,1024,1024"
    "eq band 300 0x700|equalizer.steps: 256,256,0,0,0"
    "eq band 60 -512|equalizer.gains: 512,1792,1024,1024,1024"
    "eq band 60 0|equalizer.steps: 0,256,0,0,0"
    "effect 浴室|room-effect: bathroom"
    "effect 'Living room'|room-effect-name: 客厅"
    "effect stone-gallery|room-effect-name: 石廊"
    "voice effect '变声 2'|voice-effect.effect: 2"
    "voice effect 'voice 4'|voice-effect.effect-name: 变声 4"
    "voice effect none|voice-effect.effect-name: 无变声"
    "surround place RS 90 50|surround.speakers.RS.reach: 50"
    "surround place LB 225 60|surround.speakers.LB.direction: 225"
)

# What the panel sets back at every start, with the reason a command without it gives.
panel_only=(
    "eq preset S3|the first preset"
    "3d fbm off|the 3D values and FBM"
    "3d right-beta 7|the 3D values and FBM"
    "mic monitor on|the monitor off"
    "enc off|noise cancellation on"
    "voice on|the voice effect off"
    "voice effect 2|the voice effect off"
)

case_names() {
    # Only a running panel keeps these: without one they are refused and nothing changes.
    local before entry
    for entry in "${panel_only[@]}"; do
        local command=${entry%%|*} reason=${entry#*|}
        before=$(fingerprint)
        # shellcheck disable=SC2086
        ctl --simulate $command; local code=$?
        [ "$code" -eq 1 ] || fail "'$command' without a running panel exited $code"
        grep -q "only a running panel keeps this: .*$reason" "$scratch/err" ||
            fail "'$command' without a panel said: $(cat "$scratch/err")"
        [ "$before" = "$(fingerprint)" ] || fail "a refused '$command' changed the headset or the panel's files"
    done
    ctl --help && [ "$(grep -c "(a running panel only)" "$scratch/out")" -eq 10 ] ||
        fail "--help marks these: $(grep "running panel" "$scratch/out")"
    mkdir -p "$scratch/config/SonvairApp"
    printf '[Language]\r\nDefaultLanguage=Chinese\r\n' > "$scratch/config/SonvairApp/AudioConfig.cfg"
    start_panel 'registry "EncValueMap\\VID_0C76&PID_161F" 12' < <(until_done)
    ctl voice on || fail "voice on exited $?: $(cat "$scratch/err")"
    for entry in "${named_changes[@]}"; do
        local command=${entry%%|*} line=${entry#*|}
        eval "ctl $command" || { fail "'$command' exited $?: $(cat "$scratch/err")"; continue; }
        expect_status "$line" "$command"
    done
    ctl --json status || fail "the JSON status exited $?"
    validate sonvairctl-status.schema.json || fail "the status with names does not match its schema"
    # A name of another setting, or none the window has, is no choice.
    ctl effect 'voice 1'; code=$?
    [ "$code" -eq 2 ] || fail "a voice effect's name for the room effect exited $code"
    grep -q "(one of nothing/无/None, theater/剧院, bathroom/浴室, living-room/客厅/Living room," "$scratch/err" || fail "the choices: $(cat "$scratch/err")"
    # The sound system keeps the gain in its own steps: the nearest is taken and said.
    ctl mic gain 33 || fail "mic gain 33 exited $?: $(cat "$scratch/err")"
    grep -qxF "microphone.gain: 32 (the sound system's nearest step to 33)" "$scratch/out" ||
        fail "mic gain 33 printed: $(cat "$scratch/out")"
    ctl mic gain 75 && [ ! -s "$scratch/out" ] || fail "a gain the sound system takes as it is printed $(cat "$scratch/out")"
    stop_panel
}

# A change the headset refuses (the fault its emulation is told), the status
# key that must stay as it was, and what of the panel's state (`dump all`)
# must stay too: its model, the headset's own state, the registry, and the
# controls' pictures and captions.
refused_changes=(
    "eq on;2 equalizer 1;equalizer.on; eq=[01] |^headset equalizer = .*|AudioMainForm[.]EQEQENImage .*"
    "eq band 60 0x600;1 select 0x0120;equalizer.gains;^state eq gains=.*|^headset register 28[89] .*|AudioMainForm[.]EQ[A-Za-z0-9]*(SliderImage|ValueLabel) .*"
    "3d on;2 3D 1;3d.on; 3d=[01] |^headset 3D = .*|AudioMainForm[.]EQ3DENImage .*"
    "3d left-alpha 12;1 select 0x018A;3d.left-alpha;^state .* 3d=.*|^headset register 39[456] .*|AudioMainForm[.]D3[LR](Alpha|Beta)SliderImage .*"
    "effect theater;1 room effect 1;room-effect;^state preset=.*|^headset (roomEffect|effectProcessing) = .*|AudioMainForm[.]Effect[A-Za-z]*Image .*"
    "surround on;1 surround 1;surround.on; 7ch1=[01]|^headset surround .*|AudioMainForm[.]VirtualEnableImage .*"
    "enc on;2 audio command 4/0 on;noise-cancellation.on;^enc .*|^headset noiseCancellation = .*|AudioMainForm[.]ENCFunctionImage .*"
    "enc level 25;1 noise cancellation parameters;noise-cancellation.level;^enc .*|^headset noiseCancellation.*|^registry .*|AudioMainForm[.]ENC(Value|Slider).*"
    "voice on;1 audio command 7/0;voice-effect.on;^vm .*|^headset voiceEffect .*|^registry .*|AudioMainForm[.]VMFunctionImage .*"
    "voice effect 3;1 audio command 7/2;voice-effect.effect;^vm .*|^headset voiceEffect .*|^registry .*|AudioMainForm[.]VMEffect.*Image .*"
    "mic monitor on;2 select 0x0230;microphone.monitor; monitor=[01] |listening=[01]|^headset register 560 .*|AudioMainForm[.]MicMonitorImage .*"
    "led rainbow;2 master mode;lighting.choice;^led page-mode=.*|^headset master[.](mode|speed|palette) .*|AudioMainForm[.]Color[A-Za-z]*CheckImage .*"
    "led speed multi-breathe 80;2 master mode;lighting.knobs.multi-breathe;^led speeds=.*|^headset master[.](mode|speed) .*|AudioMainForm[.]ColorPulsatingSliderImage .*"
    "led colour single 00ff00;2 master single colour mode 2;lighting.colours.single;^led colours .*|^headset master[.]single .*|AudioMainForm[.]ColorSingleShape .*"
    "led colour breathe 123456;1 master single colour mode 4;lighting.colours.breathe;^led colours .*|^headset master[.]single .*|AudioMainForm[.]ColorBreatheShape .*"
    "led colour 2 00ff00;1 master colour 2;lighting.colours.palette;^led colours .*|^headset master[.]palette .*|AudioMainForm[.]Color02Shape .*"
)

# Each change the headset refuses exits 4, and the status, the window and the
# headset stay as they were; a switch's next toggle then goes the right way.
case_refusals() {
    local n=0
    for _ in "${refused_changes[@]}"; do
        n=$((n + 1))
        echo "wait-file \"$scratch/arm-$n\" 60000"
        echo "dump all \"$scratch/before-$n\""
        echo "headset fail ${refused_changes[n - 1]#*;}" | sed 's/;.*//'
        echo "touch \"$scratch/armed-$n\""
        echo "wait-file \"$scratch/ran-$n\" 60000"
        echo "dump all \"$scratch/after-$n\""
        echo "touch \"$scratch/dumped-$n\""
    done > "$scratch/steps"
    start_panel 'registry "EncValueMap\\VID_0C76&PID_161F" 12' < <(cat "$scratch/steps"; until_done)
    for command in "eq band 60 0x500" "eq off" "3d off" "surround off" "enc off" "enc level 12" "voice off" \
                   "voice effect none" "mic monitor off" "led multi-breathe"; do
        # shellcheck disable=SC2086
        ctl $command || fail "'$command' before the refusals exited $?: $(cat "$scratch/err")"
    done
    n=0
    for entry in "${refused_changes[@]}"; do
        local command key kept
        IFS=';' read -r command _ key kept <<< "$entry"
        n=$((n + 1))
        touch "$scratch/arm-$n"
        until [ -e "$scratch/armed-$n" ] || ! kill -0 "$panel_pid" 2>/dev/null; do sleep 0.05; done
        ctl status; grep "^$key: " "$scratch/out" > "$scratch/status-before"
        # shellcheck disable=SC2086
        ctl $command; local code=$?
        [ "$code" -eq 4 ] || fail "'$command' the headset refused: exit $code"
        grep -q "the headset did not take the change" "$scratch/err" || fail "'$command' refused said: $(cat "$scratch/err")"
        ctl status; grep "^$key: " "$scratch/out" > "$scratch/status-after"
        [ -s "$scratch/status-before" ] && cmp -s "$scratch/status-before" "$scratch/status-after" ||
            fail "after a refused '$command' the status says '$(cat "$scratch/status-after")', not '$(cat "$scratch/status-before")'"
        touch "$scratch/ran-$n"
        until [ -e "$scratch/dumped-$n" ] || ! kill -0 "$panel_pid" 2>/dev/null; do sleep 0.05; done
        grep -oE "$kept" "$scratch/before-$n" > "$scratch/kept-before"
        grep -oE "$kept" "$scratch/after-$n" > "$scratch/kept-after"
        [ "$(wc -l < "$scratch/kept-before")" -ge 3 ] || fail "'$command': the dump lacks '$kept'"
        diff "$scratch/kept-before" "$scratch/kept-after" > "$scratch/kept-diff" ||
            fail "after a refused '$command' the panel or the headset changed: $(cat "$scratch/kept-diff")"
        if [ "$(cat "$scratch/status-before")" = "$key: false" ]; then
            # shellcheck disable=SC2086
            ctl ${command% on} toggle && ctl status && grep -qxF "$key: true" "$scratch/out" ||
                fail "after a refused '$command' the next toggle did not switch it on"
        fi
    done
    stop_panel
}

# Words, then the exit code; none may change the headset, its log or the panel's files.
bad_inputs=(
    "eq preset Rock|2"
    "eq preset S5|2"
    "eq band 300 0x1FF|2"
    "eq band 300 0xA00|2"
    "eq band 301 0x400|2"
    "eq band 300 12abc|2"
    "mic gain 101|2"
    "mic gain -1|2"
    "mic mute maybe|2"
    "3d left-alpha 16|2"
    "enc level 31|2"
    "effect disco|2"
    "led colour 1 GG0000|2"
    "led colour 8 00FF00|2"
    "profile load $source_folder/tests/audio/ctl/fixtures/malformed-preset.ini|2"
    "profile load $source_folder/tests/audio/ctl/fixtures/no-such-profile.ini|2"
    "profile save /no-such-folder/mine|2"
    "profile load $scratch/fifo.ini|2"
    "eq|2"
    "eq preset|2"
    "status now|2"
    "frobnicate|2"
    "--bogus status|2"
)

check_bad_inputs() {
    local where=$1
    for entry in "${bad_inputs[@]}"; do
        local command=${entry%%|*} code=${entry#*|} before
        before=$(fingerprint)
        # shellcheck disable=SC2086
        ctl --simulate $command; local got=$?
        [ "$got" -eq "$code" ] || fail "$where: '$command' exited $got, not $code"
        [ -s "$scratch/out" ] && fail "$where: '$command' printed on stdout"
        [ "$(wc -l < "$scratch/err")" -eq 1 ] && grep -q "^sonvairctl: .*; " "$scratch/err" ||
            fail "$where: '$command' said: $(cat "$scratch/err")"
        [ "$before" = "$(fingerprint)" ] || fail "$where: '$command' changed the headset or the panel's files"
    done
}

case_bad_input() {
    ctl --simulate eq on || fail "the first change exited $?"
    check_bad_inputs "without the panel"
    start_panel < <(until_done; echo 'expect "state preset=1 eq=1"')
    check_bad_inputs "with the panel"
    stop_panel
}

# No headset plugged (no --simulate, and no real one here): exit 3 for what needs it.
case_no_headset() {
    for command in "status" "eq on" "mic mute toggle" "profile save $scratch/mine"; do
        # shellcheck disable=SC2086
        ctl $command; local got=$?
        [ "$got" -eq 3 ] || fail "'$command' without a headset exited $got: $(cat "$scratch/err")"
        grep -qxF "sonvairctl: no headset found; plug it in or check the udev rule (see 'man sonvairctl')" \
            "$scratch/err" || fail "'$command' without a headset said: $(cat "$scratch/err")"
    done
    [ -e "$scratch/mine.ini" ] && fail "a profile was saved without a headset"
    ctl --json list || fail "list without a headset exited $?"
    [ "$(cat "$scratch/out")" = '{"headsets":[]}' ] || fail "list without a headset: $(cat "$scratch/out")"
}

# Two shells set the equalizer at once: both succeed, and each run's calls stay
# together in the headset's log, from its plug to its unplug.
case_together() {
    for round in 1 2 3; do
        "$bin/sonvairctl" --simulate eq band 300 0x500 2> "$scratch/err1" & local first=$!
        "$bin/sonvairctl" --simulate eq band 1200 0x600 2> "$scratch/err2" & local second=$!
        wait "$first" || fail "round $round: the first exited $?: $(cat "$scratch/err1")"
        wait "$second" || fail "round $round: the second exited $?: $(cat "$scratch/err2")"
    done
    awk '$0 == "plug" { if (open) bad = 1; open = 1; runs++ }
         $0 == "unplug" { if (!open) bad = 1; open = 0 }
         END { if (bad || open || runs != 6) { print "log: " runs " runs, interleaved=" bad; exit 1 } }' \
        "$SONVAIR_SIM_STATE.log" || fail "the headset's log is not one run after the other"
    expect_status "equalizer.gains: 1024,1280,1536,1024,1024" "both"
}

# Ctrl+C while sonvairctl carries a command out itself: the command finishes
# and the panel's last profile keeps it; sonvairctl then ends as interrupted.
case_interrupt() {
    "$bin/sonvairctl" --simulate eq on 2> "$scratch/err" & local run=$!
    # It carries the command out from the moment it holds the headset's writer lock.
    local writer= working=
    for _ in $(seq 1000); do
        writer=$(ls "$XDG_RUNTIME_DIR"/*.writer 2>/dev/null | head -1)
        if [ -n "$writer" ] && ! flock -n "$writer" true; then working=1; break; fi
        sleep 0.005
    done
    [ -n "$working" ] || fail "the run never took the writer lock"
    kill -INT "$run"
    wait "$run"; local code=$?
    [ "$code" -eq 130 ] || fail "an interrupted run exited $code, not 130: $(cat "$scratch/err")"
    expect_status "equalizer.on: true" "eq on, interrupted"
}

# The panel's program folder of this run (what the shipped one holds, its
# AudioConfig.cfg a copy), so the last saved profile's path it keeps is the test's.
own_program_folder() {
    mkdir "$scratch/program"
    for entry in "$bin"/*; do
        [ "$(basename "$entry")" = AudioConfig.cfg ] || ln -s "$entry" "$scratch/program/"
    done
    cp "$bin/AudioConfig.cfg" "$scratch/program/"
    export SONVAIR_HOME=$scratch/program
}

last_saved() {
    sed -n 's/^Path=//p' "$SONVAIR_HOME/AudioConfig.cfg" | tr -d '\r'
}

# profile save FILE must fail with CODE ("1 2": either) and leave the file and the last saved path alone.
expect_save_fails() {
    local file=$1 codes=$2 before
    before=$(last_saved)
    ctl --simulate profile save "$file"; local got=$?
    [[ " $codes " == *" $got "* ]] || fail "profile save $file exited $got: $(cat "$scratch/err")"
    [ -s "$scratch/out" ] && fail "profile save $file printed $(cat "$scratch/out")"
    grep -q "^sonvairctl: .*; " "$scratch/err" || fail "profile save $file said: $(cat "$scratch/err")"
    [ "$(last_saved)" = "$before" ] || fail "profile save $file became the last saved profile"
}

# A save that cannot be written is said so, and nothing records it.
case_save_fails() {
    own_program_folder
    ctl --simulate profile save "$scratch/good" || fail "a good save exited $?: $(cat "$scratch/err")"
    [ "$(last_saved)" = "$scratch/good.ini" ] || fail "a good save was not recorded: $(last_saved)"
    # A full file system: a small tmpfs, filled up.
    mkdir "$scratch/full"
    mount -t tmpfs -o size=64k tmpfs "$scratch/full" || { fail "cannot mount a tmpfs"; return; }
    mounted=$scratch/full
    dd if=/dev/zero of="$scratch/full/filler" bs=4k 2>/dev/null
    expect_save_fails "$scratch/full/mine" 1
    [ -e "$scratch/full/mine.ini" ] && fail "a profile was left on the full disk"
    umount "$scratch/full" && mounted=
    # An immutable file (here: the test's own file system, when it has the attribute).
    mkdir "$scratch/immutable"
    echo "[EQ]" > "$scratch/immutable/mine.ini"
    chattr +i "$scratch/immutable/mine.ini" || { fail "the test's file system has no immutable files"; return; }
    expect_save_fails "$scratch/immutable/mine" 1
    chattr -i "$scratch/immutable/mine.ini"
    [ "$(cat "$scratch/immutable/mine.ini")" = "[EQ]" ] || fail "the immutable profile changed"
    # A kernel file system that takes no such files.
    expect_save_fails /proc/mine "1 2"
    [ -e /proc/mine.ini ] && fail "a profile appeared in /proc"
    # A change without the panel is kept by its last profile: one that cannot
    # be written fails the change's command, not a read's.
    local last=$scratch/config/SonvairApp/LastProfile.ini
    [ -e "$last" ] || fail "no last profile after the runs"
    chattr +i "$last"
    ctl --simulate eq on; local code=$?
    [ "$code" -eq 1 ] || fail "a change whose last profile cannot be written exited $code"
    grep -q "last profile could not be written" "$scratch/err" || fail "it said: $(cat "$scratch/err")"
    ctl --simulate status || fail "a read with an unwritable last profile exited $?: $(cat "$scratch/err")"
    chattr -i "$last"
}

# Whether the output is valid by the schema file $1, checked by a real validator.
validate() {
    python3 - "$source_folder/docs/schema/$1" "$scratch/out" <<'PY'
import json, sys, jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.validators.validator_for(schema).check_schema(schema)
jsonschema.validate(json.load(open(sys.argv[2])), schema)
PY
}

case_json() {
    ctl --simulate --json status || fail "status exited $?"
    [ "$(wc -l < "$scratch/out")" -eq 1 ] || fail "the JSON status is not one line"
    validate sonvairctl-status.schema.json || fail "the status does not match its schema"
    ctl --simulate --json list || fail "list exited $?"
    validate sonvairctl-list.schema.json || fail "the list does not match its schema"
    grep -q '"vendor-id":"0C76","product-id":"161F".*"active":true' "$scratch/out" || fail "list: $(cat "$scratch/out")"
    # What the schema would not see: a status that breaks it is refused.
    sed -i 's/"preset":"S1"/"preset":"Rock"/' "$scratch/out"
    validate sonvairctl-status.schema.json 2>/dev/null && fail "the schema took preset Rock"
}

complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _sonvairctl; echo "${COMPREPLY[*]}"' \
        _ "$source_folder/packaging/completion/sonvairctl" "$@"
}

case_completion() {
    local entry
    for entry in "sonvairctl e|eq effect enc" "sonvairctl eq p|preset" "sonvairctl eq preset |S1 S2 S3 S4" \
                 "sonvairctl --json st|status" "sonvairctl mic mute t|toggle" "sonvairctl led |off single breathe rainbow multi-breathe colour speed" \
                 "sonvairctl --|--json --simulate --help --version"; do
        local words=${entry%%|*} wanted=${entry#*|} got
        # shellcheck disable=SC2086
        read -ra split <<< "$words"
        [[ $words == *" " ]] && split+=("")
        got=$(complete_words "${split[@]}")
        [ "$got" = "$wanted" ] || fail "completion of '$words': '$got', not '$wanted'"
    done
}

case_help() {
    ctl --version && grep -qx "sonvairctl [0-9.]*" "$scratch/out" || fail "--version: $(cat "$scratch/out")"
    ctl --help && grep -q "^  mic mute on|off|toggle" "$scratch/out" || fail "--help lacks mic mute"
    ctl eq band --help && grep -q "0x200 to 0x9FF" "$scratch/out" || fail "eq band --help: $(cat "$scratch/out")"
    [ -e "$SONVAIR_SIM_STATE" ] && fail "help touched the headset"
}

"case_${case_name//-/_}"
[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all held"
