#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, together with the unit tests under the same sanitizers
# (scripts/test.sh runs those), and runs each target for a short bounded time on its seed corpus.
# A crash fails the run; its input is left in build-fuzz/crashes/.
# "fuzz.sh build" only builds, "fuzz.sh run" only runs what was built; with neither it does both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
seconds=${FUZZ_SECONDS:-15}
step=${1:-all}
if [ "$step" != run ]; then
  CC=clang-14 CXX=clang++-14 bash "$root/scripts/build.sh" "$build" -DTAVVIKARD_FUZZ=ON -DTAVVIKARD_BUILD_TESTS=ON
fi
[ "$step" != build ] || exit 0
mkdir -p "$build/crashes"
status=0
# One target per core at a time: all at once on a small machine starve each other, and a slow
# input then passes libFuzzer's per-input timeout and reads as a failure.
jobs=$(nproc)
names=()
for target in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  corpus=$root/tests/fuzz/corpus/$name
  work=$build/corpus/$name
  mkdir -p "$work"
  seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  rm -f "$build/fuzz-$name.rc"
  ( cd "$build/crashes" && "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/crashes/$name-" "$work" "${seeds[@]}" >"$build/fuzz-$name.log" 2>&1
    echo $? >"$build/fuzz-$name.rc" ) &
  names+=("$name")
done
wait
for name in "${names[@]}"; do
  if [ "$(cat "$build/fuzz-$name.rc" 2>/dev/null)" = 0 ]; then
    echo "fuzz $name: clean"
  else
    echo "fuzz $name: FAILED (see $build/fuzz-$name.log)"
    tail -n 30 "$build/fuzz-$name.log"
    status=1
  fi
done
exit $status
