#!/bin/sh
# Inside the test machine: panel_device_bench on kernel HID devices. uhid-host,
# a process of its own, presents four devices of other makers and then the
# headset, so a search has nodes to walk and the headset's node comes last;
# the benchmark's figures are then the panel's alone.
fifo=/tmp/uhid-host.in
mkfifo "$fifo"
/opt/quelda/uhid-host <"$fifo" >/tmp/uhid-host.out 2>&1 &
host=$!
exec 3>"$fifo"
echo "plug others" >&3
echo "plug headset" >&3
sleep 2
udevadm settle 2>/dev/null
echo devices >&3
sleep 1
PANEL_BENCH_BUS=kernel /opt/quelda/panel_device_bench "$@"
status=$?
echo quit >&3
exec 3>&-
wait "$host"
sed 's/^/uhid-host: /' /tmp/uhid-host.out
exit $status
