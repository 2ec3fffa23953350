#!/usr/bin/env bash
# Side-by-side speed against Debian's peers on this machine: perft against
# sjeng (Kiwipete to depth 5, the rook endgame to depth 7) and search nodes
# per second at 10 seconds from the start position against hoichess. Each
# figure is the median of ROUNDS runs (default 3), the engines taking turns
# within each round, since this machine's speed swings within minutes.
#
# usage: bench/compare.sh [ROUNDS] [OTHER_BUILD]
#   OTHER_BUILD  a second build directory of this engine (an earlier
#                version, say) measured in the same rounds
# Needs: apt-get install sjeng hoichess.
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
rounds=${1:-3}
builds=("$here/build")
[ -n "${2:-}" ] && builds+=("$(cd "$2" && pwd)")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

K='r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1'
R='8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1'

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

sjeng_perft() {  # fen depth -> leaves per second
  local out nodes secs
  out=$(printf "xboard\nnew\nforce\nsetboard %s\nperft %s\nquit\n" "$1" "$2" | /usr/games/sjeng)
  nodes=$(echo "$out" | sed -n "s/.*Raw nodes for depth $2: \([0-9]*\).*/\1/p")
  secs=$(echo "$out" | sed -n 's/.*Time : \([0-9.]*\).*/\1/p')
  awk -v n="$nodes" -v s="$secs" 'BEGIN { printf "%.0f\n", n / s }'
}

vellora_perft() {  # build name -> leaves per second of that bench line
  "$1/vellora_bench" perft | awk -v name="$2" '$0 ~ "perft  " name { print $(NF - 2) * 1e6 }'
}

vellora_search() {  # build -> nodes per second of the last thinking line at 10 s
  (printf "post\nnew\nst 10\ngo\n"; sleep 11; printf "quit\n") | "$1/vellora" |
    awk 'NF >= 5 && $1 ~ /^[0-9]+$/ { l = $0 } END { split(l, f, " "); printf "%.0f\n", f[4] / (f[3] / 100) }'
}

hoichess_search() {
  (printf "xboard\nprotover 2\nbook off\nnew\neasy\npost\nst 10\ngo\n"; sleep 11; printf "quit\n") |
    /usr/games/hoichess -x 2>/dev/null |
    awk 'NF >= 5 && $1 ~ /^[0-9]+$/ && $3 ~ /^[0-9]+$/ { l = $0 } END { split(l, f, " "); printf "%.0f\n", f[4] / (f[3] / 100) }'
}

declare -A samples
add() { samples[$1]+="$2"$'\n'; }

for ((r = 1; r <= rounds; ++r)); do
  echo "== round $r of $rounds" >&2
  for b in "${builds[@]}"; do
    add "perft kiwipete $b" "$(vellora_perft "$b" kiwipete)"
    add "perft rook end $b" "$(vellora_perft "$b" "rook end")"
  done
  [ -x /usr/games/sjeng ] && add "perft kiwipete sjeng" "$(sjeng_perft "$K" 5)"
  [ -x /usr/games/sjeng ] && add "perft rook end sjeng" "$(sjeng_perft "$R" 7)"
  for b in "${builds[@]}"; do add "search $b" "$(vellora_search "$b")"; done
  [ -x /usr/games/hoichess ] && add "search hoichess" "$(hoichess_search)"
done

med() { printf "%s" "${samples[$1]:-}" | grep . | median; }
report() {  # label key reference-key
  local v ref
  v=$(med "$2")
  [ -z "$v" ] && return
  ref=$(med "$3")
  if [ -n "$ref" ] && [ "$2" != "$3" ]; then
    awk -v l="$1" -v v="$v" -v r="$ref" 'BEGIN { printf "%-44s %8.2f M/s   %.2f x the peer\n", l, v / 1e6, v / r }'
  else
    awk -v l="$1" -v v="$v" 'BEGIN { printf "%-44s %8.2f M/s\n", l, v / 1e6 }'
  fi
}

echo "medians of $rounds rounds"
for what in "perft kiwipete:perft kiwipete sjeng:Kiwipete depth 5" "perft rook end:perft rook end sjeng:rook endgame depth 7"; do
  IFS=: read -r key peer label <<<"$what"
  for b in "${builds[@]}"; do report "perft $label, $(basename "$(dirname "$b")")/$(basename "$b")" "$key $b" "$peer"; done
  report "perft $label, sjeng" "$peer" "$peer"
done
for b in "${builds[@]}"; do report "search 10 s, $(basename "$(dirname "$b")")/$(basename "$b")" "search $b" "search hoichess"; done
report "search 10 s, hoichess" "search hoichess" "search hoichess"
