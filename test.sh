#!/usr/bin/env bash
# Installs what is missing, builds both configurations and runs every test through CTest, runs the
# tests of threaded code under ThreadSanitizer, then runs the fuzzers for a short time.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
install_missing_packages

jobs=$(nproc)
build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

echo "== release build"
build_and_test build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== sanitizer build"
build_and_test build/sanitize -DCMAKE_BUILD_TYPE=Debug -DSTRATCORR_SANITIZE=ON
echo "== thread sanitizer build (the tests of threaded code)"
tsan_tests=(tests/platform/test_rtl_parallel tests/layercorr/test_layercorr_threads
  tests/layermatch/test_layermatch_threads tests/unitcorr/test_unitcorr)
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRATCORR_THREAD_SANITIZE=ON
cmake --build build/tsan -j "$jobs" --target "${tsan_tests[@]##*/}"
for test in "${tsan_tests[@]}"; do
  TSAN_OPTIONS=halt_on_error=1 "build/tsan/$test"
done
echo "== fuzzing build (libFuzzer, 20 s per harness)"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRATCORR_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build/fuzz -j "$jobs"
tests/fuzz/run_fuzzers.sh build/fuzz 20
