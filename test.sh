#!/usr/bin/env bash
# Installs what is missing, builds both configurations and runs every test through CTest.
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
