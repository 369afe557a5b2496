#!/usr/bin/env bash
# Prints the path of a clean Debian 12 root (a tarball, variant apt), made once
# with mmdebstrap from the package sources this machine's apt uses and kept in
# the cache folder beside the test kernel. A root older than a week is made anew,
# so the packages it holds stay close to the archive's.
# Usage: debian-root.sh  (as root; QUELDA_VM_CACHE chooses the cache folder)
set -euo pipefail
cache="${QUELDA_VM_CACHE:-/var/cache/quelda-vm}"
tarball="$cache/bookworm-root.tar"

if [ -s "$tarball" ] && [ -z "$(find "$tarball" -mtime +7)" ]; then
    echo "$tarball"
    exit 0
fi

# The host's own enabled source files, as they are: no other mirror is asked.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$file" ] && grep -q '^[^#]' "$file" && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || { echo "debian-root: no apt sources on this machine" >&2; exit 1; }

mkdir -p "$cache"
partial="$cache/bookworm-root.partial.tar"
if ! mmdebstrap --quiet --format=tar --variant=apt bookworm "$partial" "${sources[@]}" >&2; then
    rm -f "$partial"
    # An old root still serves while the archive cannot be reached.
    [ -s "$tarball" ] || exit 1
    echo "debian-root: could not make a new root; using the one of $(date -r "$tarball" +%F)" >&2
    echo "$tarball"
    exit 0
fi
mv "$partial" "$tarball"
echo "$tarball"
