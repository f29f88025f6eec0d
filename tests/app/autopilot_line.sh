#!/usr/bin/env bash
# autopilot_line.sh RAILHOP: the headless autopilot prints one line in the
# agreed shape and exits 0 only for a three-star win, 1 for less; a level it
# cannot drive is refused with exit 2.
set -u
railhop=$1
line=$("$railhop" --headless --autopilot --level 3 --train 5)
got=$?
echo "$line"
if ! [[ $line =~ ^level\ 3\ train\ 5:\ stars\ ([0-3]),\ xp\ [0-9]+\ of\ 1350,\ time\ [0-9]+\ s\ of\ 335\ s$ ]]; then
  echo "not the autopilot's line"
  exit 1
fi
want=1
[ "${BASH_REMATCH[1]}" = 3 ] && want=0
if [ "$got" -ne "$want" ]; then
  echo "exit code $got for ${BASH_REMATCH[1]} stars, expected $want"
  exit 1
fi
for bad in "--level 0" "--level 3 --train 11" "--train 2"; do
  # shellcheck disable=SC2086
  "$railhop" --headless --autopilot $bad 2>/dev/null
  got=$?
  if [ "$got" -ne 2 ]; then
    echo "--autopilot $bad: exit code $got, expected 2"
    exit 1
  fi
done
