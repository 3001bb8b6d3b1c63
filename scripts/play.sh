#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: no tests, no benchmarks), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -x "$BUILD_DIR/upright" ]; then
  echo "play: building the game for the first time; this takes a few minutes"
fi
mkdir -p "$BUILD_DIR"
log="$BUILD_DIR/play-build.log"
# The compiler's lines go to the log; a failed build shows its end.
if ! TARGETS=upright scripts/build.sh >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "play: the build failed; the whole log is in $log" >&2
  exit 1
fi
exec "$BUILD_DIR/upright" "$@"
