#!/bin/sh
# The panel run for real (headless, no script) with a configuration integer
# left empty: the error is shown and the program ends in order with exit
# code 1, not by an abort, and the single-instance lock is free again.
# usage: StartUpErrorEndsTheProgram.sh PROGRAM
program=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/run"
folder=$scratch/program
mkdir "$folder"
for entry in "$(dirname "$program")"/*; do
    cp -rs "$entry" "$folder/"
done
cp --remove-destination "$(readlink -f "$folder/AudioConfig.cfg")" "$folder/AudioConfig.cfg"
sed -i 's/^MODE=.*/MODE=/' "$folder/AudioConfig.cfg"
run() {
    XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/config HOME=$scratch/home \
        "$program" --headless --simulate --program-folder "$folder" -servicestart 2> "$scratch/stderr"
}
for attempt in first second; do
    run
    status=$?
    if [ "$status" -ne 1 ]; then
        echo "$attempt start: exit code $status, 1 expected"; cat "$scratch/stderr"; exit 1
    fi
    if grep -q "terminate called" "$scratch/stderr"; then
        echo "$attempt start ended by an uncaught error"; cat "$scratch/stderr"; exit 1
    fi
done
# Nothing of the failed start was written as the session's last profile.
if [ -e "$scratch/config/SonvairApp/LastProfile.ini" ]; then
    echo "a failed start wrote LastProfile.ini"; exit 1
fi
