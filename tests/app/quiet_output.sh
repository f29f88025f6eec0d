#!/usr/bin/env bash
# quiet_output.sh RAILHOP SCRIPT: a run that goes well prints nothing on
# stdout and, unless --verbose, nothing on stderr either; --verbose shows what
# the game is doing.
set -u
railhop=$1
script=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$railhop" --headless --script "$script" >"$out" 2>"$err" || { echo "the run failed:"; cat "$err"; exit 1; }
if [ -s "$out" ] || [ -s "$err" ]; then
  echo "a quiet run printed:"
  cat "$out" "$err"
  exit 1
fi
"$railhop" --headless --script "$script" --verbose >"$out" 2>"$err" || { echo "the verbose run failed"; exit 1; }
if [ -s "$out" ]; then
  echo "the verbose run printed on stdout:"
  cat "$out"
  exit 1
fi
if ! grep -q "showanims" "$err"; then
  echo "the verbose run did not say what the game was doing:"
  cat "$err"
  exit 1
fi
