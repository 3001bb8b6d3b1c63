#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -x "$BUILD_DIR/upright" ]; then
  exec "$BUILD_DIR/upright" "$@"
fi
exec "$BUILD_DIR/upright-sim" "$@"
