#!/usr/bin/env bash
# Every program and library the build made finds its libraries through run
# path entries relative to itself ($ORIGIN) and nothing else: an empty entry
# is the working folder and a relative one is resolved from it, so a library
# put where a program is started (as root, say) would be loaded into it.
# Usage: RunPathTest.sh BUILD_DIR
set -euo pipefail
build="$1"
checked=0 faults=()
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || continue
    checked=$((checked + 1))
    # "Library runpath: [a:b]" (or rpath); none at all is fine.
    paths=$(readelf -d "$file" | sed -n 's/.*Library r\(un\)\?path: \[\(.*\)\]$/\2/p')
    while IFS= read -r path; do
        [ -n "$path" ] || continue
        # Split on ':' keeping empty entries, including a leading or trailing one.
        IFS=: read -r -a entries <<<"$path:"
        for entry in "${entries[@]}"; do
            case "$entry" in
                '$ORIGIN' | '$ORIGIN/'*) ;;
                *) faults+=("${file#"$build"/}: [$path] has the entry '$entry'"); break ;;
            esac
        done
    done <<<"$paths"
done < <(find "$build/bin" -type f \( -perm -u+x -o -name '*.so*' \) -print0)

[ "$checked" -gt 0 ] || { echo "run paths: no programs in $build/bin"; exit 1; }
if [ ${#faults[@]} -gt 0 ]; then
    printf 'run paths: %s\n' "${faults[@]}"
    exit 1
fi
echo "run paths: $checked files, every entry under \$ORIGIN"
