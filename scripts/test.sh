#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and end-to-end tests
# under a virtual X server with software OpenGL and a silent sound driver, with them the layer
# order check (scripts/check-layers.sh, a ctest test), then the fuzz targets, then the unit tests
# again as the fuzz tree builds them, under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
export LIBGL_ALWAYS_SOFTWARE=1
status=0
run_ctest() {
  local tree=$1 log=$2
  shift 2
  (cd "$tree" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" "$@") 2>&1 \
    | tee "$log" || status=1
}
log=$root/build/ctest.log
run_ctest "$root/build" "$log"
fuzzlog=$root/build/fuzz.log
fuzzstatus=0
bash "$root/scripts/fuzz.sh" 2>&1 | tee "$fuzzlog" || fuzzstatus=1
sanitizedlog=$root/build/ctest-sanitized.log
# The slowest heavy test runs in the programs' tree only: under the sanitizers it alone takes two
# minutes.
run_ctest "$root/build-fuzz" "$sanitizedlog" -E '^BigSavedGameTest\.EverySaveAndAutosaveOfABigGameLoadsBack$'

# One closing count over all: both ctest runs' tests and the fuzz targets. A ctest run that printed
# no count counts as one failure.
passed=0
failed=0
for ctestlog in "$log" "$sanitizedlog"; do
  total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$ctestlog" | tail -n 1)
  if [ -z "$total" ]; then
    failed=$((failed + 1))
    status=1
    continue
  fi
  passed=$((passed + ${total##* } - ${total%% *}))
  failed=$((failed + ${total%% *}))
done
passed=$((passed + $(grep -c '^fuzz .*: clean$' "$fuzzlog" || true)))
fuzzfailed=$(grep -c '^fuzz .*: FAILED' "$fuzzlog" || true)
# A fuzz run that failed before its targets (the build) counts as one failure.
if [ "$fuzzstatus" != 0 ]; then
  status=1
  [ "$fuzzfailed" -gt 0 ] || fuzzfailed=1
fi
failed=$((failed + fuzzfailed))
echo "$passed passed, $failed failed"
exit $status
