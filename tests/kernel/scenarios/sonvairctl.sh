# sonvairctl on the kernel's headset: uhid-host presents the emulated headset
# through /dev/uhid, and sonvairctl (no panel runs) finds it through hidraw and
# libudev as on a desktop, sets a band of the equalizer and reads the state.
# The headset's log then holds the band's register write.
fail() { echo "sonvairctl-vm: $*"; exit 1; }
# A last profile of its own: the panel's run before it left one of its own.
export XDG_CONFIG_HOME=/tmp/sonvairctl-config
. /scenarios/uhid-host.sh
uhid_start /tmp/uhid.out
uhid_plug headset
/opt/quelda/sonvairctl eq band 300 0x700 || fail "eq band exited $?"
/opt/quelda/sonvairctl --json status >/tmp/status.json || fail "status exited $?"
grep -q '"active":true' /tmp/status.json || fail "status: $(cat /tmp/status.json)"
grep -q '"gains":\[[0-9]*,1792,' /tmp/status.json || fail "status: $(cat /tmp/status.json)"
echo "log headset" >&3
uhid_stop
# 300 Hz is registers 290 and 291: 0x700's low byte, then its high nibble.
grep -q "write 0x0122 = 0x00" /tmp/uhid.out && grep -q "write 0x0123 = 0x07" /tmp/uhid.out ||
    fail "the headset never got the band: $(grep write /tmp/uhid.out | tail -5)"
echo "sonvairctl-vm: the band reached the kernel's headset"
