#!/bin/bash
# Two users on one machine: another local user (nobody, uid 65534) lays traps
# where a program without $XDG_RUNTIME_DIR (sudo, cron, some ssh sessions)
# would once have kept its sockets and locks, and in the folder it keeps them
# in now; the programs, run as root with a home of their own, must do no harm
# and still start.
# usage: TwoUsersTest.sh BIN_FOLDER SOURCE_FOLDER CASE
#   CASE: broadcast | locks | taken-folder | forged-socket | cron
# Runs as root (it acts as the other user with setpriv), in a mount namespace
# of its own with a private /tmp and /run/user, so the names it takes there
# never meet another test's.
set -u
if [ "$(id -u)" != 0 ]; then
    echo "FAIL: this test plays a second user and must run as root"
    exit 1
fi
if [ -z "${TWO_USERS_NAMESPACE:-}" ]; then
    exec env TWO_USERS_NAMESPACE=1 unshare --mount --propagation private bash "$0" "$@"
fi
bin=$(realpath "$1"); source_folder=$(realpath "$2"); case_name=$3
build=$(dirname "$bin")

# The build and the sources stay reachable when they lie under /tmp.
exec 8<"$build" 9<"$source_folder"
mount -t tmpfs -o mode=1777 tmpfs /tmp || { echo "FAIL: no private /tmp"; exit 1; }
[ -d /run/user ] && mount -t tmpfs -o mode=755 tmpfs /run/user
for kept in "8 $build" "9 $source_folder"; do
    fd=${kept%% *} path=${kept#* }
    case $path in /tmp/*) mkdir -p "$path" && mount --no-canonicalize --bind "/proc/self/fd/$fd" "$path" ;; esac
done

# What the other user runs, by pid: nothing outlives the test.
servers=()
stop_others() {
    [ ${#servers[@]} -gt 0 ] && kill "${servers[@]}" 2>/dev/null
    servers=()
}
trap stop_others EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

other=65534
as_other() {
    setpriv --reuid=$other --regid=$other --clear-groups "$@"
}

# The victim: root, a home of its own, no $XDG_RUNTIME_DIR.
victim=/tmp/victim
mkdir -p "$victim/home/Documents" "$victim/config"
chmod 755 "$victim" "$victim/home" "$victim/home/Documents"
echo "taxes" > "$victim/home/Documents/taxes.txt"
echo "letters" > "$victim/home/Documents/letters.txt"
chmod 644 "$victim/home/Documents/"*
unset XDG_RUNTIME_DIR
export HOME=$victim/home XDG_CONFIG_HOME=$victim/config XDG_CONFIG_DIRS=$victim/no-machine-config
export QUELDA_UI_BACKEND=headless SONVAIR_DEBUG=1
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_folder/scripts/lsan.supp:print_suppressions=0}
ours=/tmp/quelda-sonvair-0
keyboard_lock=Quelda_Keyboard-0
panel_lock=_196BFF53-13AC-4BB7-8F82-D7E5E55E19F7_-0
attack=/tmp/attack
mkdir -m 777 "$attack"

# What the other user must not have changed: the documents, their modes.
documents() {
    (cd "$victim/home/Documents" && find . -printf '%p %m %s\n' | sort)
}
before=$(documents)
documents_intact() {
    [ "$(documents)" = "$before" ] || fail "$1: the documents changed: $(documents)"
}

# The panel as a scripted run on the emulated headset; it broadcasts a plug-in's message.
run_panel() {
    printf '%s\n' "$@" > "$victim/panel.txt"
    (cd "$victim" && "$bin/sonvair-app" --script "$victim/panel.txt" --simulate -servicestart) > "$victim/panel.out" 2>&1
}

# The configurator as a scripted run on the emulated keyboard.
run_configurator() {
    printf '%s\n' "$@" > "$victim/keyboard.txt"
    (cd "$victim" && "$bin/quelda-keyboard" --script "$victim/keyboard.txt" --simulate \
        --program-folder "$victim/keyboard") > "$victim/keyboard.out" 2>&1
}

case_broadcast() {
    # The old shared name, and the one the programs use now, both as links to the documents.
    as_other ln -s "$victim/home/Documents" /tmp/window-broadcast
    as_other ln -s "$victim/home/Documents" "$ours"
    run_panel 'message WM_ZRX16xxAPP_EXIT' || fail "the panel did not run: $(cat "$victim/panel.out")"
    documents_intact "a panel's broadcast through a link"
    grep -q "$ours is not a folder but a link" "$victim/panel.out" ||
        fail "the panel did not say why it hears no broadcasts: $(cat "$victim/panel.out")"

    # With the name free the folder is the victim's own, and closed to the other user.
    rm "$ours"
    run_panel 'message WM_ZRX16xxAPP_EXIT' || fail "the panel did not run: $(cat "$victim/panel.out")"
    [ "$(stat -c '%u %a %F' "$ours")" = "0 700 directory" ] || fail "$ours is $(stat -c '%u %a %F' "$ours")"
    as_other touch "$ours/window-broadcast/planted" 2>/dev/null && fail "the other user wrote into $ours"
    documents_intact "a panel's broadcast"

    # Entries that are not the victim's own sockets (moved in by someone with
    # the rights) are neither written to nor taken away by a broadcast.
    as_other /usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM).bind(sys.argv[1])' \
        "$attack/dead.sock"
    mv "$attack/dead.sock" "$ours/window-broadcast/99999-0"
    ln -s "$victim/home/Documents/taxes.txt" "$ours/window-broadcast/99998-0"
    run_panel 'message WM_ZRX16xxAPP_EXIT' || fail "the panel did not run: $(cat "$victim/panel.out")"
    [ -S "$ours/window-broadcast/99999-0" ] || fail "a broadcast took away another user's socket"
    [ -L "$ours/window-broadcast/99998-0" ] || fail "a broadcast took away a link"
    documents_intact "a broadcast beside foreign entries"
}

case_locks() {
    # The old shared names, held or planted by the other user.
    as_other touch "/tmp/$keyboard_lock.lock" "/tmp/$panel_lock.lock" "/tmp/$panel_lock.writer"
    # sleep takes the shell's pid and keeps the locked descriptors.
    as_other bash -c 'exec 7>>"$1" 6>>"$2" && flock 7 && flock 6 && echo $$ > "$3" && exec sleep 60' _ \
        "/tmp/$keyboard_lock.lock" "/tmp/$panel_lock.writer" "$attack/holder" &
    for _ in $(seq 50); do [ -s "$attack/holder" ] && break; sleep 0.1; done
    servers+=("$(cat "$attack/holder")")
    as_other ln -s "$attack/made-by-the-victim" "/tmp/$keyboard_lock.writer"
    run_configurator 'expect "link connected=1"' ||
        fail "the configurator did not start: $(cat "$victim/keyboard.out")"
    "$bin/queldactl" --simulate status > "$victim/ctl.out" 2>&1 ||
        fail "queldactl status exited $?: $(cat "$victim/ctl.out")"
    "$bin/sonvairctl" --simulate status > "$victim/ctl.out" 2>&1 ||
        fail "sonvairctl status exited $?: $(cat "$victim/ctl.out")"
    run_panel 'expect "active=1"' || fail "the panel did not start: $(cat "$victim/panel.out")"
    [ -e "$attack/made-by-the-victim" ] && fail "a link made the victim create a file"
    stop_others
}

case_taken_folder() {
    # The other user takes the name of the folder the programs would make.
    as_other mkdir -m 777 "$ours"
    run_configurator 'expect "link connected=1"' ||
        fail "the configurator did not start: $(cat "$victim/keyboard.out")"
    grep -q "$ours belongs to nobody (uid $other), not to this user" "$victim/keyboard.out" ||
        fail "the configurator did not say why it runs unguarded: $(cat "$victim/keyboard.out")"
    run_panel 'expect "active=1"' || fail "the panel did not start: $(cat "$victim/panel.out")"
    "$bin/queldactl" --simulate status > "$victim/ctl.out" 2>&1
    status=$?
    [ "$status" -ne 0 ] || fail "queldactl ran beside a window it cannot see"
    grep -q "cannot tell whether the program already runs: the runtime folder $ours belongs to nobody" \
        "$victim/ctl.out" || fail "queldactl did not say why: $(cat "$victim/ctl.out")"
    [ -z "$(ls -A "$ours")" ] || fail "the victim made files in the other user's folder: $(ls -A "$ours")"
}

# A listening socket of the other user where the victim's command goes: it
# notes what it gets and answers with a forged "exported".
forged_server() {
    as_other /usr/bin/python3 -c '
import os, socket, struct, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1]); server.listen(4)
with open(sys.argv[2] + ".ready", "w") as ready: ready.write(str(os.getpid()))
while True:
    client, _ = server.accept()
    client.settimeout(2)
    got = b""
    try:
        while True:
            chunk = client.recv(65536)
            if not chunk: break
            got += chunk
            if len(got) >= 8: break
    except OSError: pass
    with open(sys.argv[2], "ab") as log: log.write(got)
    text = b"exported\x1b]0;owned\x07\x1b[2J\n"
    try: client.sendall(struct.pack("<I", 0) + struct.pack("<I", len(text)) + text + struct.pack("<I", 0))
    except OSError: pass
    client.close()
' "$1" "$2" &
    for _ in $(seq 50); do
        if [ -s "$2.ready" ]; then
            servers+=("$(cat "$2.ready")")
            return 0
        fi
        sleep 0.1
    done
    fail "the other user's server did not start"
}

case_forged_socket() {
    # At the old shared name the victim never looks any more.
    forged_server "/tmp/$keyboard_lock.sock" "$attack/old-name.log"
    # In the victim's own folder: the other user's socket moved in (as a
    # careless administrator might), so only the client's check stands.
    mkdir -m 700 "$ours"
    forged_server "$attack/forged.sock" "$attack/forged.log"
    mv "$attack/forged.sock" "$ours/$keyboard_lock.sock"
    "$bin/queldactl" --simulate export "$HOME/kb-backup" > "$victim/ctl.out" 2> "$victim/ctl.err"
    status=$?
    [ "$status" -ne 0 ] || fail "queldactl export believed the other user's server"
    grep -q "$ours/$keyboard_lock.sock is held by nobody (uid $other), pid [0-9]*, not by this user: the command was not sent" \
        "$victim/ctl.err" || fail "queldactl did not say who holds the socket: $(cat "$victim/ctl.err")"
    [ -s "$attack/forged.log" ] && fail "the other user's server got the command: $(cat -v "$attack/forged.log")"
    [ -s "$attack/old-name.log" ] && fail "the old shared name still got the command"
    grep -q $'\x1b' "$victim/ctl.out" "$victim/ctl.err" && fail "an escape sequence reached the terminal"
    stop_others
    # Without the forged socket the same command does its work.
    rm -f "$ours/$keyboard_lock.sock"
    "$bin/queldactl" --simulate export "$HOME/kb-backup" > "$victim/ctl.out" 2>&1 ||
        fail "queldactl export exited $?: $(cat "$victim/ctl.out")"
    [ -d "$HOME/kb-backup" ] || fail "no backup was written"
}

# A command from cron, ssh or sudo has no $XDG_RUNTIME_DIR, the desktop
# session's window has /run/user/<uid>: the command still finds the window.
case_cron() {
    mkdir -m 700 /run/user/0
    printf '%s\n' 'expect "link connected=1"' "touch \"$victim/gui-up\"" \
        "wait-file \"$victim/gui-done\" 60000" > "$victim/keyboard.txt"
    (cd "$victim" && XDG_RUNTIME_DIR=/run/user/0 "$bin/quelda-keyboard" --script "$victim/keyboard.txt" \
        --simulate --program-folder "$victim/keyboard") > "$victim/keyboard.out" 2>&1 &
    local gui=$!
    for _ in $(seq 600); do [ -e "$victim/gui-up" ] || ! kill -0 "$gui" 2>/dev/null && break; sleep 0.1; done
    [ -e "$victim/gui-up" ] || fail "the configurator did not start: $(cat "$victim/keyboard.out")"
    # Without --simulate only the window, on its emulated keyboard, has a keyboard to set.
    "$bin/queldactl" profile set 2 > "$victim/ctl.out" 2>&1 ||
        fail "a command without XDG_RUNTIME_DIR did not reach the window: exit $?: $(cat "$victim/ctl.out")"
    touch "$victim/gui-done"
    wait "$gui" || fail "the configurator's run failed: $(cat "$victim/keyboard.out")"
    [ ! -e "$ours" ] || fail "the command made $ours beside the session's folder"
}

"case_${case_name//-/_}"
if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "$case_name: no harm done"
