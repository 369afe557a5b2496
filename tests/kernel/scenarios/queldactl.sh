#!/bin/sh
# Inside the test machine: queldactl on the keyboard as a kernel HID device,
# with no configurator running: it switches the profile, sets a profile's
# lighting and reads the status through hidraw, and the keyboard's own log
# shows the profile and lighting reports.
. /scenarios/uhid-host.sh
uhid_start /tmp/uhid-keyboard.out
uhid_plug keyboard
# Another user, not at the seat: the node is root's, and the command says which and what to do.
grep -q "^other:" /etc/passwd 2>/dev/null || echo "other:x:1000:1000::/tmp:/bin/sh" >>/etc/passwd
busybox su -p -s /bin/sh other -c "HOME=/tmp XDG_RUNTIME_DIR= XDG_CONFIG_HOME=/tmp/queldactl-other \
    QUELDA_KEYBOARD_HOME=/tmp/queldactl-other /opt/quelda/queldactl status" 2>/tmp/queldactl-refused.err
refused_exit=$?
export QUELDA_KEYBOARD_HOME=/tmp/queldactl
/opt/quelda/queldactl profile set 2
set_exit=$?
/opt/quelda/queldactl light 2 mode Neon
light_exit=$?
/opt/quelda/queldactl status >/tmp/queldactl-status.out
status_exit=$?
echo "log keyboard" >&3
uhid_stop
sed 's/^/queldactl status: /' /tmp/queldactl-status.out
sed 's/^/queldactl as another user: /' /tmp/queldactl-refused.err
fail=0
[ "$refused_exit" = 3 ] || { echo "queldactl: another user's status ended with $refused_exit"; fail=1; }
grep -q "^queldactl: the keyboard is plugged in, but /dev/hidraw[0-9]* is not open to this user (permission denied); install the package's udev rule" /tmp/queldactl-refused.err ||
    { echo "queldactl: another user is not told why"; fail=1; }
[ "$set_exit" = 0 ] || { echo "queldactl: profile set ended with $set_exit"; fail=1; }
[ "$light_exit" = 0 ] || { echo "queldactl: light ended with $light_exit"; fail=1; }
[ "$status_exit" = 0 ] || { echo "queldactl: status ended with $status_exit"; fail=1; }
grep -q "^keyboard: connected" /tmp/queldactl-status.out || { echo "queldactl: no keyboard seen"; fail=1; }
grep -q "^current profile: 2" /tmp/queldactl-status.out || { echo "queldactl: profile 2 not current"; fail=1; }
grep -q " set 050301$" /tmp/uhid-keyboard.out || { echo "queldactl: the keyboard got no profile report"; fail=1; }
# Profile 2's lighting: brightness 4 and Neon (14), speed and colours as the keyboard held them.
grep -q " set 070801004E144444$" /tmp/uhid-keyboard.out || { echo "queldactl: the keyboard got no lighting report"; fail=1; }
grep -q "lighting: mode 14 (Neon)" /tmp/queldactl-status.out || { echo "queldactl: status shows no Neon"; fail=1; }
exit $fail
