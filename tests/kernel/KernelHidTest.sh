#!/usr/bin/env bash
# The programs' real device path against a real kernel: a throwaway machine
# (QEMU, software emulation) boots Debian's cloud kernel from an initramfs
# made here of busybox, the kernel's hid, hid-generic and uhid modules,
# systemd-udevd and the programs with their libraries. In it the programs run
# scripted with --uhid: the emulated keyboard and headset become kernel HID
# devices, and the programs use hidraw and libudev as on a desktop.
# Results come back over the serial console as "RESULT NAME EXIT".
# Usage: KernelHidTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
here="$source/tests/kernel"
cache="${QUELDA_VM_CACHE:-/var/cache/quelda-vm}"
vm_timeout="${QUELDA_VM_TIMEOUT:-1500}"  # the whole boot, seconds: software emulation on a shared machine
run_timeout="${QUELDA_VM_RUN_TIMEOUT:-400}"  # one program run inside it
fail() { echo "kernel-hid: $*"; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$source/scripts/lsan.supp:print_suppressions=0}"

# What the machine is made of; a machine without it fails here, plainly.
missing=()
command -v qemu-system-x86_64 >/dev/null || missing+=("qemu-system-x86_64 (package qemu-system-x86)")
busybox=/bin/busybox
{ [ -x "$busybox" ] && ! ldd "$busybox" >/dev/null 2>&1; } || missing+=("a static $busybox (package busybox-static)")
udevd=/lib/systemd/systemd-udevd
[ -x "$udevd" ] || missing+=("$udevd (package udev)")
kernel=$(ls "$cache"/kernel/boot/vmlinuz-* 2>/dev/null | head -1 || true)
[ -n "$kernel" ] || missing+=("the cloud kernel unpacked in $cache/kernel")
if [ ${#missing[@]} -gt 0 ]; then
    printf 'kernel-hid: missing %s\n' "${missing[@]}"
    fail "run scripts/deps.sh as root (make deps) to install and fetch them"
fi
release=$(basename "$kernel" | sed 's/^vmlinuz-//')
modules="$cache/kernel/lib/modules/$release/kernel/drivers/hid"
for module in hid hid-generic uhid; do
    [ -f "$modules/$module.ko" ] || fail "the kernel $release has no module $module.ko in $modules"
done

scratch=$(mktemp -d "$build/kernel-vm.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
# Laid out as Debian's merged /usr: libraries found under /lib are those of /usr/lib.
mkdir -p "$root/usr/lib" "$root/usr/lib64" && ln -s usr/lib "$root/lib" && ln -s usr/lib64 "$root/lib64"
mkdir -p "$root"/{bin,dev,proc,sys,lib/systemd,opt/quelda,scenarios,out} "$root/lib/modules/$release/kernel/drivers/hid"
started=$(date +%s)

# Libraries as ldd finds them, at the same paths.
copy_with_libraries() {  # FILE...
    for file in "$@"; do
        ldd "$file" 2>/dev/null | grep -o '/[^ ]*' | while read -r library; do
            [ -e "$root$library" ] || { mkdir -p "$root$(dirname "$library")"; cp -L "$library" "$root$library"; }
        done
    done
}

cp "$busybox" "$root/bin/busybox" && ln -s busybox "$root/bin/sh"
cp "$here/init.sh" "$root/init" && chmod 755 "$root/init"
cp "$modules"/{hid,hid-generic,uhid}.ko "$root/lib/modules/$release/kernel/drivers/hid/"
cp "$udevd" "$root/lib/systemd/systemd-udevd"
mkdir -p "$root/usr/bin" && cp "$(command -v udevadm)" "$root/usr/bin/udevadm"
copy_with_libraries "$udevd" "$(command -v udevadm)"

# The programs as the build laid them out (libraries beside them, the panel's
# program folder around it), without their debug sections.
# QUELDA_VM_EXTRA: more programs of the build to take along (for other runs than ours).
extra=(${QUELDA_VM_EXTRA:-})
for file in quelda-keyboard sonvair-app uhid-host libplatform.so libDLLQ9_Sonvair16xx_x32.so "${extra[@]}"; do
    [ -f "$build/bin/$file" ] || fail "no $build/bin/$file: build the programs first"
    objcopy --strip-debug "$build/bin/$file" "$root/opt/quelda/$file"
done
cp -r "$build/bin"/{AudioConfig.cfg,Language,forms,SonvairApp.png} "$root/opt/quelda/"
# The skin's pictures without their twins drawn at twice the size (the
# machine has no dense screen) and without their decoded caches (the panel
# decodes the files then): all of it would have to fit the machine's memory.
cp -r "$build/bin/Skin" "$root/opt/quelda/"
find "$root/opt/quelda/Skin" \( -name '*@2x.*' -o -name pictures.cache \) -delete
# A kernel device made through uhid has no USB revision: the identity list takes any.
sed -i 's/REV_0100/REV_XXXX/' "$root/opt/quelda/AudioConfig.cfg"
copy_with_libraries "$build/bin"/{quelda-keyboard,sonvair-app,uhid-host,libplatform.so,libDLLQ9_Sonvair16xx_x32.so}
for file in "${extra[@]}"; do
    copy_with_libraries "$build/bin/$file"
done
# The keyboard's command program, for its run (scenarios/queldactl.sh).
[ -f "$build/bin/queldactl" ] || fail "no $build/bin/queldactl: build the programs first"
objcopy --strip-debug "$build/bin/queldactl" "$root/opt/quelda/queldactl"
copy_with_libraries "$build/bin/queldactl"
# Qt draws off screen there, as in the tests here.
qt_plugins=$(dirname "$(readlink -f "$(ldd "$build/bin/libplatform.so" | grep -o '/[^ ]*libQt6Core.so[^ ]*')")")/qt6/plugins
for plugin in platforms/libqoffscreen.so imageformats; do
    mkdir -p "$root$qt_plugins/$(dirname "$plugin")"
    cp -rL "$qt_plugins/$plugin" "$root$qt_plugins/$(dirname "$plugin")/"
done
copy_with_libraries "$qt_plugins/platforms/libqoffscreen.so" "$qt_plugins"/imageformats/*.so
mkdir -p "$root/etc" && cp -rL /etc/fonts "$root/etc/fonts"
for face in "WenQuanYi Micro Hei" "DejaVu Sans"; do
    font=$(fc-match -f '%{file}' "$face")
    mkdir -p "$root$(dirname "$font")" && cp -L "$font" "$root$font"
done
# sonvairctl, run on the kernel's headset by scenarios/sonvairctl.sh.
[ -f "$build/bin/sonvairctl" ] || fail "no $build/bin/sonvairctl: build the programs first"
objcopy --strip-debug "$build/bin/sonvairctl" "$root/opt/quelda/sonvairctl"
copy_with_libraries "$build/bin/sonvairctl"
# The hidraw enumeration check, run on the kernel's devices by scenarios/hidraw-enumeration.sh.
[ -f "$build/bin/hidraw_enumeration_check" ] || fail "no $build/bin/hidraw_enumeration_check: build the tests first"
objcopy --strip-debug "$build/bin/hidraw_enumeration_check" "$root/opt/quelda/hidraw_enumeration_check"
copy_with_libraries "$build/bin/hidraw_enumeration_check"
# The udev rule as installed, running its helper from here: which nodes the seat gets (scenarios/udev-tags.sh).
[ -f "$build/bin/quelda-hidraw-access" ] || fail "no $build/bin/quelda-hidraw-access: build the programs first"
objcopy --strip-debug "$build/bin/quelda-hidraw-access" "$root/opt/quelda/quelda-hidraw-access"
copy_with_libraries "$build/bin/quelda-hidraw-access"
mkdir -p "$root/etc/udev/rules.d"
sed 's|@QUELDA_HIDRAW_ACCESS@|/opt/quelda/quelda-hidraw-access|g' "$source/packaging/udev/70-quelda.rules.in" \
    >"$root/etc/udev/rules.d/70-quelda.rules"
cp "$here"/scenarios/*.txt "$here"/scenarios/*.sh "$root/scenarios/"
# QUELDA_VM_SCENARIOS: a folder of more scenarios for the runs (written by the caller).
if [ -n "${QUELDA_VM_SCENARIOS:-}" ]; then
    cp "$QUELDA_VM_SCENARIOS"/* "$root/scenarios/"
fi
cat >"$root/env.sh" <<ENV
export RUN_TIMEOUT=$run_timeout
export ASAN_OPTIONS='$ASAN_OPTIONS'
export UBSAN_OPTIONS='$UBSAN_OPTIONS'
export LSAN_OPTIONS='suppressions=/lsan.supp:print_suppressions=0'
ENV
cp "$source/scripts/lsan.supp" "$root/lsan.supp"
# NAME EXPECTED-EXIT COMMAND (QUELDA_VM_RUNS names another list, to look into the machine by hand)
if [ -n "${QUELDA_VM_RUNS:-}" ]; then
    cp "$QUELDA_VM_RUNS" "$root/runs.txt"
else
    cat >"$root/runs.txt" <<RUNS
keyboard-link 0 /opt/quelda/quelda-keyboard --uhid --script /scenarios/keyboard-link.txt --program-folder /tmp/keyboard
panel 0 /opt/quelda/sonvair-app --uhid --script /scenarios/panel.txt -servicestart
must-fail 1 /opt/quelda/quelda-keyboard --uhid --script /scenarios/must-fail.txt --program-folder /tmp/keyboard-2
queldactl 0 sh /scenarios/queldactl.sh
sonvairctl 0 sh /scenarios/sonvairctl.sh
hidraw-enumeration 0 sh /scenarios/hidraw-enumeration.sh
udev-tags 0 sh /scenarios/udev-tags.sh
RUNS
fi
(cd "$root" && find . | "$busybox" cpio -o -H newc 2>/dev/null) >"$scratch/initramfs.cpio"
staged=$(date +%s)

console="$build/kernel-vm-console.log"
# The whole machine lives in the initramfs, unpacked beside it: the configurator
# carries its pictures twice (plain and twice the size), some 90 MB with the sanitizers.
timeout -s KILL "$vm_timeout" qemu-system-x86_64 -m 2560 -smp 1 -kernel "$kernel" -initrd "$scratch/initramfs.cpio" \
    -append 'console=ttyS0 quiet panic=-1' -nographic -no-reboot </dev/null >"$console" 2>&1 || true
ended=$(date +%s)
echo "kernel-hid: staged in $((staged - started)) s, the machine ran $((ended - staged)) s (console: $console)"

# Each run's result as the machine said it; QEMU's own exit code says nothing.
status=0
while read -r name expected _; do
    line=$(tr -d '\r' <"$console" | grep "^RESULT $name " || true)
    [ -n "$line" ] || { echo "kernel-hid: $name: no result (see $console)"; status=1; continue; }
    got=$(echo "$line" | awk '{print $3}')
    if [ "$got" = "$expected" ]; then
        echo "kernel-hid: $name: exit $got as expected"
    else
        echo "kernel-hid: $name: exit $got, expected $expected"
        status=1
    fi
done <"$root/runs.txt"

# The seat's tag on each hidraw node of ours, as udev left it.
tr -d '\r' <"$console" | sed -n 's/^FILE udev-tags.txt /kernel-hid: udev: /p'

# Runs of another list are looked at by whoever chose them.
if [ -n "${QUELDA_VM_RUNS:-}" ]; then
    exit $status
fi
# The keyboard's report log from the kernel's side, against the same script on the simulated bus.
vm_out="$scratch/vm" sim_out="$scratch/sim"
mkdir -p "$vm_out" "$sim_out"
tr -d '\r' <"$console" | awk -v dir="$vm_out" '$1 == "FILE" { file = $2; $1 = ""; $2 = ""; sub(/^  /, ""); print > (dir "/" file) }'
# (Up to the unplug: on the simulated bus the removal's dialog comes at once, not a moment later.)
sed '/^# Unplugged/,$d' "$here/scenarios/keyboard-link.txt" >"$scratch/keyboard-sim.txt"
(cd "$sim_out" && env -u LD_LIBRARY_PATH XDG_RUNTIME_DIR="$scratch" "$build/bin/quelda-keyboard" \
    --script "$scratch/keyboard-sim.txt" --program-folder "$scratch/keyboard-sim" >/dev/null 2>&1) ||
    { echo "kernel-hid: the keyboard script fails on the simulated bus"; status=1; }
if ! bash "$here/CompareReportLogs.sh" "$sim_out" "$vm_out"; then
    status=1
fi
# The comparison's own check: a log with two reports swapped must not pass.
if [ -f "$vm_out/keyboard-after.txt" ]; then
    mkdir -p "$scratch/swapped" && cp "$vm_out"/*.txt "$scratch/swapped/"
    awk '/^report / { n++ } n == 2 && /^report / { held = $0; next } { print }
         held != "" && /^report / && !done { print held; done = 1 }' \
        "$vm_out/keyboard-after.txt" >"$scratch/swapped/keyboard-after.txt"
    if bash "$here/CompareReportLogs.sh" "$sim_out" "$scratch/swapped" >/dev/null; then
        echo "kernel-hid: the log comparison passed a log with two reports swapped"
        status=1
    fi
fi
[ $status -eq 0 ] && echo "kernel-hid: the programs held on kernel HID devices"
[ $status -eq 0 ] || { echo "--- console"; tr -d '\r' <"$console" | grep -v '^FILE ' | tail -150; }
exit $status
