#!/usr/bin/env bash
# What `make install` gives a desktop, staged in a scratch DESTDIR: the program
# with its library, the udev rule and its helper, the menu and login entries
# with their icon, hardened programs whose run paths lead only to the library.
# The installed program runs once headless and keeps its files per user; the
# same program laid out as in the build tree keeps them beside itself.
# Usage: InstallTest.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stage="$scratch/stage"
fail() { echo "install: $*"; exit 1; }

DESTDIR="$stage" cmake --install "$build" >/dev/null
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
program="$stage$prefix/bin/quelda-keyboard"
[ -x "$program" ] || fail "no $prefix/bin/quelda-keyboard"
# lib, or lib/<multiarch> with the prefix /usr.
private=$(dirname "$(find "$stage$prefix" -path '*/quelda-sonvair/libplatform.so' | head -1)")
[ -f "$private/libplatform.so" ] || fail "no private libplatform.so"
rule=$(find "$stage" -path '*/rules.d/70-quelda.rules')
[ "$(echo "$rule" | wc -l)" -eq 1 ] && [ -f "$rule" ] || fail "no udev rule"
# The rule runs the helper where it is installed, and the helper answers.
helper="${private#"$stage"}/quelda-hidraw-access"
[ -x "$stage$helper" ] || fail "no $helper"
[ "$(grep -c "PROGRAM=\"$helper \(keyboard\|headset\) %S%p/device/report_descriptor\"" "$rule")" -eq 2 ] ||
    fail "the rule does not run $helper: $(grep PROGRAM "$rule")"
printf '\x06\x00\xff\x09\x01\xa1\x01\x75\x08\x95\x20\x81\x02\xc0' >"$scratch/vendor"
printf '\x05\x01\x09\x06\xa1\x01\x75\x08\x95\x08\x81\x02\xc0' >"$scratch/typing"
env -u LD_LIBRARY_PATH "$stage$helper" headset "$scratch/vendor" || fail "the helper refused the headset's vendor node"
status=0 && env -u LD_LIBRARY_PATH "$stage$helper" headset "$scratch/typing" || status=$?
[ "$status" -eq 1 ] || fail "the helper gave a typing node: $status"

# Hardened as a distribution's packages are; a sanitizer or unoptimised build is
# held to what the linker gives (its instrumentation stands in for the rest).
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
sanitize=$(sed -n 's/^QUELDA_SANITIZE:[A-Z]*=//p' "$build/CMakeCache.txt")
level=link
case "$build_type:$sanitize" in Release:OFF | RelWithDebInfo:OFF | MinSizeRel:OFF) level=all ;; esac
. "$here/Hardening.sh"
elves=0
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || continue
    elves=$((elves + 1))
    faults=$(hardening_faults "$file" "$level")
    [ -z "$faults" ] || fail "${file#"$stage"}: $(echo $faults)"
    # Installed run paths lead to the private library folder and nowhere else.
    runpath=$(readelf -dW "$file" | sed -n 's/.*Library r\(un\)\?path: \[\(.*\)\]$/\2/p')
    case "$runpath" in
        "" | '$ORIGIN/../'"${private#"$stage$prefix/"}" | '$ORIGIN/../quelda-sonvair') ;;
        *) fail "${file#"$stage"}: run path [$runpath]" ;;
    esac
done < <(find "$stage" -type f \( -perm -u+x -o -name '*.so' \) -print0)
[ "$elves" -ge 7 ] || fail "only $elves programs and libraries installed"

menu="$stage$prefix/share/applications/quelda-keyboard.desktop"
autostart=$(find "$stage" -path '*/xdg/autostart/quelda-keyboard.desktop')
icon="$stage$prefix/share/icons/hicolor/64x64/apps/quelda-keyboard.png"
[ -f "$menu" ] || fail "no menu entry"
[ -n "$autostart" ] || fail "no autostart entry"
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG icon"
desktop-file-validate "$menu" "$autostart" || fail "the entries do not validate"
grep -qx "Exec=$prefix/bin/quelda-keyboard" "$menu" || fail "menu entry: $(grep ^Exec= "$menu")"
grep -qx "Exec=$prefix/bin/quelda-keyboard --tray" "$autostart" || fail "autostart: $(grep ^Exec= "$autostart")"
grep -qx "Icon=quelda-keyboard" "$menu" || fail "menu entry names another icon"

