#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and end-to-end tests
# under a virtual X server with software OpenGL and a silent sound driver, with them the layer
# order check (scripts/check-layers.sh, a ctest test), then the fuzz targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
export LIBGL_ALWAYS_SOFTWARE=1
log=$root/build/ctest.log
status=0
(cd "$root/build" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)") 2>&1 \
  | tee "$log" || status=1
fuzzlog=$root/build/fuzz.log
bash "$root/scripts/fuzz.sh" 2>&1 | tee "$fuzzlog" || status=1

# One closing count over both: ctest's tests and the fuzz targets.
total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$log" | tail -n 1)
failed=${total%% *}; all=${total##* }
[ -n "$total" ] || { failed=1; all=1; status=1; }
fuzz_clean=$(grep -c '^fuzz .*: clean$' "$fuzzlog" || true)
fuzz_failed=$(grep -c '^fuzz .*: FAILED' "$fuzzlog" || true)
echo "$((all - failed + fuzz_clean)) passed, $((failed + fuzz_failed)) failed"
exit $status
