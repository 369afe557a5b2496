#!/usr/bin/env bash
# The hot-plug soak on kernel devices: one boot of the throwaway machine of
# KernelHidTest.sh runs each program with --uhid through a scenario that
# HotPlugSoakScenario.sh writes (CYCLES replugs at moments of its work, the
# device checked after each arrival), and reports each run's minutes and its
# process's descriptors, threads and resident memory after the first cycle and
# at the end.
# Usage: KernelHotPlugSoak.sh BUILD_DIR SOURCE_DIR [CYCLES]
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
cycles=${3:-50}
here="$source/tests/kernel"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scenarios"
bash "$here/HotPlugSoakScenario.sh" configurator "$cycles" 49 >"$scratch/scenarios/keyboard-soak.txt"
bash "$here/HotPlugSoakScenario.sh" panel "$cycles" 49 >"$scratch/scenarios/panel-soak.txt"
# Each run says when it started and ended, on the machine's clock.
timed() {  # COMMAND...
    echo "echo SOAK-START \$(date +%s); $*; code=\$?; echo SOAK-END \$(date +%s); exit \$code"
}
cat >"$scratch/runs.txt" <<RUNS
keyboard-soak 0 $(timed /opt/quelda/quelda-keyboard --uhid --script /scenarios/keyboard-soak.txt --program-folder /tmp/keyboard-soak)
panel-soak 0 $(timed /opt/quelda/sonvair-app --uhid --script /scenarios/panel-soak.txt -servicestart)
RUNS
status=0
QUELDA_VM_RUNS="$scratch/runs.txt" QUELDA_VM_SCENARIOS="$scratch/scenarios" \
    QUELDA_VM_RUN_TIMEOUT="${QUELDA_VM_RUN_TIMEOUT:-1500}" QUELDA_VM_TIMEOUT="${QUELDA_VM_TIMEOUT:-3600}" \
    bash "$here/KernelHidTest.sh" "$build" "$source" || status=1
# The figures of each run, from the console.
tr -d '\r' <"$build/kernel-vm-console.log" | awk -v cycles="$cycles" '
    /^VM: run / { run = $3; samples = 0 }
    /^SOAK-START / { start = $2 }
    /^SOAK-END / { printf "kernel-soak: %s: %d cycles in %.1f minutes\n", run, cycles, ($2 - start) / 60 }
    /^process fds=/ { samples++; if (samples == 1) first[run] = $0; last[run] = $0 }
    /^RESULT / { if (run in first) printf "kernel-soak: %s: after the first cycle %s; at the end %s\n", run,
        substr(first[run], 9), substr(last[run], 9) }
    /: await: |: expect: / { print "kernel-soak: " $0 }'
exit $status
