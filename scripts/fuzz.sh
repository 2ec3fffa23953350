#!/usr/bin/env bash
# Builds the fuzz targets of the compressed table reader and block decoder
# with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 60). Fails on the first finding; the input
# that caused it is kept in build-fuzz/findings/. The working corpora in
# build-fuzz/corpus/ carry over from run to run.
set -euo pipefail
seconds="${1:-60}"
src="$(cd "$(dirname "$0")/.." && pwd)"
out="$src/build-fuzz"
cxx="${CXX_FUZZ:-$(command -v clang++ || command -v clang++-14 || true)}"
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ is needed (Debian: clang and libclang-rt-14-dev)" >&2
  exit 1
fi
cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
  -DVELLORA_FUZZ=ON -DVELLORA_TESTS=OFF >/dev/null
cmake --build "$out" -j "$(nproc)" --target vellora_fuzz_header vellora_fuzz_block vellora_fuzz_seeds

# Leaks are not findings here: the targets keep their decoder for good.
export ASAN_OPTIONS=detect_leaks=0
rm -rf "$out/seeds"
mkdir -p "$out/seeds/header" "$out/seeds/block" "$out/corpus/header" "$out/corpus/block" "$out/findings"
"$out/vellora_fuzz_seeds" "$out/seeds/header" "$out/seeds/block"

# Room for files of a few blocks, and for the largest block with its prefix.
declare -A max_len=([header]=40000 [block]=8197)
for target in header block; do
  echo "== fuzzing $target for $seconds s"
  "$out/vellora_fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -max_len="${max_len[$target]}" \
    -rss_limit_mb=4096 -artifact_prefix="$out/findings/$target-" \
    "$out/corpus/$target" "$out/seeds/$target"
done
echo "fuzz.sh: no findings"
