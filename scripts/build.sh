#!/usr/bin/env bash
# Configures and builds everything into build/ (BUILD_DIR overrides it). Arguments go to CMake's configure
# step, e.g. -DUPRIGHT_SANITIZE=ON. TARGETS names what to build (default: everything).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
# A compiler cache makes rebuilds of other checkouts and branches cheap; the build works without it.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DUPRIGHT_WERROR=$werror \
  "${launcher[@]}" "$@" >/dev/null
targets=()
for target in ${TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" "${targets[@]}"
