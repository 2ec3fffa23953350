#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole engine, the board's consistency
# checks on) and runs each for SECONDS (default 60):
#   header, block  the compressed table reader and its block decoder
#   commands       the command loop, edit mode included, on standard input,
#                  with its searches, analyses, book moves and book builds
#   settings       the settings file
#   book           the two book files, and book moves and hints from them
#   pgn            the PGN file of the book builder
#   suites         the test-position files of the developer commands
# The seeds come from the tests' fixtures: written by the seed programs,
# taken from tests/suites/data and tests/board, and the small sets in
# fuzz/seeds. Fails on the first finding; the input that caused it is kept
# in build-fuzz/findings/. The working corpora in build-fuzz/corpus/ carry
# over from run to run. JOBS sets the build's parallel jobs (default: all
# cores).
set -euo pipefail
seconds="${1:-60}"
jobs="${JOBS:-$(nproc)}"
src="$(cd "$(dirname "$0")/.." && pwd)"
out="$src/build-fuzz"
cxx="${CXX_FUZZ:-$(command -v clang++ || command -v clang++-14 || true)}"
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ is needed (Debian: clang and libclang-rt-14-dev)" >&2
  exit 1
fi
targets=(header block commands settings book pgn suites)
cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
  -DVELLORA_FUZZ=ON -DVELLORA_TESTS=OFF >/dev/null
cmake --build "$out" -j "$jobs" --target "${targets[@]/#/vellora_fuzz_}" vellora_fuzz_seeds vellora_fuzz_engine_seeds

# Leaks are not findings here: the targets keep their decoder for good.
export ASAN_OPTIONS=detect_leaks=0
rm -rf "$out/seeds"
mkdir -p "$out/findings"
for target in "${targets[@]}"; do mkdir -p "$out/seeds/$target" "$out/corpus/$target"; done
"$out/vellora_fuzz_seeds" "$out/seeds/header" "$out/seeds/block"
"$out/vellora_fuzz_engine_seeds" "$out/seeds/pgn" "$out/seeds/book" "$out/seeds/suites"
cp "$src"/fuzz/seeds/commands/* "$out/seeds/commands/"
cp "$src"/fuzz/seeds/settings/* "$out/seeds/settings/"
cp "$src"/tests/suites/data/*.epd "$src"/tests/board/perft-reference.epd "$out/seeds/suites/"

# Room for files of a few blocks, and for the largest block with its
# prefix; for the text inputs, a few times their fixtures.
declare -A max_len=([header]=40000 [block]=8197 [commands]=4096 [settings]=4096 [book]=16384 [pgn]=16384
  [suites]=8192)
for target in "${targets[@]}"; do
  echo "== fuzzing $target for $seconds s"
  "$out/vellora_fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -max_len="${max_len[$target]}" \
    -rss_limit_mb=4096 -artifact_prefix="$out/findings/$target-" \
    "$out/corpus/$target" "$out/seeds/$target"
done
echo "fuzz.sh: no findings"
