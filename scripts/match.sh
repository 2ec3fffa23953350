#!/usr/bin/env bash
# Plays a short match against a peer engine under an independent referee and
# fails when the engine made a protocol fault (illegal move, time loss,
# crash, false claim, rejected legal move, move out of turn, rejected
# command or unrecognised output).
#
# usage: scripts/match.sh [GAMES] [TC] [PEER]
#   GAMES  number of games (default 2)
#   TC     time control, as MOVES/SECONDS[+INC] or SECONDS+INC (default 40/10)
#   PEER   peer command (default /usr/games/fairymax)
# Needs the match tools in ../shared/tools/match next to the project, Node.js,
# npm and the peer (Debian's package of that name).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
games=${1:-2}
tc=${2:-40/10}
peer=${3:-/usr/games/fairymax}
tools="$src/../shared/tools/match"
# Exit status 77 means a prerequisite is missing: the test runner skips.
[ -d "$tools" ] || { echo "match tools not found at $tools"; exit 77; }
command -v node >/dev/null || { echo "node is needed"; exit 77; }
peer_bin=${peer%% *}
[ -x "$peer_bin" ] || { echo "peer not installed: $peer_bin (apt-get install $(basename "$peer_bin"))"; exit 77; }
[ -x "$src/build/vellora" ] || { "$src/scripts/setup.sh" && cmake -S "$src" -B "$src/build" -G Ninja >/dev/null && cmake --build "$src/build" --target vellora >/dev/null; }

work="$src/build/match"
mkdir -p "$work"
cp -r "$tools"/. "$work/tools"
chmod -R u+w "$work/tools"
(cd "$work/tools" && { [ -d node_modules ] || npm install --silent --no-audit --no-fund >/dev/null; })
out="$work/out-$(date +%Y%m%d-%H%M%S)"
node "$work/tools/match.js" --e1 "$src/build/vellora" --e2 "$peer" --games "$games" --tc "$tc" \
  --concurrency 2 --out "$out" | tail -n 8
node -e '
  const s = require(process.argv[1]);
  const e = s.perEngine[0];
  const faults = ["illegal", "timeLoss", "crash", "falseClaim", "rejectedLegal", "outOfTurn", "rejectedCmd", "unrecognised"]
    .filter((k) => e[k] > 0).map((k) => k + " " + e[k]);
  if (faults.length) { console.log("faults of " + e.name + ": " + faults.join(", ")); process.exit(1); }
  console.log("no protocol faults by " + e.name + " in " + s.games + " games");
' "$out/summary.json"
