#!/usr/bin/env bash
# Side-by-side speed against Debian's peers, in one run on this machine:
# perft (sjeng) and search nodes per second at 10 seconds from the start
# position (hoichess). Needs: apt-get install sjeng hoichess.
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
engine="$here/build/vellora"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
K='r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1'

echo "== perft 5, Kiwipete"
"$here/build/vellora_bench" --quick >/dev/null  # warm up
"$here/build/vellora_bench" | grep 'perft  kiwipete'
if [ -x /usr/games/sjeng ]; then
  out=$(printf "xboard\nnew\nforce\nsetboard $K\nperft 5\nquit\n" | /usr/games/sjeng)
  nodes=$(echo "$out" | sed -n 's/.*Raw nodes for depth 5: \([0-9]*\).*/\1/p')
  secs=$(echo "$out" | sed -n 's/.*Time : \([0-9.]*\).*/\1/p')
  awk -v n="$nodes" -v s="$secs" 'BEGIN { printf "sjeng perft 5 Kiwipete: %d leaves in %.2f s = %.2f M leaves/s\n", n, s, n / s / 1e6 }'
fi

echo "== search, 10 s from the start position"
# Last thinking line: depth score centiseconds nodes pv...
last=$( (printf "new\nst 10\ngo\n"; sleep 11; printf "quit\n") | "$engine" | awk 'NF >= 5 && $1 ~ /^[0-9]+$/ { l = $0 } END { print l }')
echo "$last" | awk '{ printf "vellora: depth %d, %d nodes in %.2f s = %.2f M nodes/s\n", $1, $4, $3 / 100, $4 / ($3 / 100) / 1e6 }'
if [ -x /usr/games/hoichess ]; then
  last=$( (printf "xboard\nprotover 2\nbook off\nnew\neasy\npost\nst 10\ngo\n"; sleep 11; printf "quit\n") | /usr/games/hoichess -x 2>/dev/null |
    awk 'NF >= 5 && $1 ~ /^[0-9]+$/ && $3 ~ /^[0-9]+$/ { l = $0 } END { print l }')
  echo "$last" | awk '{ printf "hoichess: depth %d, %d nodes in %.2f s = %.2f M nodes/s\n", $1, $4, $3 / 100, $4 / ($3 / 100) / 1e6 }'
fi
