#!/usr/bin/env bash
# Every node kind of the built search fetches its children's table slots
# early: the first move's before the move loop and each following move's
# inside it, each time the transposition slot and then the pawn slot. A
# compiler may drop a prefetch that sits in a function of its own without a
# word; the search then runs a tenth slower with the same node counts, which
# no other test sees.
#
# Each prefetch instruction of a node function is told apart by the table
# its address comes from: the register it is based on was loaded from the
# global `hash_table` (T) or from `pawn_hash_table` or `pawn_square_sums`
# (P), directly or through its address, then moved, offset or indexed. A
# function passes with at least two sites, each a T prefetch followed by P
# prefetches. Exit status 77 (skip) without objdump or on a processor other
# than x86-64.
set -uo pipefail
engine=${1:?usage: prefetch_test.sh ENGINE}
command -v objdump >/dev/null || { echo "objdump is missing"; exit 77; }
objdump -f "$engine" | grep -q 'x86-64' || { echo "not an x86-64 binary"; exit 77; }
code=$(objdump -d --no-show-raw-insn -C "$engine") || exit 1

# The kinds of the function's prefetches in order (T, P, or ? when the base
# register's source is unknown).
prefetch_kinds() {
  awk '
    # A register by its 64-bit name, so that %eax and %rax are one.
    function family(r) {
      sub(/^%/, "", r)
      if (r ~ /^e[a-z][a-z]$/) r = "r" substr(r, 2)
      sub(/d$/, "", r)
      return r
    }
    {
      line = $0
      sym = ""
      if (match(line, /<[A-Za-z_][A-Za-z0-9_]*>$/)) sym = substr(line, RSTART + 1, RLENGTH - 2)
      sub(/#.*/, "", line)
      if (!match(line, /:\t[a-z0-9]+/)) next
      op = substr(line, RSTART + 2, RLENGTH - 2)
      args = substr(line, RSTART + RLENGTH)
      gsub(/[ \t]/, "", args)
      dest = ""
      if (match(args, /,%[a-z0-9]+$/)) dest = family(substr(args, RSTART + 1))
      if (op ~ /^prefetch/) {
        base = ""
        if (match(args, /\(%[a-z0-9]+/)) base = family(substr(args, RSTART + 1, RLENGTH - 1))
        src = base in from ? from[base] : ""
        kinds = kinds (src == "hash_table" ? "T" : (src == "pawn_hash_table" || src == "pawn_square_sums" ? "P" : "?"))
        next
      }
      if (dest == "" || op ~ /^(cmp|test)/) next
      # A global read straight (mov SYM(%rip)) or through its address (lea
      # SYM(%rip), then mov (%reg)); an address derived from it by lea.
      base = ""
      if (match(args, /^[-0-9a-fx]*\(%[a-z0-9]+/)) {
        base = substr(args, 1, RLENGTH)
        sub(/^[^%]*%/, "", base)
        base = family(base)
      }
      if (op ~ /^mov/ && sym != "" && args ~ /\(%rip\)/) {
        from[dest] = sym
      } else if (op == "lea" && sym != "" && args ~ /\(%rip\)/) {
        from[dest] = "&" sym
      } else if (op ~ /^mov/ && base != "" && args ~ /^\(%[a-z0-9]+\),/ && from[base] ~ /^&/) {
        from[dest] = substr(from[base], 2)
      } else if (op == "lea" && base != "" && (base in from) && from[base] !~ /^&/) {
        from[dest] = from[base]
      } else if (op ~ /^(mov|add)/ && match(args, /^%[a-z0-9]+,/)) {
        # A copy, or an index added to a pointer: a pointer into the same table.
        src = family(substr(args, 1, RLENGTH - 1))
        if (from[src] != "" && from[src] !~ /^&/) from[dest] = from[src]
        else if (op ~ /^mov/ || from[dest] == "" || from[dest] ~ /^&/) delete from[dest]
      } else if (op ~ /^(add|sub)/ && args ~ /^\$/ && from[dest] != "" && from[dest] !~ /^&/) {
        # The offset of a field: the same table.
      } else {
        delete from[dest]
      }
    }
    END { print kinds }
  '
}

failed=0
for node in Table::RootSearch Table::AlphaBeta Table::NullMoveSearch Table::Quiescence; do
  body=$(awk -v f="<$node(" 'index($0, f) && /:$/ { inside = 1; next } inside && /^$/ { exit } inside' <<<"$code")
  if [ -z "$body" ]; then
    echo "FAIL $node: not found in $engine"
    failed=1
    continue
  fi
  kinds=$(prefetch_kinds <<<"$body")
  sites=$(grep -o 'TP\+' <<<"${kinds//\?/}" | wc -l)
  if [ -z "$kinds" ]; then
    echo "FAIL $node: no prefetch instruction"
    failed=1
  elif [[ $kinds != *P* ]]; then
    echo "FAIL $node: no pawn-slot prefetch (prefetches: $kinds)"
    failed=1
  elif [ "$sites" -lt 2 ]; then
    echo "FAIL $node: $sites site of a table-slot and a pawn-slot prefetch, where the first move's and the following move's make two (prefetches: $kinds)"
    failed=1
  else
    echo "ok $node: prefetches $kinds"
  fi
done
exit $failed
