#!/usr/bin/env bash
# Compiles the benchmark programs and the fuzzers, without running them, so that a change of the
# engine that breaks one is seen at once: bench/ (and the window's benchmark) with the release
# build's compiler and warnings as errors, fuzz/ with Clang, libFuzzer and the sanitizers as the
# fuzzing runs use them. Non-zero on any failure; prints the time of each build.
# Usage: scripts/build-bench-fuzz.sh [bench build folder, default build-bench]
#                                    [fuzz build folder, default build-fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
bench_build="${1:-build-bench}"
fuzz_build="${2:-build-fuzz}"

# Debian 12: clang is Clang 14; its sanitizer and libFuzzer runtimes are in libclang-rt-14-dev.
bash scripts/deps.sh clang libclang-rt-14-dev

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

# Every benchmark program (bench/ and the window's, in tests/app/window: the target
# orvanta_benchmarks), in Release as they are meant to be run; only they and what they link are
# built, not the tests. Warnings are not errors here: at -O3, GCC 12 warns falsely about
# overlapping copies (-Wrestrict) inside libstdc++'s string concatenation (a known false
# positive of GCC 12);
# test.sh builds the same code with warnings as errors.
start=$SECONDS
cmake -S . -B "$bench_build" -DCMAKE_BUILD_TYPE=Release -DORVANTA_BUILD_BENCH=ON \
  -DORVANTA_BUILD_TESTS=ON -DORVANTA_WARNINGS_AS_ERRORS=OFF "${launcher[@]}"
cmake --build "$bench_build" --parallel "$(nproc)" --target orvanta_benchmarks
echo "Benchmarks built in $((SECONDS - start)) s"

# The three fuzzers, with the engine they fuzz.
start=$SECONDS
CXX=clang++ cmake -S . -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_BUILD_APP=OFF \
  -DORVANTA_BUILD_TESTS=OFF -DORVANTA_SANITIZE=ON -DORVANTA_BUILD_FUZZERS=ON "${launcher[@]}"
cmake --build "$fuzz_build" --parallel "$(nproc)"
echo "Fuzzers built in $((SECONDS - start)) s"
