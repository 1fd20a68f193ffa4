#!/usr/bin/env bash
# Configures and builds the programs, tests and benchmarks in build/ (or the folder given), with
# any further arguments as CMake options; after "--target" only the targets named are built. The
# compiler is the one CC and CXX name, else g++.
# For example, everything under AddressSanitizer and UndefinedBehaviorSanitizer with g++:
#   bash scripts/build.sh build-asan -DTAVVIKARD_SANITIZE=ON
# The fuzz tree built with the unit tests, all under clang's sanitizers:
#   CC=clang-14 CXX=clang++-14 bash scripts/build.sh build-fuzz -DTAVVIKARD_FUZZ=ON -DTAVVIKARD_BUILD_TESTS=ON
# The two programs alone:
#   bash scripts/build.sh build --target tavvikard tavvikard-2011
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
options=()
while [ $# -gt 0 ] && [ "$1" != --target ]; do
  options+=("$1")
  shift
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "$@"
