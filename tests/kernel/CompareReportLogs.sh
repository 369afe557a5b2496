#!/usr/bin/env bash
# The keyboard's report logs of one script run twice (simulated bus, kernel):
# the same reports in the same order, APPLY's with the same pauses as the
# link's own tests expect, and the profiles read again after a replug.
# Usage: CompareReportLogs.sh EXPECTED_DIR ACTUAL_DIR
set -uo pipefail
expected="$1" actual="$2"
fail() { echo "kernel-hid: keyboard log: $*"; exit 1; }
reports() { awk '$1 == "report" { print $3, $4 }' "$1"; }  # call and bytes, in order
count() { grep -c '^report ' "$1"; }
for file in keyboard-start.txt keyboard-before.txt keyboard-after.txt; do
    [ -f "$expected/$file" ] || fail "the simulated run left no $file"
done
for file in keyboard-start.txt keyboard-before.txt keyboard-after.txt keyboard-replug.txt; do
    [ -f "$actual/$file" ] || fail "the kernel run left no $file"
done
[ "$(count "$actual/keyboard-start.txt")" -gt 0 ] || fail "nothing was read at start"
diff <(reports "$expected/keyboard-after.txt") <(reports "$actual/keyboard-after.txt") >/dev/null ||
    fail "the reports differ from the simulated bus's: $(diff <(reports "$expected/keyboard-after.txt") <(reports "$actual/keyboard-after.txt") | head -3 | cut -c1-80 | tr '\n' ' ')"
# APPLY: lighting of profiles 0 and 1 15 ms apart, the key map 15 ms later, the profile 350 ms after it.
apply=$(awk -v skip="$(count "$actual/keyboard-before.txt")" '$1 == "report" && ++n > skip {
    ms = $2 + 0; if (first == "") first = ms; printf "%d %s %s\n", ms - first, $3, substr($4, 1, 6) }' "$actual/keyboard-after.txt")
want=$'0 set 070800\n15 set 070801\n30 set 06B800\n380 set 050300'
[ "$apply" = "$want" ] || fail "APPLY sent: $(echo "$apply" | tr '\n' ';') instead of $(echo "$want" | tr '\n' ';')"
reread=$(awk -v skip="$(count "$actual/keyboard-after.txt")" '$1 == "report" && ++n > skip && $3 == "get"' \
    "$actual/keyboard-replug.txt" | wc -l)
[ "$reread" -gt 0 ] || fail "nothing was read after the replug"
echo "kernel-hid: keyboard log: the same $(count "$actual/keyboard-after.txt") reports as on the simulated bus; APPLY in order with its pauses; read again after the replug"
