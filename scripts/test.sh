#!/usr/bin/env bash
# Builds everything (Release) and runs every test. Extra CMake options may
# be given in VELLORA_CMAKE_ARGS (CI turns warnings into errors this way).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/setup.sh" --test
cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release ${VELLORA_CMAKE_ARGS:-}
cmake --build "$src/build" -j "$(nproc)"
cd "$src/build" && ctest --output-on-failure -j "$(nproc)"
