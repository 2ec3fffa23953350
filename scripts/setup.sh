#!/usr/bin/env bash
# Installs what is missing (Debian or Ubuntu): the build tools; with --test
# also what the tests use (the peer engine of the matches, xboard and a
# virtual X server for the xboard match script's tests, the tablebase
# oracle: Debian's three-man tables and their probing library, zlib, Node.js
# and the match tools' one dependency, installed into tools/match so that
# the tests install nothing while they run); with --fuzz also clang and its
# fuzzing runtime.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
test=false
fuzz=false
for option in "$@"; do
  case "$option" in
    --test) test=true ;;
    --fuzz) fuzz=true ;;
    *) echo "usage: scripts/setup.sh [--test] [--fuzz]" >&2; exit 2 ;;
  esac
done

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v ninja >/dev/null || need+=(ninja-build)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
if $test; then
  [ -x /usr/games/fairymax ] || need+=(fairymax)
  [ -x /usr/games/xboard ] || need+=(xboard)
  command -v xvfb-run >/dev/null || need+=(xvfb)
  command -v xauth >/dev/null || need+=(xauth)
  [ -d /usr/share/gaviotatb ] || need+=(gaviotatb)
  [ -f /usr/include/gtb-probe.h ] || need+=(libgaviotatb-dev)
  [ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)
  command -v node >/dev/null || need+=(nodejs)
  command -v npm >/dev/null || need+=(npm)
fi
if $fuzz; then
  command -v clang++ >/dev/null || need+=(clang)
  ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
fi
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${need[@]}"
fi
if $test && [ ! -d "$src/tools/match/node_modules" ]; then
  (cd "$src/tools/match" && npm ci --silent --no-audit --no-fund >/dev/null)
fi
