#!/usr/bin/env bash
# Plays the engine with its three-man tables against a peer engine under the
# match tools' independent referee, from set-up endings: king and queen or
# rook against king (both colours), won king and pawn against king
# positions (both colours) and drawn ones. Each position is played twice,
# once with each engine on each side. The distance to mate comes from the
# tablebase oracle (Debian's three-man tables), through the oracle's tool.
#
# Fails when the engine makes a protocol fault; when, on the winning side,
# it does not mate within the oracle's number of moves; when, defending a
# won position, it is mated sooner than that; or when it loses a drawn
# position. Prints every game.
#
# usage: scripts/tb_match.sh [TC] [PEER] [ENGINE] [plain|compressed] [AT_ONCE]
#   TC      time control, as MOVES/SECONDS[+INC] or SECONDS+INC (default 40/10)
#   PEER    peer command (default /usr/games/fairymax)
#   ENGINE  the engine binary (default build/vellora); the oracle's tool and
#           the converted tables are taken from its build directory
#   compressed  the engine reads the tables compressed in its block format
#           (made by vellora_tb_compress of the same build directory)
#   AT_ONCE games played at the same time (default 2; 1 for a small machine)
# The oracle's tables are those of VELLORA_ORACLE_TABLES (default
# /usr/share/gaviotatb/gtb4).
# Needs the match tools (scripts/setup.sh --test), the peer and the oracle.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
tc=${1:-40/10}
peer=${2:-/usr/games/fairymax}
engine=${3:-$src/build/vellora}
form=${4:-plain}
at_once=${5:-2}
build="$(cd "$(dirname "$engine")" && pwd)"
tools="$src/tools/match"
oracle_tool="$build/vellora_tb_oracle"
oracle_tables=${VELLORA_ORACLE_TABLES:-/usr/share/gaviotatb/gtb4}
converted="$build/tb-oracle"
# Exit status 77 means a prerequisite is missing: the test runner skips.
[ -d "$tools/node_modules" ] || { echo "match tools are not set up: run scripts/setup.sh --test"; exit 77; }
command -v node >/dev/null || { echo "node is needed"; exit 77; }
peer_bin=${peer%% *}
[ -x "$peer_bin" ] || { echo "peer not installed: $peer_bin (apt-get install $(basename "$peer_bin"))"; exit 77; }
[ -x "$oracle_tool" ] && [ -f "$converted/kqk.nbw" ] && [ -d "$oracle_tables" ] ||
  { echo "no tablebase oracle in $build: install gaviotatb and libgaviotatb-dev, configure again and build the target vellora_oracle_files"; exit 77; }
