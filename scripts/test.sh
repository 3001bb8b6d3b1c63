#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Tests that need a display get a virtual one.
# --sanitize builds with clang, AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and runs
# the same suite there; scripts/sanitize.supp lists the third-party leaks it ignores.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if [ "${1:-}" = "--sanitize" ]; then
  export BUILD_DIR=${BUILD_DIR:-build-sanitize} CC=clang CXX=clang++
  scripts/build.sh -DUPRIGHT_SANITIZE=ON -DUPRIGHT_BUILD_BENCH=OFF
  source scripts/sanitize-env.sh
  # Mesa unloads its driver when the last GL context goes; what the driver keeps would then read as leaked
  # from an unknown module. Loaded from the start, it stays.
  mesa=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
  if [ -f "$mesa" ]; then export LD_PRELOAD="$mesa${LD_PRELOAD:+:$LD_PRELOAD}"; fi
else
  scripts/build.sh
fi
BUILD_DIR=${BUILD_DIR:-build}
run=(ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600)
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
  "${run[@]}"
fi
