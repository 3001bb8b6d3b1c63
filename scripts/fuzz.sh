#!/usr/bin/env bash
# Builds the fuzz programs (clang, libFuzzer, ASan, UBSan) into build-fuzz/ and runs one target or all of
# them, each for SECONDS (default 60), over its committed seed corpus and dictionary. New inputs go to
# build-fuzz/corpus/<target> (the committed corpus is only read); crashes to build-fuzz/crashes/<target>.
#   scripts/fuzz.sh [TARGET|all] [SECONDS]
# FUZZ_JOBS runs that many targets side by side (default 1); extra libFuzzer flags go in FUZZ_FLAGS.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-60}
export BUILD_DIR=${BUILD_DIR:-build-fuzz} CC=clang CXX=clang++
scripts/build.sh -DUPRIGHT_FUZZ=ON -DUPRIGHT_BUILD_TESTS=OFF -DUPRIGHT_BUILD_BENCH=OFF
source scripts/sanitize-env.sh
# A crash should stop the run quickly and plainly; leaks are reported like any other fault.
export ASAN_OPTIONS="$ASAN_OPTIONS:abort_on_error=1"

if [ "$target" = "all" ]; then
  targets=()
  for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
else
  targets=("$target")
fi

run_one() {
  local name=$1
  local corpus="$BUILD_DIR/corpus/$name" crashes="$BUILD_DIR/crashes/$name/"
  mkdir -p "$corpus" "$crashes" fuzz/corpus/"$name"
  local dict=()
  if [ -f fuzz/dict/"$name".dict ]; then dict=(-dict=fuzz/dict/"$name".dict); fi
  echo "fuzz: $name for ${seconds}s"
  local status=0
  # shellcheck disable=SC2086
  "$BUILD_DIR/$name" "$corpus" fuzz/corpus/"$name" "${dict[@]}" -max_total_time="$seconds" \
    -artifact_prefix="$crashes" -print_final_stats=1 ${FUZZ_FLAGS:-} >"$BUILD_DIR/$name.log" 2>&1 || status=$?
  grep -E "^(#[0-9]+.*DONE|Done|stat::number_of_executed_units|stat::peak_rss)" "$BUILD_DIR/$name.log" |
    sed "s/^/fuzz: $name: /" || true
  if [ $status -ne 0 ]; then
    echo "fuzz: $name FAILED (status $status), see $BUILD_DIR/$name.log and $crashes"
  fi
  return $status
}

failed=0
running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "${FUZZ_JOBS:-1}" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
