#!/bin/sh
# The panel's tray icon as a status-notifier host reads it: the picture of the
# icon file its configuration names, at every size offered, not a plain square.
# Usage (under dbus-run-session and xvfb-run): PanelTrayPicture.sh BIN_FOLDER HOST SOURCE_FOLDER
set -u
bin="$1"
host="$2"
source_folder="$3"
scratch=$(mktemp -d)
chmod 700 "$scratch"
pid=
trap 'kill "$host_pid" $pid 2>/dev/null; wait; rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch" XDG_CONFIG_HOME="$scratch/config" HOME="$scratch/home"
export XDG_CONFIG_DIRS="$scratch/no-machine-config" SONVAIR_SIM_STATE="$scratch/headset.state"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_folder/scripts/lsan.supp:print_suppressions=0}
"$host" 600000 "$bin/SonvairApp.png" >"$scratch/host.log" 2>&1 &
host_pid=$!
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true && break
    sleep 0.1
done
QT_QPA_PLATFORM=xcb "$bin/sonvair-app" -servicestart --simulate >"$scratch/panel.out" 2>&1 &
pid=$!
for _ in $(seq 300); do
    grep -q "^pixmap " "$scratch/host.log" && break
    sleep 0.1
done
cat "$scratch/host.log"
grep -q "^pixmap " "$scratch/host.log" || { cat "$scratch/panel.out"; echo "no picture reached the tray"; exit 1; }
if grep "^pixmap " "$scratch/host.log" | grep -q " colours 1 "; then
    echo "a picture of one colour reached the tray"
    exit 1
fi
grep -q "^pixmap 64x64 .* same-as-file yes" "$scratch/host.log" || { echo "the tray's picture is not the icon file's"; exit 1; }
kill -TERM "$pid"
wait "$pid" || { cat "$scratch/panel.out"; echo "the panel did not end cleanly"; exit 1; }
pid=
echo "the icon file's picture on the status-notifier host"
