#!/usr/bin/env bash
# The Debian package on a clean Debian 12 root, as a user's machine gets it:
# a package of this tree with a lower version is installed with apt (which
# pulls what it declares and nothing else is there), a conffile is changed,
# the package of this tree upgrades it and keeps the change; then both
# programs run scripted on their emulated devices as a user, the files sit
# where they belong (the AppStream files valid, every program hardened, the
# udev rule's helper answering in the root), remove keeps the user's files and
# purge leaves nothing.
# The maintainer scripts meet a recording udevadm and a made-up sysfs, since
# no udev runs in a chroot.
# Usage: PackageTest.sh   (as root; QUELDA_VM_CACHE chooses the cache folder)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tree="$(cd "$here/../.." && pwd)"
fail() { echo "package test: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root (chroot and mounts)"

version=$(dpkg-parsechangelog -l "$tree/packaging/debian/changelog" -S Version)
deb=$(bash "$tree/scripts/package.sh")
# The lower version lays its skins out as earlier packages did: every size folder whole.
older=$(QUELDA_SKIN_FOLDER_LINKS=OFF bash "$tree/scripts/package.sh" "$version~previous")
tarball=$(bash "$tree/scripts/debian-root.sh")
cache="$(dirname "$tarball")/apt-archives"
mkdir -p "$cache/partial"

root=$(mktemp -d /var/tmp/quelda-package-root.XXXXXX)
# Mounts live in a namespace of each command's own, so nothing is left mounted
# over the root when it is removed.
trap 'rm -rf --one-file-system "$root"' EXIT
tar -C "$root" -xf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$older" "$root/tmp/"
# No service of the dependencies starts inside the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

# in_root COMMAND...: runs in the root with /proc and the kept apt downloads.
in_root() {
    unshare --mount --propagation private -- sh -c '
        root=$1 cache=$2; shift 2
        mount -t proc proc "$root/proc" && mount -t devpts -o newinstance devpts "$root/dev/pts" &&
        mount --bind "$cache" "$root/var/cache/apt/archives" &&
        exec chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"' sh "$root" "$cache" "$@"
}
# as_user COMMAND...: runs as an ordinary user with a home and a session folder of its own.
as_user() {
    in_root setpriv --reuid=1000 --regid=1000 --clear-groups \
        env HOME=/home/user XDG_RUNTIME_DIR=/run/user/1000 XDG_CONFIG_HOME=/home/user/.config "$@"
}
mkdir -p "$root/home/user" "$root/run/user/1000"
chown 1000:1000 "$root/home/user" "$root/run/user/1000"
chmod 700 "$root/run/user/1000"

in_root apt-get update -qq
# Nothing of the build is there: what the programs need must come from the package's dependencies.
for package in libqt6core6 libqt6gui6 libpulse0 qt6-base-dev cmake; do
    if in_root dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        fail "the clean root already has $package"
    fi
done

# A running udev, as far as the maintainer scripts can tell: its control socket,
# a udevadm on PATH that records its calls, and USB devices of ours and another's.
mkdir -p "$root/run/udev"
python3 -c "import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])" "$root/run/udev/control"
# apt gives dpkg a PATH without /usr/local: the recorder is let in by name.
printf '#!/bin/sh\necho "$*" >>/tmp/udevadm.log\n' >"$root/usr/local/sbin/udevadm"
apt_with_recorder=(apt-get -o DPkg::Path=/usr/local/sbin:/usr/sbin:/usr/bin:/sbin:/bin -y -qq)
chmod 755 "$root/usr/local/sbin/udevadm"
fake_usb() {  # NAME VENDOR PRODUCT
    mkdir -p "$root/sys/bus/usb/devices/$1"
    echo "$2" >"$root/sys/bus/usb/devices/$1/idVendor"
    echo "$3" >"$root/sys/bus/usb/devices/$1/idProduct"
}
fake_usb 1-1 04f3 1406
fake_usb 1-2 0c76 161f
fake_usb 1-3 0c76 1203
fake_usb 1-4 046d c52b
udev_calls() { cat "$root/tmp/udevadm.log" 2>/dev/null; rm -f "$root/tmp/udevadm.log"; }
expected_calls="control --reload-rules
trigger --action=change --subsystem-match=hidraw --parent-match=/sys/bus/usb/devices/1-1
trigger --action=change --subsystem-match=hidraw --parent-match=/sys/bus/usb/devices/1-2"

# Installed from nothing, with what it declares it depends on (recommends left out).
in_root "${apt_with_recorder[@]}" install --no-install-recommends "/tmp/$(basename "$older")" >/dev/null ||
    fail "apt could not install $(basename "$older")"
calls=$(udev_calls)
[ "$calls" = "$expected_calls" ] || fail "install: udevadm was asked: $calls"
shared_skin=/$(cd "$root" && echo usr/lib/*-linux-gnu/sonvair-app/Skin/960x540/Default)
[ -d "$root$shared_skin" ] && [ ! -L "$root$shared_skin" ] || fail "$shared_skin: no folder of its own to upgrade from"

# A conffile the user changed survives the upgrade to this tree's package.
conffiles=$(cat "$root/var/lib/dpkg/info/quelda-sonvair.conffiles")
echo "$conffiles" | grep -qx /etc/xdg/autostart/quelda-keyboard.desktop || fail "conffiles: $conffiles"
for file in $(in_root dpkg -L quelda-sonvair | grep '^/etc/'); do
    [ -d "$root$file" ] || echo "$conffiles" | grep -qx "$file" || fail "$file is in /etc but no conffile"
done
echo "X-Changed-By-User=true" >>"$root/etc/xdg/autostart/quelda-keyboard.desktop"
in_root "${apt_with_recorder[@]}" install --no-install-recommends "/tmp/$(basename "$deb")" >/dev/null </dev/null ||
    fail "apt could not upgrade to $(basename "$deb")"
[ "$(in_root dpkg-query -W -f='${Version}' quelda-sonvair)" = "$version" ] || fail "not upgraded to $version"
grep -qx "X-Changed-By-User=true" "$root/etc/xdg/autostart/quelda-keyboard.desktop" ||
    fail "the upgrade lost the user's change to a conffile"
calls=$(udev_calls)
[ "$calls" = "$expected_calls" ] || fail "upgrade: udevadm was asked: $calls"
# The skin folder that was a copy of the default one became a link to it on the upgrade.
[ "$(readlink "$root$shared_skin")" = ../Default ] || fail "$shared_skin is no link to ../Default after the upgrade"
[ -f "$root$shared_skin/MainFormImage.bmp" ] && [ -f "$root$shared_skin/pictures.cache" ] ||
    fail "the skin is not reached through $shared_skin"
[ ! -e "$root$shared_skin.dpkg-backup" ] || fail "the upgrade left $shared_skin.dpkg-backup"

# Every file in the package's own places; the udev rule where udev reads it.
in_root dpkg -L quelda-sonvair >"$root/tmp/files"
places='^/(\.|usr|etc|etc/xdg|etc/xdg/autostart|usr/bin|usr/lib|usr/share|usr/share/doc|usr/share/applications|usr/share/icons|usr/lib/systemd|usr/lib/udev)$'
places+='|^/usr/bin/(quelda-keyboard|sonvair-app|audio-device-service|queldactl|sonvairctl)$'
places+='|^/usr/lib/[a-z0-9_]+-linux-gnu(/quelda-sonvair|/sonvair-app)?(/.*)?$'
places+='|^/usr/lib/udev/rules\.d(/70-quelda\.rules)?$|^/usr/lib/systemd/user(/AudioDeviceService\.service)?$'
places+='|^/usr/share/applications/(quelda-keyboard|sonvair-app)\.desktop$|^/usr/share/icons/hicolor(/.*)?$'
places+='|^/usr/share/doc/quelda-sonvair(/.*)?$|^/usr/share/man(/.*)?$|^/usr/share/bash-completion(/.*)?$'
places+='|^/usr/share/metainfo(/org\.example\.quelda_sonvair\.(quelda_keyboard|sonvair_app)\.metainfo\.xml)?$'
places+='|^/etc/xdg/autostart/(quelda-keyboard|sonvair-app-boot)\.desktop$|^/etc/xdg/sonvair-app(/.*)?$'
strays=$(grep -Ev "$places" "$root/tmp/files" || true)
[ -z "$strays" ] || fail "files outside the package's places: $strays"
[ -f "$root/usr/lib/udev/rules.d/70-quelda.rules" ] || fail "no udev rule in /usr/lib/udev/rules.d"
# Hints and errors to come count too: the validator passes those.
complaints=$(desktop-file-validate "$root"/usr/share/applications/{quelda-keyboard,sonvair-app}.desktop \
    "$root"/etc/xdg/autostart/{quelda-keyboard,sonvair-app-boot}.desktop 2>&1) || fail "the entries do not validate"
[ -z "$complaints" ] || fail "the entries: $complaints"
complaints=$(appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml 2>&1) ||
    fail "the AppStream files do not validate: $complaints"

# The programs, the library and the udev rule's helper, hardened as Debian's packages are.
. "$here/Hardening.sh"
elves=0
while read -r path; do
    file="$root$path"
    [ -f "$file" ] && [ ! -L "$file" ] && [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || continue
    elves=$((elves + 1))
    faults=$(hardening_faults "$file" all)
    [ -z "$faults" ] || fail "$path: $(echo $faults)"
done <"$root/tmp/files"
[ "$elves" -ge 8 ] || fail "only $elves programs and libraries in the package"
# The rule's helper runs in the root with what the package depends on, and keeps a typing node root's.
helper=$(sed -n 's/.*PROGRAM="\([^ ]*\) keyboard .*/\1/p' "$root/usr/lib/udev/rules.d/70-quelda.rules")
[ -x "$root$helper" ] || fail "the udev rule runs $helper, which the package lacks"
printf '\x05\x0a\x09\x01\xa1\x01\x75\x08\x95\x07\x81\x02\xc0' >"$root/tmp/vendor-descriptor"
printf '\x05\x01\x09\x06\xa1\x01\x75\x08\x95\x08\x81\x02\xc0' >"$root/tmp/typing-descriptor"
in_root "$helper" keyboard /tmp/vendor-descriptor || fail "the helper keeps the keyboard's vendor node from the seat"
status=0 && in_root "$helper" keyboard /tmp/typing-descriptor || status=$?
[ "$status" -eq 1 ] || fail "the helper answers $status for a typing node"

# Both programs, as installed, on their emulated devices.
cp "$here/scenarios/keyboard.txt" "$here/scenarios/panel.txt" "$root/tmp/"
as_user /usr/bin/quelda-keyboard --script /tmp/keyboard.txt --simulate || fail "the configurator's run failed"
as_user /usr/bin/sonvair-app --script /tmp/panel.txt --simulate -servicestart || fail "the panel's run failed"
as_user /usr/bin/queldactl --simulate status >/dev/null || fail "queldactl's run failed"
[ -f "$root/usr/share/man/man1/queldactl.1.gz" ] || fail "no gzipped manual page of queldactl"
users_files=$(cd "$root/home/user" && find . -type f | sort)
echo "$users_files" | grep -q "quelda-keyboard/config/config.ini" || fail "the configurator kept no files: $users_files"
echo "$users_files" | grep -q "LastProfile.ini" || fail "the panel kept no last profile: $users_files"

# Remove: the user's files and the conffiles stay; the devices are given back to root.
in_root "${apt_with_recorder[@]}" remove quelda-sonvair >/dev/null || fail "remove failed"
[ "$(cd "$root/home/user" && find . -type f | sort)" = "$users_files" ] || fail "remove touched the user's files"
[ -f "$root/etc/xdg/autostart/quelda-keyboard.desktop" ] || fail "remove took a conffile"
[ ! -e "$root/usr/bin/quelda-keyboard" ] || fail "remove left the program"
calls=$(udev_calls)
[ "$calls" = "$expected_calls" ] || fail "remove: udevadm was asked: $calls"

# Purge: nothing of the package is left but the user's own files (home and session folders).
in_root "${apt_with_recorder[@]}" purge quelda-sonvair >/dev/null || fail "purge failed"
rm -f "$root/usr/local/sbin/udevadm" "$root/tmp/udevadm.log"
while read -r path; do
    [ -e "$root$path" ] || continue
    # A folder that still holds others' files is theirs as much as it was ours.
    [ -d "$root$path" ] && [ -n "$(ls -A "$root$path")" ] && continue
    fail "purge left $path"
done <"$root/tmp/files"
left=$(cd "$root" && find . -xdev \( -path ./home -o -path ./run/user -o -path ./tmp -o -path ./var/log -o -path ./proc \) -prune -o \
    \( -iname '*quelda*' -o -iname '*sonvair*' -o -iname '*.dpkg-*' \) -print)
[ -z "$left" ] || fail "purge left: $left"
[ "$(cd "$root/home/user" && find . -type f | sort)" = "$users_files" ] || fail "purge touched the user's files"
echo "installed with its dependencies, upgraded keeping a changed conffile, both programs ran, removed and purged cleanly"
