#!/usr/bin/env bash
# Clock figures of a match that xboard-match.sh played: for each engine the
# lowest clock xboard sent it ("time", before each of its moves) and, when
# the engine's working folder holds this engine's log with its timing lines
# (add_info_in_log: on in its vellora.ini), the largest overrun of its own
# allotment: "Used time" minus the "Time for analyze" of the same move.
# usage: clockstats.sh OUTDIR
set -euo pipefail
out=${1:?usage: clockstats.sh OUTDIR}
[ -f "$out/xboard.debug" ] || { echo "clockstats.sh: no xboard.debug in $out" >&2; exit 2; }
for n in 1 2; do
  who=first
  [ "$n" = 1 ] || who=second
  awk -v n="$n" -v who="$who" '
    $0 ~ "^[0-9]+ >" who " *: *time -?[0-9]+$" {
      t = $NF + 0; moves++
      if (moves == 1 || t < low) low = t
    }
    END {
      if (moves) printf "engine %d: lowest clock sent %.2f s (moves: %d)\n", n, low / 100, moves
      else printf "engine %d: no clock sent\n", n
    }' "$out/xboard.debug"
  log="$out/e$n/vellora.log"
  [ -f "$log" ] || continue
  awk -v n="$n" -v file="$log" '
    /Time for analyze: -?[0-9]+$/ { allotted = $NF + 0; open = 1; next }
    /Used time: -?[0-9]+$/ && open {
      over = $NF - allotted; open = 0; moves++
      if (moves == 1 || over > worst) { worst = over; used = $NF; of = allotted }
    }
    END {
      if (moves) printf "engine %d: largest overrun of its allotment %d ms (%d ms used of %d; searched moves: %d)\n", n, worst, used, of, moves
      else printf "engine %d: no timing lines in %s (add_info_in_log: on writes them)\n", n, file
    }' "$log"
done
