#!/bin/sh
# Inside the test machine, with our udev rule and its helper in place: the
# emulated keyboard and headset plugged in with their typing interfaces. The
# user at the seat gets ("uaccess" tag) each one's vendor interface and never
# a typing one. Every node of ours is listed in /out/udev-tags.txt.
. /scenarios/uhid-host.sh
uhid_start /tmp/uhid-tags.out
uhid_plug keyboard headset typing
result=0 vendor=0 typing=0
for node in /sys/class/hidraw/hidraw*; do
    device=$(basename "$(readlink -f "$node/device")")
    # The interface, by its descriptor's first items: the keyboard's event page,
    # the headset's vendor page, or Generic Desktop / Keyboard.
    case "$(od -An -tx1 -N4 "$node/device/report_descriptor" | tr -d ' \n')" in
        050a0901 | 0600ff09) kind=vendor ;;
        05010906) kind=typing ;;
        *) kind=other ;;
    esac
    tags=$(udevadm info --query=property --path="$node" | sed -n 's/^CURRENT_TAGS=//p')
    echo "$(basename "$node") $device $kind tags=$tags" >>/out/udev-tags.txt
    case "$kind:$tags" in
        vendor:*:uaccess:*) vendor=$((vendor + 1)) ;;
        typing:*:uaccess:*) result=1 ;;
        typing:*) typing=$((typing + 1)) ;;
        vendor:*) result=1 ;;
    esac
done
uhid_stop
# Both devices' of each kind, or the rule matched less than it should.
[ "$vendor" -eq 2 ] && [ "$typing" -eq 2 ] || result=1
exit $result
