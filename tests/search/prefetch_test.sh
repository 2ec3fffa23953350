#!/usr/bin/env bash
# Every node kind of the built search fetches its children's table slots
# early: each of the node functions holds prefetch instructions. A compiler
# may drop a prefetch that sits in a function of its own without a word;
# the search then runs a tenth slower with the same node counts, which no
# other test sees. Exit status 77 (skip) without objdump or on a processor
# other than x86-64.
set -uo pipefail
engine=${1:?usage: prefetch_test.sh ENGINE}
command -v objdump >/dev/null || { echo "objdump is missing"; exit 77; }
objdump -f "$engine" | grep -q 'x86-64' || { echo "not an x86-64 binary"; exit 77; }
code=$(objdump -d --no-show-raw-insn -C "$engine") || exit 1
failed=0
for node in Table::RootSearch Table::AlphaBeta Table::NullMoveSearch Table::Quiescence; do
  body=$(awk -v f="<$node(" 'index($0, f) && /:$/ { inside = 1; next } inside && /^$/ { exit } inside' <<<"$code")
  if [ -z "$body" ]; then
    echo "FAIL $node: not found in $engine"
    failed=1
  elif ! grep -q prefetch <<<"$body"; then
    echo "FAIL $node: no prefetch instruction"
    failed=1
  fi
done
exit $failed
