#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, only when
# they are missing. Quiet and quick when everything is there already.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-qpa-plugins libqt6svg6 qt6-multimedia-dev
    libudev-dev libx11-dev libxext-dev libxi-dev libxdamage-dev libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    fonts-wqy-microhei fonts-dejavu-core
    xvfb xauth x11-utils xdotool xcompmgr dbus-daemon dbus-bin
    sway xwayland grim wtype qt6-wayland mako-notifier x11-xserver-utils libwayland-dev
    desktop-file-utils appstream
    clang libclang-rt-14-dev
    libpulse-dev libasound2-dev pulseaudio pulseaudio-utils
    pipewire pipewire-pulse wireplumber
    qemu-system-x86 busybox-static udev
    debhelper lintian mmdebstrap
    python3-jsonschema bash-completion man-db
)
# dbus-launch, as most desktops have it: the tests give every program a session bus
# of its own, and with it installed a program that lacked one would start its own.
packages+=(dbus-x11)
# The accessibility test: the accessibility bus and its registry, read from Python.
packages+=(at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi)
# sonvairctl's tests: its JSON checked against the schema files, its manual page rendered,
# a profile saved over an immutable file (chattr).
packages+=(python3-jsonschema man-db groff-base bash-completion e2fsprogs)
# Qt's platform interface (the Wayland display and a window's surface), through
# which a native dialog is marked modal on GNOME.
packages+=(qt6-base-private-dev)
# The GNOME Shell test bed, and mutter as the X11 desktop test's window manager:
# the shell alone, without the desktop its recommends bring; gjs by name, as the
# shell's notification service runs on it; the tray host extension; GIO for the
# tests' own calls on the shell's bus.
lean_packages=(gnome-shell mutter gjs gnome-shell-extension-appindicator libglib2.0-dev)
# The KWin test bed: the compositor alone, without the Plasma desktop its
# recommends bring, and the description of its fake-input protocol, which the
# tests' input tool speaks.
lean_packages+=(kwin-wayland plasma-wayland-protocols)

# The kernel the HID tests boot in a throwaway machine: Debian's cloud kernel,
# unpacked (never installed) into a cache folder.
vm_cache="${QUELDA_VM_CACHE:-/var/cache/quelda-vm}"
kernel_missing() { ! ls "$vm_cache"/kernel/boot/vmlinuz-* >/dev/null 2>&1; }
fetch_kernel() {
    local package scratch
    package=$(apt-cache depends linux-image-cloud-amd64 2>/dev/null | awk '/Depends: linux-image-/ { print $2; exit }')
    [ -n "$package" ] || { echo "deps: no cloud kernel package found (apt-get update?)"; return 1; }
    scratch=$(mktemp -d)
    (cd "$scratch" && apt-get download -qq "$package" 2>/dev/null) || { rm -rf "$scratch"; return 1; }
    mkdir -p "$vm_cache"
    rm -rf "$vm_cache/kernel"
    dpkg-deb -x "$scratch"/*.deb "$vm_cache/kernel"
    rm -rf "$scratch"
    echo "deps: $package unpacked in $vm_cache/kernel"
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
missing_lean=()
for package in "${lean_packages[@]}"; do
    installed "$package" || missing_lean+=("$package")
done

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_lean[@]} -eq 0 ] && ! kernel_missing; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    [ ${#missing[@]} -eq 0 ] || echo "deps: missing packages (run as root to install them): apt-get install ${missing[*]}"
    [ ${#missing_lean[@]} -eq 0 ] ||
        echo "deps: missing packages (run as root to install them): apt-get install --no-install-recommends ${missing_lean[*]}"
    kernel_missing && echo "deps: no test kernel in $vm_cache (run as root to fetch it)"
    exit 1
fi

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_lean[@]} -eq 0 ]; then
    fetch_kernel || { apt-get update -qq && fetch_kernel; }
    exit $?
fi

# Recommended packages come along: the build and the desktop tests were tried with them.
echo "deps: installing ${missing[*]} ${missing_lean[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
[ ${#missing[@]} -eq 0 ] || apt-get install -y -qq "${missing[@]}" >/dev/null
[ ${#missing_lean[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missing_lean[@]}" >/dev/null
if kernel_missing; then
    fetch_kernel
fi
