#!/usr/bin/env bash
# Stands between a chess interface and an engine and records both ways of
# the conversation, line by line, with the time of each line to the
# millisecond, so that what an interface sends and what the engine answers
# can be read afterwards, blanks at line ends included.
# usage: tee-engine.sh [--log FILE] [--dir DIR] ENGINE [ARGS...]
#   --log FILE  the record (default: TEE_LOG, else engine-io.log in DIR);
#               appended to, so one file can hold several starts
#   --dir DIR   the engine's working folder (default: TEE_DIR, else the
#               current folder); made when missing
# Record lines: "HH:MM:SS.mmm > |text|" for a line the interface sent,
# "< |text|" for a line the engine printed, "! |text|" for the engine's
# standard error, "# ..." for the wrapper's own notes (start, a signal
# passed on to the engine, the engine's end and exit status).
# The bars show where each line ends. An interface that takes one path and
# no arguments gets a two-line script that runs this one with its options.
set -uo pipefail
me=tee-engine.sh
fail() { echo "$me: $*" >&2; exit 2; }
log=${TEE_LOG:-} dir=${TEE_DIR:-.}
while [ $# -gt 0 ]; do
  case $1 in
    --log) [ $# -ge 2 ] || fail "--log needs a file"; log=$2; shift 2 ;;
    --dir) [ $# -ge 2 ] || fail "--dir needs a folder"; dir=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || fail "usage: tee-engine.sh [--log FILE] [--dir DIR] ENGINE [ARGS...]"
mkdir -p "$dir" || fail "cannot make the folder $dir"
dir=$(cd "$dir" && pwd)
log=${log:-$dir/engine-io.log}
case $log in /*) ;; *) log=$PWD/$log ;; esac
case $1 in */*) program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") ;; *) program=$1 ;; esac
shift

stamp() { # the time of day to the millisecond, without a child process
  local now=$EPOCHREALTIME
  printf -v stamped '%(%H:%M:%S)T.%s' "${now%.*}" "${now#*.}"
  stamped=${stamped:0:12}
}
note() { stamp; printf '%s %s |%s|\n' "$stamped" "$1" "$2" >> "$log"; }
remark() { stamp; printf '%s # %s\n' "$stamped" "$*" >> "$log"; }

# Copies one stream line by line to standard output and records each line; a last line
# without its line end is passed on without one.
relay() {
  local mark=$1 line
  while IFS= read -r line; do
    note "$mark" "$line"
    printf '%s\n' "$line"
  done
  if [ -n "$line" ]; then
    note "$mark" "$line"
    printf '%s' "$line"
  fi
}

fifos=$(mktemp -d) || fail "cannot make a temporary folder"
mkfifo "$fifos/in" "$fifos/out" "$fifos/err" || fail "cannot make the pipes"
remark "start $program ${*:+$* }in $dir (pid $$)"
(cd "$dir" && exec "$program" "$@") < "$fifos/in" > "$fifos/out" 2> "$fifos/err" &
engine=$!
relay '<' < "$fifos/out" &
reader=$!
relay '!' < "$fifos/err" >&2 &
errors=$!
# A job in the background reads nothing unless told where: the interface's
# input is handed over by name.
exec 3<&0
relay '>' <&3 > "$fifos/in" &
writer=$!
exec 3<&-
# Signals sent to the wrapper are the engine's: they are passed on, noted,
# and the wrapper waits for the engine's end.
# shellcheck disable=SC2317  # run by the traps below
forward() { remark "signal $1 passed on"; kill -s "$1" "$engine" 2> /dev/null; }
trap 'forward INT' INT
trap 'forward TERM' TERM
trap 'forward HUP' HUP
# The engine's end is the wrapper's: an interface that keeps its end of the
# pipe open after "quit" still sees the wrapper go.
while kill -0 "$engine" 2> /dev/null; do wait "$engine"; done
wait "$engine"; status=$?
kill "$writer" 2> /dev/null
wait "$reader" "$errors"
remark "engine ended, status $status"
rm -rf "$fifos"
exit "$status"
