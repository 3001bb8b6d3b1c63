#!/usr/bin/env bash
# Configures and builds everything into build/ (BUILD_DIR overrides it).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DUPRIGHT_WERROR=$werror >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}"
