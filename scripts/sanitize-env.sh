# Sourced by scripts/test.sh --sanitize and scripts/fuzz.sh: how the sanitizers report and what they ignore.
supp="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/sanitize.supp"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
