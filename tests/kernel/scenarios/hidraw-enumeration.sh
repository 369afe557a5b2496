#!/bin/sh
# Inside the test machine: the hidraw backend's enumeration with the emulated
# keyboard and headset plugged in as kernel HID devices: every interface
# listed has a path that parses to its ids.
. /scenarios/uhid-host.sh
uhid_start /tmp/uhid-enumeration.out
uhid_plug keyboard headset
/opt/quelda/hidraw_enumeration_check
result=$?
uhid_stop
exit $result
