#!/bin/sh
# /init of the throwaway machine: the HID modules, udevd, then every run of
# /runs.txt ("NAME EXPECTED-EXIT COMMAND..."), each said on the console as
# "RESULT NAME EXIT"; the files the runs leave are printed as "FILE NAME LINE".
/bin/busybox --install -s /bin
export PATH=/bin:/usr/bin:/sbin:/usr/sbin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mkdir -p /run /tmp /out
mount -t tmpfs tmpfs /run
mount -t tmpfs tmpfs /tmp
# The benchmarks count system calls through the kernel's tracepoints.
mount -t tracefs tracefs /sys/kernel/tracing 2>/dev/null
modules=/lib/modules/$(uname -r)/kernel/drivers/hid
for module in hid hid-generic uhid; do
    insmod "$modules/$module.ko" || echo "VM: cannot load $module"
done
/lib/systemd/systemd-udevd --daemon || echo "VM: no udevd"
udevadm settle 2>/dev/null
echo "VM: ready"

export HOME=/tmp/home XDG_RUNTIME_DIR=/run/user XDG_CONFIG_HOME=/tmp/home/.config QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
. /env.sh
while read -r name expected command; do
    [ -z "$name" ] && continue
    echo "VM: run $name"
    (cd /out && timeout -s KILL "$RUN_TIMEOUT" sh -c "$command")
    echo "RESULT $name $? expected $expected"
done </runs.txt
for file in /out/*.txt; do
    [ -f "$file" ] || continue
    sed "s|^|FILE $(basename "$file") |" "$file"
done
echo "VM: done"
poweroff -f
