#!/usr/bin/env bash
# panel_device_bench in the kernel test machine (KernelHidTest.sh's, booted
# with these runs instead): the panel's system calls and CPU per equalizer
# drag step, surround motion tick and lighting knob step, on the simulated bus
# and on kernel HID devices (the headset and four other devices through uhid),
# in the same machine. Prints the benchmark's lines of both runs.
# Usage: KernelDeviceBench.sh BUILD_DIR SOURCE_DIR   (a release build, with panel_device_bench built)
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
min_time="${QUELDA_BENCH_MIN_TIME:-0.5}"
cat >"$runs" <<RUNS
bench-simulated 0 /opt/quelda/panel_device_bench --benchmark_min_time=$min_time
bench-kernel 0 sh /scenarios/device-bench.sh --benchmark_min_time=$min_time
RUNS
status=0
QUELDA_VM_RUNS="$runs" QUELDA_VM_EXTRA=panel_device_bench \
    bash "$source/tests/kernel/KernelHidTest.sh" "$build" "$source" || status=$?
console="$build/kernel-vm-console.log"
tr -d '\r' <"$console" | grep -E '^(VM: run|RESULT|[A-Za-z]+(Step|Tick)|Benchmark|-----|uhid-host: (id|interface))' || true
exit $status
