#!/usr/bin/env bash
# Builds the Debian package of both programs: a release build with the prefix
# /usr (build/package/tree), packed by debhelper with packaging/debian into
# build/package/. Prints the .deb's path.
# Usage: package.sh [VERSION]   (VERSION replaces the changelog's, e.g. for an upgrade test;
# QUELDA_SKIN_FOLDER_LINKS=OFF installs every skin folder whole, as earlier packages did)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out="$root/build/package"
tree="$out/tree"
version="${1:-}"
jobs="${JOBS:-$(nproc)}"

# Debian's hardening flags (stack protector, fortified calls, read-only relocations).
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUELDA_TESTS=OFF -DQUELDA_BENCH=OFF -DQUELDA_SKIN_FOLDER_LINKS="${QUELDA_SKIN_FOLDER_LINKS:-ON}" \
    -DCMAKE_CXX_FLAGS="$cxxflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$tree" -j "$jobs" >/dev/null

# debhelper works in a folder holding debian/: a fresh one per package.
work="$out/work"
rm -rf "$work"
mkdir -p "$work"
cp -r packaging/debian "$work/debian"
log="$out/debhelper.log"
(cd "$work" && DEB_RULES_REQUIRES_ROOT=no QUELDA_BUILD="$tree" QUELDA_PACKAGE_VERSION="$version" \
    debian/rules binary) >"$log" 2>&1 || { cat "$log" >&2; exit 1; }

deb=$(ls -t "$out"/quelda-sonvair_*.deb | head -1)
echo "$deb"
