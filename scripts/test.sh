#!/usr/bin/env bash
# Builds everything (Release) and runs every test, on JOBS cores (default:
# all). Extra CMake options may be given in VELLORA_CMAKE_ARGS (CI turns
# warnings into errors this way).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
jobs=${JOBS:-$(nproc)}
"$src/scripts/setup.sh" --test
cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${VELLORA_CMAKE_ARGS:-}
cmake --build "$src/build" -j "$jobs"
cd "$src/build" && ctest --output-on-failure -j "$jobs"
