#!/usr/bin/env bash
# Builds, then takes the screenshots in docs/screens/ from the real window (each on its own Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec python3 tools/screens/shoot.py --build-dir "${BUILD_DIR:-build}" --out docs/screens "$@"
