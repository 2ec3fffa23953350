#!/usr/bin/env bash
# Plays a short match against a peer engine under an independent referee and
# fails when the engine made a protocol fault (illegal move, time loss,
# crash, false claim, rejected legal move, move out of turn, rejected
# command or unrecognised output).
#
# usage: scripts/match.sh [GAMES] [TC] [PEER] [ENGINE] [AT_ONCE]
#   GAMES   number of games (default 2)
#   TC      time control, as MOVES/SECONDS[+INC] or SECONDS+INC (default 40/10)
#   PEER    peer command (default /usr/games/fairymax)
#   ENGINE  the engine binary to play (default build/vellora); it is never built here
#   AT_ONCE games played at the same time (default 2; 1 for a small machine)
# Needs the match tools in tools/match, set up by scripts/setup.sh --test
# (Node.js and the referee's one dependency), and the peer (Debian's package
# of that name).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
games=${1:-2}
tc=${2:-40/10}
peer=${3:-/usr/games/fairymax}
engine=${4:-$src/build/vellora}
at_once=${5:-2}
tools="$src/tools/match"
# Exit status 77 means a prerequisite is missing: the test runner skips.
[ -d "$tools/node_modules" ] || { echo "match tools are not set up: run scripts/setup.sh --test"; exit 77; }
command -v node >/dev/null || { echo "node is needed"; exit 77; }
peer_bin=${peer%% *}
[ -x "$peer_bin" ] || { echo "peer not installed: $peer_bin (apt-get install $(basename "$peer_bin"))"; exit 77; }
[ -x "$engine" ] || { echo "no engine at $engine: build it first"; exit 1; }
# The referee runs each engine in a folder of its own: paths from here are
# made absolute.
engine="$(cd "$(dirname "$engine")" && pwd)/$(basename "$engine")"
[[ $peer_bin = /* ]] || peer="$PWD/$peer"
[[ $at_once =~ ^[1-9][0-9]*$ ]] || { echo "AT_ONCE is a number above 0: $at_once"; exit 2; }

work="$(dirname "$engine")/match"
mkdir -p "$work"
out="$work/out-$(date +%Y%m%d-%H%M%S)-$$"
node "$tools/match.js" --e1 "$engine" --e2 "$peer" --games "$games" --tc "$tc" \
  --concurrency "$at_once" --out "$out" | tail -n 8
node -e '
  const s = require(process.argv[1]);
  const e = s.perEngine[0];
  const faults = ["illegal", "timeLoss", "crash", "falseClaim", "rejectedLegal", "outOfTurn", "rejectedCmd", "unrecognised"]
    .filter((k) => e[k] > 0).map((k) => k + " " + e[k]);
  if (faults.length) { console.log("faults of " + e.name + ": " + faults.join(", ")); process.exit(1); }
  console.log("no protocol faults by " + e.name + " in " + s.games + " games");
' "$out/summary.json"
