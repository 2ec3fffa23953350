#!/usr/bin/env bash
# Builds the engine (Release) and starts it in the current directory.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/setup.sh"
cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$src/build" --target vellora >/dev/null
exec "$src/build/vellora"
