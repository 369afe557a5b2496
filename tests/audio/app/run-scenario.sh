#!/bin/sh
# Runs one panel scenario in a session of its own (runtime and config folders),
# so parallel runs never share the single-instance lock or the last profile.
# Its screenshots land in $SONVAIR_SHOTS when set (the working folder of the
# run), else in the scratch folder.
#
# A scenario may come with a fixture beside it, SCENARIO.prepare.sh: the run
# then gets a program folder of its own (links to the program's files), and the
# fixture runs in it to change what the scenario needs. It calls `own FILE`
# before editing a file, so the edit lands in a copy and never in the built
# files; $config is the run's user folder (the last profile lies in
# $config/SonvairApp). In the scenario, @PROGRAM_FOLDER@ and @CONFIG_HOME@
# stand for the two folders, so an expected message may name a file in them.
# usage: run-scenario.sh PROGRAM SCENARIO [panel arguments...]
set -e
program=$(realpath "$1"); scenario=$(realpath "$2"); shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/run"
config=$scratch/config
mkdir -p "$config"
folder=$(dirname "$program")
fixture=${scenario%.txt}.prepare.sh
if [ -f "$fixture" ]; then
    built=$folder
    folder=$scratch/program
    mkdir "$folder"
    for entry in "$built"/*; do
        cp -rs "$entry" "$folder/"
    done
    own() {
        cp --remove-destination "$(readlink -f "$1")" "$1"
    }
    (cd "$folder" && . "$fixture")
    set -- --program-folder "$folder" "$@"
fi
script=$scratch/$(basename "$scenario")
sed "s|@PROGRAM_FOLDER@|$folder|g; s|@CONFIG_HOME@|$config|g" "$scenario" > "$script"
shots=${SONVAIR_SHOTS:-$scratch}
mkdir -p "$shots"
cd "$shots"
# The machine's own configuration folders stay out of it: the machine-wide
# registry values come from $SONVAIR_XDG_CONFIG_DIRS when a test gives them.
XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$scratch/cache HOME=$scratch/home \
    XDG_CONFIG_DIRS=${SONVAIR_XDG_CONFIG_DIRS:-$scratch/no-machine-config} \
    "$program" --script "$script" "$@"