[ -x "$engine" ] || { echo "no engine at $engine: build it first"; exit 1; }
# The referee runs each engine in a folder of its own: paths from here are
# made absolute.
engine="$(cd "$(dirname "$engine")" && pwd)/$(basename "$engine")"
[[ $peer_bin = /* ]] || peer="$PWD/$peer"
[ "$form" = plain ] || [ "$form" = compressed ] || { echo "the table form is plain or compressed: $form"; exit 2; }
[[ $at_once =~ ^[1-9][0-9]*$ ]] || { echo "AT_ONCE is a number above 0: $at_once"; exit 2; }

# What each position is: "mate" and "win" put the winning side to move,
# "draw" is drawn whoever plays.
positions=(
  "mate|8/8/3k4/8/8/8/8/Q3K3 w - -"
  "mate|8/8/8/4k3/8/8/8/4K2Q w - -"
  "mate|8/8/8/3K4/8/8/8/q5k1 b - -"
  "mate|8/8/8/8/2K5/8/8/4k2q b - -"
  "mate|8/8/8/3k4/8/8/8/K6R w - -"
  "mate|8/8/8/4k3/8/8/8/R2K4 w - -"
  "mate|r7/8/8/8/3K4/8/8/7k b - -"
  "mate|8/8/8/4K3/8/8/8/k6r b - -"
  "win|4k3/8/4K3/4P3/8/8/8/8 w - -"
  "win|4k3/8/8/4K3/4P3/8/8/8 w - -"
  "win|8/8/1k6/8/8/8/4P3/4K3 w - -"
  "win|8/8/8/8/k7/8/6P1/6K1 w - -"
  "win|8/8/8/8/2k5/8/4PK2/8 w - -"
  "win|2k5/8/1K6/1P6/8/8/8/8 w - -"
  "win|8/8/8/8/5p2/5k2/8/5K2 b - -"
  "win|1k6/1p6/8/6K1/8/8/8/8 b - -"
  "win|8/3p4/8/8/8/8/k7/2K5 b - -"
  "win|8/6p1/8/8/8/8/1K6/6k1 b - -"
  "win|8/8/8/4p3/8/4k3/8/4K3 b - -"
  "win|8/5p2/8/8/8/8/8/K1k5 b - -"
  "draw|8/8/8/3k4/8/3K4/3P4/8 w - -"
  "draw|8/8/8/8/8/4k3/4P3/4K3 b - -"
  "draw|8/4pk2/8/4K3/8/8/8/8 b - -"
  "draw|8/8/8/3k4/3p4/8/3K4/8 w - -"
  "draw|8/8/8/8/7p/6k1/8/7K b - -"
)

work="$build/tb-match/run-$(date +%Y%m%d-%H%M%S)-$$"
mkdir -p "$work/wd"
# The engine's working directory: the ten tables and settings naming it.
if [ "$form" = compressed ]; then
  [ -x "$build/vellora_tb_compress" ] || { echo "no compressor in $build: build the target vellora_tb_compress"; exit 1; }
  for table in "$converted"/*.nbw "$converted"/*.nbb; do
    "$build/vellora_tb_compress" "$table" "$work/wd/$(basename "$table").emd"
  done
else
  cp "$converted"/*.nbw "$converted"/*.nbb "$work/wd/"
fi
printf 'TbPath: .\n' > "$work/wd/vellora.ini"

# The oracle's verdict for each position, which must be what it is meant to be.
: > "$work/positions.epd"
: > "$work/positions.txt"
for entry in "${positions[@]}"; do
  kind=${entry%%|*}
  fen=${entry#*|}
  verdict=$("$oracle_tool" probe "$oracle_tables" "$fen")
  case "$kind:$verdict" in
    mate:win\ * | win:win\ * | draw:draw) ;;
    *) echo "the oracle gives '$verdict' for the $kind position $fen"; exit 1 ;;
  esac
  moves=${verdict#win }
  [ "$kind" = draw ] && moves=0
  echo "$fen id \"$kind $moves\";" >> "$work/positions.epd"
  echo "$kind|$moves|$fen" >> "$work/positions.txt"
done

games=$((2 * ${#positions[@]}))
node "$tools/match.js" --e1 "$engine" --e2 "$peer" --n1 engine --n2 peer --games "$games" --tc "$tc" \
  --openings "$work/positions.epd" --wd1 "$work/wd" --concurrency "$at_once" --out "$work/out" | tail -n 4

# Game g plays position (g - 1) / 2, the engine White in the first of each pair.
node -e '
  const fs = require("fs");
  const [positionsFile, summaryFile] = process.argv.slice(1);
  const positions = fs.readFileSync(positionsFile, "utf8").trim().split("\n").map((l) => {
    const [kind, moves, fen] = l.split("|");
    return { kind, moves: +moves, fen, winner: fen.split(" ")[1] };
  });
  const s = JSON.parse(fs.readFileSync(summaryFile, "utf8"));
  const bad = [];
  const e = s.perEngine[0];
  const faults = ["illegal", "timeLoss", "crash", "falseClaim", "rejectedLegal", "outOfTurn", "rejectedCmd", "unrecognised"]
    .filter((k) => e[k] > 0).map((k) => k + " " + e[k]);
  if (faults.length) bad.push("protocol faults of the engine: " + faults.join(", "));
  if (s.results.length !== positions.length * 2) bad.push(`${s.results.length} games played of ${positions.length * 2}`);
  for (const r of s.results) {
    const p = positions[Math.floor((r.game - 1) / 2)];
    const engineColour = r.white === "engine" ? "w" : "b";
    const mated = / mates$/.test(r.reason);
    const winnerColour = r.result === "1-0" ? "w" : r.result === "0-1" ? "b" : null;
    // Plies from a position with the winning side to move: it mates on its
    // (plies + 1) / 2-th move.
    const winnerMoves = Math.floor((r.plies + 1) / 2);
    let verdict = "ok";
    let role;
    if (p.kind === "draw") {
      role = "drawn position";
      if (winnerColour === null) verdict = "held";
      else if (winnerColour === engineColour) verdict = "won by the engine (peer blundered)";
      else verdict = "FAIL: lost";
    } else if (engineColour === p.winner) {
      role = `winning side, oracle mates in ${p.moves}`;
      if (!(mated && winnerColour === p.winner)) verdict = "FAIL: no mate";
      else if (winnerMoves > p.moves) verdict = `FAIL: mated in ${winnerMoves} moves`;
      else verdict = `mated in ${winnerMoves}`;
    } else {
      role = `defending side, oracle mates in ${p.moves}`;
      if (winnerColour === engineColour) verdict = "won by the defence (peer blundered)";
      else if (mated && winnerMoves < p.moves) verdict = `FAIL: engine mated after ${winnerMoves} moves`;
      else if (mated) verdict = `engine mated after ${winnerMoves} moves`;
      else if (winnerColour !== null) verdict = "FAIL: lost without mate";
      else verdict = "held";
    }
    console.log(`game ${String(r.game).padStart(2)} ${p.kind.padEnd(4)} ${p.fen.padEnd(28)} engine ${engineColour === "w" ? "White" : "Black"}  ${r.result.padEnd(7)} ${String(r.plies).padStart(3)} plies {${r.reason}}  ${role}: ${verdict}`);
    if (verdict.startsWith("FAIL")) bad.push(`game ${r.game}: ${verdict}`);
  }
  if (bad.length) { console.log(bad.join("\n")); process.exit(1); }
  console.log(`all ${s.results.length} games as the oracle says`);
' "$work/positions.txt" "$work/out/summary.json"
