#!/usr/bin/env bash
# The xboard match script as a user calls it from the checkout: relative
# paths, a mistyped opening file, an engine that cannot be started, each
# kind of time control, and an xboard that never ends. A stand-in for
# xboard records what it was asked to do; nothing is played. Then, given
# an engine (the first argument) and with the real xboard installed, one
# short game under it must leave the user's xboard settings as they were.
# Exit status 77 (skip) when xvfb-run, xauth or node is missing, after the
# cases that need none of them.
set -uo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
script="$src/tools/match/xboard-match.sh"
engine=${1:-}
case $engine in "" | /*) ;; *) engine=$PWD/$engine ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {  # what, expected, actual
  [ "$2" = "$3" ] && return
  printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  failed=1
}

# The user's checkout: an engine and an opening file under relative paths.
cd "$work"
mkdir -p user/bin user/books wd
printf '#!/bin/sh\nexec cat >/dev/null\n' > user/bin/engine
chmod +x user/bin/engine
cp user/bin/engine user/bin/unmarked
chmod -x user/bin/unmarked
printf '[Event "x"]\n[Result "*"]\n\n1. e4 e5 *\n' > user/books/lines.pgn
cd user

# Each run is bounded, so that a script that waits for ever fails the case.
run() { timeout 60 "$script" "$@" > "$work/stdout" 2> "$work/stderr"; echo $?; }

# Argument faults: one line on standard error, status 2, nothing started.
while IFS='|' read -r name openings e1 moves secs message; do
  status=$(OPENINGS=$openings XBOARD=/nonexistent run "$e1" bin/engine 2 "$moves" "$secs")
  check "$name: status" 2 "$status"
  check "$name: message" "xboard-match.sh: $message" "$(cat "$work/stderr")"
  check "$name: output" "" "$(cat "$work/stdout")"
done <<CASES
mistyped opening file|books/lines.ppn|bin/engine|40|10|no opening file $work/user/books/lines.ppn
mistyped engine|books/lines.pgn|bin/engnie|40|10|engine 1 cannot be started: 'bin/engnie' is no executable file
engine that is a folder|books/lines.pgn|bin|40|10|engine 1 cannot be started: 'bin' is no executable file
engine not marked executable|books/lines.pgn|bin/unmarked|40|10|engine 1 cannot be started: 'bin/unmarked' is no executable file
engine not on the search path|books/lines.pgn|no-such-engine-here --flag|40|10|engine 1 cannot be started: 'no-such-engine-here' is no executable file
fraction of a session|books/lines.pgn|bin/engine|40|10.5|MOVES is a number or st, SECONDS whole seconds above 0: 40 10.5
increment in sessions|books/lines.pgn|bin/engine|40|10+1|MOVES is a number or st, SECONDS whole seconds above 0: 40 10+1
no time per move|books/lines.pgn|bin/engine|st|0|a time per move is whole seconds above 0: 0
bad whole game|books/lines.pgn|bin/engine|0|+0.2|a whole game is BASE or BASE+INC seconds (10+0.2): +0.2
CASES

for tool in xvfb-run xauth node; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: the cases with a stand-in xboard skip"; exit $((failed ? 1 : 77)); }
done

# The stand-in: "play" writes the games and the clock lines xboard would
# ("short": one game fewer, as when an engine dies); "fail" reports an
# engine that did not start and waits, as xboard does; "stall" waits
# without a word.
cat > "$work/xboard" <<'FAKE'
#!/usr/bin/env bash
printf '%s\n' "$@" > "$FAKE_DIR/args"
value() { local want=$1; shift; while [ $# -gt 1 ]; do [ "$1" = "$want" ] && { echo "$2"; return; }; shift; done; }
case $FAKE_MODE in
  play | short)
    printf '10 >first : time 3000\n11 >second: time 2990\n20 >first : time 1234\n' > "$(value -nameOfDebugFile "$@")"
    games=$(value -mg "$@")
    [ "$FAKE_MODE" = play ] || { games=$((games - 1)); echo "xboard: Error writing to first chess program: Broken pipe"; }
    for _ in $(seq "$games"); do
      printf '[Event "x"]\n[White "A"]\n[Black "B"]\n[Result "1-0"]\n\n1. e4 e5 1-0\n\n' >> "$(value -sgf "$@")"
    done ;;
  flag | broken)
    # "flag": the first game ends on time before its first move, so only
    # the results sent to the engines tell of it; each later one has a
    # move and a record. "broken": a result sent with no game begun.
    debug=$(value -nameOfDebugFile "$@")
    if [ "$FAKE_MODE" = broken ]; then
      printf '10 >first : new\n11 >first : result 1-0 {Error writing to first chess program}\n' > "$debug"
      echo "xboard: Error writing to first chess program: Broken pipe"
      exit 0
    fi
    printf '10 >first : go\n1010 >first : result 0-1 {Black wins on time}\n1010 >second: result 0-1 {Black wins on time}\n' > "$debug"
    for _ in $(seq 2 "$(value -mg "$@")"); do
      printf '1020 >second: go\n1030 <second: move e2e4\n2030 >first : result 1-0 {White wins on time}\n' >> "$debug"
      printf '2030 >second: result 1-0 {White wins on time}\n' >> "$debug"
      printf '[Event "x"]\n[White "B"]\n[Black "A"]\n[Result "1-0"]\n\n1. e4 {White wins on time} 1-0\n\n' >> "$(value -sgf "$@")"
    done
    echo "xboard: Match A vs. B: final score 0-$(value -mg "$@")-0" ;;
  fail)
    echo "xboard: Failed to start first chess program bin/engine on localhost: bin/engine: no file"
    echo $$ > "$FAKE_DIR/pid"; exec sleep 600 ;;
  stall) echo $$ > "$FAKE_DIR/pid"; exec sleep 600 ;;
esac
FAKE
chmod +x "$work/xboard"
export FAKE_DIR=$work XBOARD=$work/xboard

# The engine's log as add_info_in_log: on writes it, copied in through WD1.
printf '%s\n' ">>>>>>> Time for analyze: time_begin = 5000" ">>>>>>> Time for analyze: Time=30000" \
  ">>>>>>> Time for analyze: 500" ">>>>>>> Time for analyze: not DWORD0" ">>>>>>> Used time: 480" \
  ">>>>>>> Time for analyze: 1000" ">>>>>>> Used time: 1007" > "$work/wd/vellora.log"

# What xboard is asked to do, for each kind of control: paths absolute.
while IFS='|' read -r name moves secs control; do
  status=$(FAKE_MODE=play OPENINGS=books/lines.pgn WD1=../wd run bin/engine bin/engine 2 "$moves" "$secs" out)
  check "$name: status" 0 "$status"
  args=" $(tr '\n' ' ' < "$work/args")"
  for want in "-fcp $work/user/bin/engine -fd $work/user/out/e1" "-scp $work/user/bin/engine -sd $work/user/out/e2" \
              "-mg 2 $control -lgf $work/user/books/lines.pgn -lgi -2" \
              "-saveSettingsOnExit false -saveSettingsFile $work/user/out/xboard.settings"; do
    case $args in *" $want "*) ;; *) check "$name: xboard's arguments hold '$want'" "$want" "$args" ;; esac
  done
  for want in "engine 1: lowest clock sent 12.34 s (moves: 2)" "engine 2: lowest clock sent 29.90 s (moves: 1)" \
              "engine 1: largest overrun of its allotment 7 ms (1007 ms used of 1000; searched moves: 2)"; do
    grep -q -F -x -- "$want" "$work/stdout" || check "$name: printed" "$want" "$(cat "$work/stdout")"
  done
  rm -rf out
done <<CASES
sessions|40|10|-tc 0:10 -mps 40 -inc -1
whole game|0|90|-tc 1:30 -inc 0
whole game with increment|0|10+0.2|-tc 0:10 -inc 0.2
time per move|st|3|-st 0:03
CASES

# A match that ends early says so.
status=$(FAKE_MODE=short OPENINGS=books/lines.pgn run bin/engine bin/engine 3 40 10 out)
check "short match: status" 1 "$status"
check "short match: message" "xboard-match.sh: 2 of 3 games played: xboard: Error writing to first chess program: Broken pipe" \
  "$(cat "$work/stderr")"
rm -rf out

# A game lost on time before any move counts as played, with the result
# xboard gave, though games.pgn holds no record of it; a result sent with
# no game begun does not.
while IFS='|' read -r name mode games status message printed; do
  status_now=$(FAKE_MODE=$mode OPENINGS=books/lines.pgn run bin/engine bin/engine "$games" 40 10 out)
  check "$name: status" "$status" "$status_now"
  check "$name: message" "$message" "$(cat "$work/stderr")"
  IFS=';' read -r -a lines <<<"$printed"
  for want in "${lines[@]}"; do
    grep -q -F -x -- "$want" "$work/stdout" || check "$name: printed" "$want" "$(cat "$work/stdout")"
  done
  rm -rf out
done <<CASES
lost on time, no games.pgn|flag|1|0||game 1: 0-1 {Black wins on time};endings without a record: 1x Black wins on time
lost on time, then a recorded game|flag|2|0||game 1: 0-1 {Black wins on time};endings: 1x White wins on time
no game begun|broken|1|1|xboard-match.sh: no game was played: xboard: Error writing to first chess program: Broken pipe|
CASES

# A match that cannot go on ends with a message, and xboard with it.
while IFS='|' read -r mode message; do
  start=$(date +%s)
  status=$(FAKE_MODE=$mode STALL=3 OPENINGS=books/lines.pgn run bin/engine bin/engine 2 40 10 out)
  check "$mode: status" 1 "$status"
  check "$mode: message" "xboard-match.sh: match given up: $message (see $work/user/out/xboard.debug)" "$(cat "$work/stderr")"
  [ $(($(date +%s) - start)) -le 20 ] || check "$mode: ends within 20 s" "<= 20" "$(($(date +%s) - start))"
  pid=$(cat "$work/pid" 2>/dev/null) || { check "$mode: xboard started" "started" "not started"; continue; }
  for _ in 1 2 3 4 5; do kill -0 "$pid" 2>/dev/null || break; sleep 1; done
  kill -0 "$pid" 2>/dev/null && { check "$mode: xboard ended" "ended" "still running"; kill "$pid"; }
  rm -rf out "$work/pid"
done <<CASES
fail|xboard: Failed to start first chess program bin/engine on localhost: bin/engine: no file
stall|no protocol traffic for 3 s
CASES

# The real xboard saves its settings on exit to the file in the home that
# the password database names, HOME or not. A sandbox holding settings of
# known content is mounted over that home in a private mount namespace, so
# that the user's own files are out of reach; after a game the sandbox
# must hold that file byte for byte and nothing else.
real_xboard=/usr/games/xboard
namespace=""
for ns in "--mount" "--user --map-root-user --mount"; do
  unshare $ns true 2>/dev/null && { namespace=$ns; break; }
done
if [ -z "$engine" ] || [ ! -x "$engine" ] || [ ! -x "$real_xboard" ] || [ -z "$namespace" ]; then
  echo "the check with the real xboard skips: it needs an engine argument, $real_xboard and a private mount namespace"
else
  home=$work/home
  mkdir "$home"
  printf '%s\n' "; the user's own settings" '-size 33' '-saveSettingsOnExit true' '-saveGameFile "games/mine.pgn"' > "$home/.xboardrc"
  cp "$home/.xboardrc" "$work/xboardrc"
  # The match runs only once the sandbox is in place (status 125 otherwise).
  status=$(OPENINGS=books/lines.pgn XBOARD=$real_xboard timeout 120 unshare $namespace sh -c '
      home=$(getent passwd "$(id -u)" | cut -d: -f6)
      [ -d "$home" ] && mount --bind "$1" "$home" || exit 125
      shift; HOME=$home exec "$@"' sh "$home" "$script" "$engine" "$engine" 1 0 1 out \
    > "$work/stdout" 2> "$work/stderr"; echo $?)
  if [ "$status" = 125 ]; then
    echo "the check with the real xboard skips: the sandbox could not be mounted over the home"
  else
    check "real xboard: status (stderr: $(cat "$work/stderr"))" 0 "$status"
    cmp -s "$work/xboardrc" "$home/.xboardrc" || {
      echo "FAIL real xboard: the user's settings file changed"
      diff "$work/xboardrc" "$home/.xboardrc" | head -12
      failed=1
    }
    check "real xboard: the files in the home" "$home/.xboardrc" "$(find "$home" -mindepth 1 | sort)"
  fi
  rm -rf out
fi

[ "$failed" = 0 ] && echo "all cases passed"
exit "$failed"
