#!/usr/bin/env bash
# Wall-clock time of two engine binaries on the same fixed-depth searches:
# the start, two middle games (one of them after an early queen trade) and
# a rook endgame. Each search runs in a fresh process pinned to one core and
# is driven through the protocol, so any build of the engine can be
# measured. Within each pair the two binaries run one after the other, the
# one to go first alternating from pair to pair. Fails when the two disagree
# on a node count or a move, or when a binary disagrees with itself.
#
# Besides the wall clock it shows the ratio of the processor time of the
# search thread over the same span (Linux's /proc), which time spent waiting
# for the core disturbs less; cache and memory contention show in both.
usage() {
  cat >&2 <<'EOF'
usage: bench/pair.sh OLD NEW [PAIRS]
  OLD, NEW  engine binaries, or build directories holding `vellora`
  PAIRS     pairs per position (default 5)
environment: CORE, the core to pin every run to (default 7);
  POSITIONS, a comma-separated subset of start, ruy-lopez, queen-trade, rook-end
EOF
  exit 2
}
set -u
[ $# -ge 2 ] || usage
binary() { if [ -d "$1" ]; then realpath "$1/vellora"; else realpath "$1"; fi; }
old=$(binary "$1") new=$(binary "$2") pairs=${3:-5} core=${CORE:-7}
for b in "$old" "$new"; do [ -x "$b" ] || { echo "pair.sh: no engine binary at $b" >&2; exit 2; }; done
[[ $pairs =~ ^[1-9][0-9]*$ ]] || usage

# name | depth | the words that set the position up after "new" and "force"
POSITION_TABLE=(
  "start|10|"
  "ruy-lopez|10|e2e4 e7e5 g1f3 b8c6 f1b5 g8f6"
  "queen-trade|11|d2d4 d7d5 c2c4 d5c4 e2e3 e7e5 d1a4 d8d7 a4d7 c8d7"
  "rook-end|11|edit # Ka5 Pb5 Rb4 Pe2 Pg2 c Pc7 Pd6 Rh5 Pf4 Kh4 ."
)
# Longest wait for a line of the engine, in seconds.
READ_LIMIT=600

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No log file written during the search; unknown words answered, which the
# sync before "go" relies on.
printf 'hash: 16\ncheck: on\nlog: off\n' >"$work/vellora.ini"

# The search thread's time on a processor so far, in nanoseconds.
cpu_ns() { local ns; read -r ns _ 2>/dev/null <"/proc/$1/task/$1/schedstat" && echo "$ns" || echo 0; }

# One search: prints "seconds cpu-seconds nodes move". The clock runs from
# "go" to the reply, once the start-up and the set-up have been answered.
search() {  # binary depth set-up
  local line="" last="" t0 t1 c0 c1 depth nodes to from pid
  coproc ENGINE { cd "$work" && exec taskset -c "$core" "$1" 2>&1; }
  # Kept: the coprocess's variables go when it ends.
  to=${ENGINE[1]} from=${ENGINE[0]} pid=$ENGINE_PID
  # The set-up is a list of words, split on purpose.
  # shellcheck disable=SC2086
  printf '%s\n' post new force $3 "sd $2" "st 100000" pairsync >&"$to"
  while IFS= read -r -t "$READ_LIMIT" line <&"$from"; do
    [[ $line == *"pairsync"* ]] && break
  done
  c0=$(cpu_ns "$pid")
  t0=$EPOCHREALTIME
  printf 'go\n' >&"$to"
  while IFS= read -r -t "$READ_LIMIT" line <&"$from"; do
    [[ $line == "move "* ]] && break
    [[ $line =~ ^[0-9]+\ +-?[0-9]+\ +[0-9]+\ +[0-9]+ ]] && last=$line
  done
  t1=$EPOCHREALTIME
  c1=$(cpu_ns "$pid")
  read -r depth _ _ nodes _ <<<"$last"
  if [ "${depth:-}" != "$2" ] || [[ $line != "move "* ]]; then
    echo "pair.sh: $1 did not finish depth $2 (last thinking line '$last', then '$line')" >&2
    kill "$pid" 2>/dev/null
    exit 1
  fi
  printf 'quit\n' >&"$to"
  wait "$pid" 2>/dev/null
  awk -v a="$t0" -v b="$t1" -v c="$c0" -v d="$c1" -v n="$nodes" -v m="${line#move }" \
    'BEGIN { printf "%.4f %.4f %s %s\n", b - a, (d - c) / 1e9, n, m }'
}

median() { grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { grep . | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.3f-%.3f", lo, hi }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.4f\n", b / a }'; }

printf 'old %s\nnew %s\n%s pairs per position on core %s: medians, and the range of the pairs'"'"' ratios\n\n' \
  "$old" "$new" "$pairs" "$core"
printf '%-12s %5s %10s | %7s %7s %7s %11s | %7s %11s\n' position depth nodes "old s" "new s" new/old range \
  "cpu n/o" range
for entry in "${POSITION_TABLE[@]}"; do
  IFS='|' read -r name depth setup <<<"$entry"
  [ -n "${POSITIONS:-}" ] && [[ ",$POSITIONS," != *",$name,"* ]] && continue
  olds="" news="" ratios="" cpu_ratios="" want=""
  for ((i = 1; i <= pairs; ++i)); do
    if ((i % 2)); then
      o=$(search "$old" "$depth" "$setup") || exit 1
      n=$(search "$new" "$depth" "$setup") || exit 1
    else
      n=$(search "$new" "$depth" "$setup") || exit 1
      o=$(search "$old" "$depth" "$setup") || exit 1
    fi
    read -r ot oc on om <<<"$o"
    read -r nt nc nn nm <<<"$n"
    [ -z "$want" ] && want="$on $om"
    if [ "$on $om" != "$want" ] || [ "$nn $nm" != "$want" ]; then
      echo "pair.sh: $name depth $depth: nodes and moves differ: old $on $om, new $nn $nm, first seen $want" >&2
      exit 1
    fi
    olds+="$ot"$'\n' news+="$nt"$'\n'
    ratios+="$(ratio "$ot" "$nt")"$'\n' cpu_ratios+="$(ratio "$oc" "$nc")"$'\n'
  done
  cpu="n/a" cpu_range=""
  if grep -q . <<<"$cpu_ratios"; then
    cpu=$(printf '%.3f' "$(median <<<"$cpu_ratios")") cpu_range=$(range <<<"$cpu_ratios")
  fi
  printf '%-12s %5s %10s | %7.3f %7.3f %7.3f %11s | %7s %11s\n' "$name" "$depth" "${want% *}" \
    "$(median <<<"$olds")" "$(median <<<"$news")" "$(median <<<"$ratios")" "$(range <<<"$ratios")" \
    "$cpu" "$cpu_range"
done
