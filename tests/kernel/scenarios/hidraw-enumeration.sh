#!/bin/sh
# Inside the test machine: the hidraw backend's enumeration with the emulated
# keyboard and headset plugged in as kernel HID devices (uhid-host, a process
# of its own): every interface listed has a path that parses to its ids.
fifo=/tmp/uhid-enumeration.in
mkfifo "$fifo"
/opt/quelda/uhid-host <"$fifo" >/tmp/uhid-enumeration.out 2>&1 &
host=$!
exec 3>"$fifo"
echo "plug keyboard" >&3
echo "plug headset" >&3
sleep 2
udevadm settle 2>/dev/null
/opt/quelda/hidraw_enumeration_check
result=$?
echo quit >&3
exec 3>&-
wait "$host"
exit $result
