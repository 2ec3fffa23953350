#!/usr/bin/env bash
# Installs the build tools that are missing (Debian or Ubuntu); with --test
# also what the tests use: the peer engine of the short match, the
# tablebase oracle (Debian's three-man tables and their probing library)
# and the match tools' one dependency (installed into a copy of the tools
# next to the builds, so that the tests install nothing while they run).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v ninja >/dev/null || need+=(ninja-build)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
if [ "${1:-}" = "--test" ]; then
  [ -x /usr/games/fairymax ] || need+=(fairymax)
  [ -d /usr/share/gaviotatb ] || need+=(gaviotatb)
  [ -f /usr/include/gtb-probe.h ] || need+=(libgaviotatb-dev)
  [ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)
  command -v node >/dev/null || need+=(nodejs)
  command -v npm >/dev/null || need+=(npm)
  [ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)
fi
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${need[@]}"
fi
if [ "${1:-}" = "--test" ]; then
  tools="$src/../shared/tools/match"
  copy="$src/.match-tools"
  if [ -d "$tools" ] && [ ! -d "$copy/node_modules" ]; then
    rm -rf "$copy"
    cp -r "$tools" "$copy"
    chmod -R u+w "$copy"
    (cd "$copy" && npm install --silent --no-audit --no-fund >/dev/null)
  fi
fi
