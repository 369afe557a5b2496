# Sourced by the scenarios that need kernel HID devices beside the program
# they run: uhid-host, a process of its own, presents emulated devices
# through /dev/uhid and takes its commands on file descriptor 3.

# uhid_start OUTPUT: starts it, its answers (logs, nodes) going to OUTPUT.
uhid_start() {
    rm -f /tmp/uhid-host.in
    mkfifo /tmp/uhid-host.in
    /opt/quelda/uhid-host </tmp/uhid-host.in >"$1" 2>&1 &
    uhid_pid=$!
    exec 3>/tmp/uhid-host.in
}

# uhid_plug DEVICE...: plugs them in and waits until udev has made their nodes.
uhid_plug() {
    for device in "$@"; do
        echo "plug $device" >&3
    done
    sleep 2
    udevadm settle 2>/dev/null
}

# uhid_stop: ends it (its devices go with it) once it has answered everything asked.
uhid_stop() {
    echo quit >&3
    exec 3>&-
    wait "$uhid_pid"
}
