#!/usr/bin/env bash
# Builds the engine, the command line and their GoogleTest suites with Clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (with the checks of double-to-integer conversions and of divisions by
# a floating-point zero) and runs the tests; any finding stops the test and fails the script.
# The standard-grid sweep is left out: it takes many minutes under the sanitizers.
# Usage: scripts/sanitize-clang.sh [build folder, default build-sanitize-clang]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-sanitize-clang}"

# Debian 12: clang is Clang 14; its sanitizer and libFuzzer runtimes are in libclang-rt-14-dev.
bash scripts/deps.sh clang libclang-rt-14-dev

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANTA_BUILD_APP=OFF -DORVANTA_BUILD_TESTS=ON -DORVANTA_SANITIZE=ON "${launcher[@]}"
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" -E 'StandardGrid'