defaults="config.ini default0.psf default1.psf default2.psf default3.psf default4.psf MacroLibraryFile.mlf"
run_once() {  # FOLDER PROGRAM: runs it headless with its own session and config folders
    mkdir -p "$1/run" && chmod 700 "$1/run"
    env -u QUELDA_KEYBOARD_HOME -u LD_LIBRARY_PATH XDG_CONFIG_HOME="$1/config" XDG_RUNTIME_DIR="$1/run" \
        "$2" --headless || fail "$2 ended with $?"
}

# Installed: the folder beside the program is root's; the user's config folder takes its place.
run_once "$scratch/user" "$program"
for file in $defaults; do
    [ -s "$scratch/user/config/quelda-keyboard/config/$file" ] || fail "installed: no default $file"
done
[ ! -e "$stage$prefix/bin/config" ] || fail "installed: files written beside the program"
grep -q "$scratch/user/config/quelda-keyboard/config/default0.psf" \
    "$scratch/user/config/quelda-keyboard/config/config.ini" || fail "installed: profiles kept elsewhere"

# The build tree's layout (library beside the program): config/ beside it, as always.
mkdir -p "$scratch/tree/bin"
cp "$build/bin/quelda-keyboard" "$build/bin/libplatform.so" "$scratch/tree/bin/"
run_once "$scratch/tree" "$scratch/tree/bin/quelda-keyboard"
[ -s "$scratch/tree/bin/config/config.ini" ] || fail "build tree: no config/ beside the program"
[ ! -e "$scratch/tree/config/quelda-keyboard" ] || fail "build tree: a per-user folder was made"

# The keyboard's command program: manual page and completion; it keeps the configurator's files.
ctl="$stage$prefix/bin/queldactl"
[ -x "$ctl" ] || fail "no $prefix/bin/queldactl"
[ -f "$stage$prefix/share/man/man1/queldactl.1" ] || fail "no manual page of queldactl"
[ -f "$stage$prefix/share/bash-completion/completions/queldactl" ] || fail "no bash completion of queldactl"
mkdir -p "$scratch/ctl/run" && chmod 700 "$scratch/ctl/run"
env -u QUELDA_KEYBOARD_HOME -u LD_LIBRARY_PATH XDG_CONFIG_HOME="$scratch/ctl/config" XDG_RUNTIME_DIR="$scratch/ctl/run" \
    "$ctl" --simulate profile set 3 || fail "queldactl ended with $?"
grep -q "^CurrentProfile=2" "$scratch/ctl/config/quelda-keyboard/config/config.ini" || fail "queldactl: profile not kept"

# The headset panel: program, service, unit and entries, and its program folder under the prefix.
panel="$stage$prefix/bin/sonvair-app"
[ -x "$panel" ] || fail "no $prefix/bin/sonvair-app"
[ -x "$stage$prefix/bin/audio-device-service" ] || fail "no $prefix/bin/audio-device-service"
folder=$(dirname "$(find "$stage$prefix" -path '*/sonvair-app/AudioConfig.cfg' | head -1)")
[ -f "$folder/AudioConfig.cfg" ] || fail "no panel program folder"
for file in AudioConfig.cfg SonvairApp.png forms/AudioMainForm.form Language/English/Language.ini \
            Skin/Default/SkinSetting.ini libDLLQ9_Sonvair16xx_x32.so; do
    [ -s "$folder/$file" ] || fail "panel folder: no $file"
done
unit="$stage$prefix/lib/systemd/user/AudioDeviceService.service"
grep -qx "ExecStart=$prefix/bin/audio-device-service --panel $prefix/bin/sonvair-app" "$unit" || fail "unit: $(grep ^ExecStart= "$unit")"
boot=$(find "$stage" -path '*/xdg/autostart/sonvair-app-boot.desktop')
panel_menu="$stage$prefix/share/applications/sonvair-app.desktop"
desktop-file-validate "$panel_menu" "$boot" || fail "the panel's entries do not validate"
grep -qx "Exec=$prefix/bin/sonvair-app -boot" "$boot" || fail "boot entry: $(grep ^Exec= "$boot")"
[ -f "$stage$prefix/share/icons/hicolor/64x64/apps/sonvair-app.png" ] || fail "no panel icon"
# What software centres read of each program: valid, and launching the menu entry installed beside it.
metainfo="$stage$prefix/share/metainfo"
for pair in quelda_keyboard:quelda-keyboard sonvair_app:sonvair-app; do
    file="$metainfo/org.example.quelda_sonvair.${pair%%:*}.metainfo.xml"
    [ -f "$file" ] || fail "no AppStream file of ${pair#*:}"
    grep -q "<launchable type=\"desktop-id\">${pair#*:}.desktop</launchable>" "$file" || fail "$file launches another entry"
