#!/bin/sh
# Runs one panel scenario in a session of its own (runtime and config folders),
# so parallel runs never share the single-instance lock or the last profile.
# Its screenshots land in $SONVAIR_SHOTS when set (the working folder of the
# run), else in the scratch folder.
# usage: run-scenario.sh PROGRAM SCENARIO [--config-key KEY=VALUE]... [panel arguments...]
# Each --config-key runs the panel from a program folder of its own whose
# AudioConfig.cfg has KEY set to VALUE; the rest of the folder is the program's.
set -e
program=$(realpath "$1"); scenario=$(realpath "$2"); shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/run"
folder=""
while [ "$1" = "--config-key" ]; do
    if [ -z "$folder" ]; then
        folder=$scratch/program
        mkdir "$folder"
        for entry in "$(dirname "$program")"/*; do
            ln -s "$entry" "$folder/$(basename "$entry")"
        done
        rm "$folder/AudioConfig.cfg"
        cp "$(dirname "$program")/AudioConfig.cfg" "$folder/AudioConfig.cfg"
    fi
    key=${2%%=*}
    sed -i "s/^$key=.*/$2/" "$folder/AudioConfig.cfg"
    shift 2
done
shots=${SONVAIR_SHOTS:-$scratch}
mkdir -p "$shots"
cd "$shots"
XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$scratch/config HOME=$scratch/home \
    "$program" --script "$scenario" ${folder:+--program-folder "$folder"} "$@"
