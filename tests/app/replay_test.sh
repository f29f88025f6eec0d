#!/usr/bin/env bash
# A run of level 6 recorded (the autopilot at the controls) and played back
# headless ends the same: the same stars, XP and time.
#   replay_test.sh RAILHOP
set -euo pipefail
railhop=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
recorded=$("$railhop" --autopilot --headless --level 6 --record "$dir/run.rec")
replayed=$("$railhop" --replay "$dir/run.rec" --headless)
echo "recorded: $recorded"
echo "replayed: $replayed"
[ "$recorded" = "$replayed" ]