done
appstreamcli validate --no-net "$metainfo"/*.metainfo.xml >"$scratch/appstream" 2>&1 ||
    fail "the AppStream files do not validate: $(cat "$scratch/appstream")"
# The installed panel finds its folder and its headset; its last profile goes per user.
printf 'expect "device ids=0C76:161F active=1"\nexpect "caption=\\"Headset connected\\""\nquit\n' >"$scratch/panel.txt"
mkdir -p "$scratch/panel/run" && chmod 700 "$scratch/panel/run"
env -u SONVAIR_HOME -u LD_LIBRARY_PATH XDG_CONFIG_HOME="$scratch/panel/config" XDG_RUNTIME_DIR="$scratch/panel/run" \
    XDG_CACHE_HOME="$scratch/panel/cache" \
    "$panel" --simulate --script "$scratch/panel.txt" -servicestart || fail "the installed panel's run failed"
[ -n "$(find "$scratch/panel/config" -name LastProfile.ini)" ] || fail "the panel kept no last profile per user"
# The skins' decoded pictures are installed with them, up to date: the panel made no cache of its own.
[ -s "$folder/Skin/1366x768/Default/pictures.cache" ] || fail "panel folder: no skin picture cache"
[ -z "$(find "$scratch/panel/cache" -name 'pictures-*' 2>/dev/null)" ] || fail "the installed skin's picture cache was not used"

# The machine-wide registry layer: noise cancellation works from the first start with it alone, and a
# hand-written layer (CR-LF ends, a comment, no header) lies over it when named first.
machine=$(find "$stage" -path '*/xdg/sonvair-app/registry')
[ -n "$machine" ] || fail "no machine-wide registry layer"
xdg=$(dirname "$(dirname "$machine")")
run_panel_with_layers() {  # XDG_CONFIG_DIRS EXPECTED-LINE
    printf 'expect "%s"
quit
' "$2" >"$scratch/layers.txt"
    rm -rf "$scratch/layers" && mkdir -p "$scratch/layers/run" && chmod 700 "$scratch/layers/run"
    env -u SONVAIR_HOME -u LD_LIBRARY_PATH XDG_CONFIG_HOME="$scratch/layers/config" \
        XDG_RUNTIME_DIR="$scratch/layers/run" XDG_CONFIG_DIRS="$1" \
        "$panel" --simulate --script "$scratch/layers.txt" -servicestart || fail "with the layers $1: $2"
}
run_panel_with_layers "$xdg" "enc available=1 on=1 level=15"
mkdir -p "$scratch/site/sonvair-app"
printf '# the site'"'"'s own level\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRX 16xx Software\\EncValueMap]\r\n"VID_0C76&PID_161F"=dword:00000007\r\n' \
    >"$scratch/site/sonvair-app/registry"
run_panel_with_layers "$scratch/site:$xdg" "enc available=1 on=1 level=7"
# The panel's command line: program, manual page, completion; installed, it finds the panel's folder.
[ -x "$stage$prefix/bin/sonvairctl" ] || fail "no $prefix/bin/sonvairctl"
[ -f "$stage$prefix/share/man/man1/sonvairctl.1" ] || fail "no sonvairctl manual page"
[ -f "$stage$prefix/share/bash-completion/completions/sonvairctl" ] || fail "no sonvairctl completion"
mkdir -p "$scratch/ctl/run" && chmod 700 "$scratch/ctl/run"
env -u SONVAIR_HOME -u LD_LIBRARY_PATH XDG_CONFIG_HOME="$scratch/ctl/config" XDG_RUNTIME_DIR="$scratch/ctl/run" \
    "$stage$prefix/bin/sonvairctl" --simulate status >"$scratch/ctl/status" || fail "the installed sonvairctl failed"
grep -qx "headset.active: true" "$scratch/ctl/status" || fail "the installed sonvairctl: $(head -3 "$scratch/ctl/status")"
echo "installed ($level hardening checked on $elves files), validated, and the installed programs keep their files per user"
