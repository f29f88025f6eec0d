#!/usr/bin/env bash
# every_static_has_a_reset.sh GAME_DIR: every static field of the game that
# changes while it runs (a singleton, a flag, the shared record) is declared
# with an engine::SharedState on the next line, so that a fresh game and every
# test start from its first value. Prints the fields that are not, and fails.
set -u
status=0
while IFS= read -r file; do
  awk -v file="$file" '
    pending != "" {
      if ($0 !~ "SharedState<&" pending ">") { print file ":" FNR - 1 ": " pending " has no SharedState after it"; bad = 1 }
      pending = ""
    }
    /static (constinit )?inline / && !/ const / && !/constexpr/ && !/SharedState/ && /=/ {
      line = $0
      sub(/[ \t]*=.*/, "", line)
      n = split(line, words, /[ \t*&]+/)
      pending = words[n]
    }
    END { exit bad }
  ' "$file" || status=1
done < <(find "$1" -name '*.h')
exit $status
