#!/usr/bin/env bash
# run_scenario.sh RAILHOP SCRIPT: runs the script headless and checks the exit
# code (and message) its first line announces, 0 by default.
set -u
railhop=$1
script=$2
want=0
pattern=""
first=$(head -n 1 "$script")
if [[ $first =~ ^#\ expect\ exit\ ([0-9]+):\ (.*)$ ]]; then
  want=${BASH_REMATCH[1]}
  pattern=${BASH_REMATCH[2]}
fi
output=$("$railhop" --headless --script "$script" 2>&1)
got=$?
echo "$output"
if [ "$got" -ne "$want" ]; then
  echo "exit code $got, expected $want"
  exit 1
fi
if [ -n "$pattern" ] && ! grep -qF -- "$pattern" <<<"$output"; then
  echo "output does not contain: $pattern"
  exit 1
fi
