#!/usr/bin/env bash
# Builds the engine (Release, on JOBS cores, default all) and starts it in
# the current directory.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
jobs=${JOBS:-$(nproc)}
"$src/scripts/setup.sh"
cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$src/build" -j "$jobs" --target vellora >/dev/null
exec "$src/build/vellora"
