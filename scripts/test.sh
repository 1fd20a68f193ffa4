#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and end-to-end tests
# under a virtual X server with software OpenGL and a silent sound driver, with them the layer
# order check (scripts/check-layers.sh, a ctest test), beside them the fuzz targets, then the unit
# tests again as the fuzz tree builds them, under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
export LIBGL_ALWAYS_SOFTWARE=1
status=0
# As many tests as cores run at once: with twice as many, a few window tests miss their frames on a
# busy machine. The slowest start first: ctest orders tests by the costs of its earlier runs, which a fresh
# tree takes from the table kept in tests/ctest-costs.txt.
jobs=${TEST_JOBS:-$(nproc)}
run_ctest() {
  local tree=$1 log=$2
  shift 2
  local costs=$tree/Testing/Temporary/CTestCostData.txt
  if [ ! -f "$costs" ]; then
    mkdir -p "$(dirname "$costs")"
    cp "$root/tests/ctest-costs.txt" "$costs"
  fi
  (cd "$tree" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure -j "$jobs" "$@") 2>&1 \
    | tee "$log" || status=1
}
# The fuzz tree builds, and then its targets run, while the programs' tests run: the window tests
# spend most of their time waiting for frames and peers, and leave the cores to these.
fuzzbuildlog=$root/build/fuzz-build.log
fuzzlog=$root/build/fuzz.log
rm -f "$root/build/fuzz-build.rc" "$root/build/fuzz-run.rc"
: >"$fuzzlog"
(
  rc=0
  nice -n 5 bash "$root/scripts/fuzz.sh" build >"$fuzzbuildlog" 2>&1 || rc=$?
  echo $rc >"$root/build/fuzz-build.rc"
  if [ $rc = 0 ]; then
    rc=0
    nice -n 5 bash "$root/scripts/fuzz.sh" run >"$fuzzlog" 2>&1 || rc=$?
    echo $rc >"$root/build/fuzz-run.rc"
  fi
) &
fuzzbuild=$!
log=$root/build/ctest.log
run_ctest "$root/build" "$log"
wait "$fuzzbuild" || true
fuzzstatus=0
sanitizedlog=$root/build/ctest-sanitized.log
status_before_sanitized=$status
# The sanitized tests draw without Mesa's rendering threads: LeakSanitizer's tracer now and then
# died (signal 11) stopping them at a drawing test's exit, 2 runs in 40 on two busy cores, and
# never in 80 without them.
export LP_NUM_THREADS=0
if [ "$(cat "$root/build/fuzz-build.rc" 2>/dev/null)" = 0 ]; then
  cat "$fuzzlog"
  [ "$(cat "$root/build/fuzz-run.rc" 2>/dev/null)" = 0 ] || fuzzstatus=1
  run_ctest "$root/build-fuzz" "$sanitizedlog"
else
  echo "The fuzz tree did not build:"
  tail -n 40 "$fuzzbuildlog"
  echo "fuzz build: FAILED (see $fuzzbuildlog)" | tee "$fuzzlog"
  fuzzstatus=1
  : >"$sanitizedlog"
  status=1
fi

# LeakSanitizer's own tracer now and then dies at a loaded machine's program exit, after the test
# passed ("LeakSanitizer has encountered a fatal error"): that is no verdict on the test, so such a
# test runs once more and its second run counts. Any other failure stands. ctest pads the test
# number ("Test  #408"), so the match allows any run of spaces.
tracer_crashed() {
  awk -v name="$2" '
    /Test +#[0-9]+: / && index($0, ": " name " ") && index($0, "***") { inside = 1; next }
    inside && (/^ *[0-9]+\/[0-9]+ Test +#/ || /^ *Start +[0-9]+:/) { inside = 0 }
    inside && /LeakSanitizer has encountered a fatal error/ { found = 1 }
    END { exit !found }' "$1"
}
rerun=()
while read -r name; do
  tracer_crashed "$sanitizedlog" "$name" && rerun+=("$name")
done < <(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (Failed)$/\1/p' "$sanitizedlog")
if [ ${#rerun[@]} -gt 0 ]; then
  echo "Running again after LeakSanitizer's tracer died at exit: ${rerun[*]}"
  pattern=$(printf '%s\n' "${rerun[@]}" | sed 's/[.]/\\./g' | paste -sd'|')
  rerunlog=$root/build/ctest-sanitized-rerun.log
  run_ctest "$root/build-fuzz" "$rerunlog" -R "^($pattern)\$"
  recovered=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2 \1/p' "$rerunlog" | tail -n 1)
  if [ -n "$recovered" ]; then
    recovered=$((${recovered%% *} - ${recovered##* }))
    total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$sanitizedlog" | tail -n 1)
    left=$((${total%% *} - recovered))
    # The closing count below reads this line.
    echo "After running again: tests passed, $left tests failed out of ${total##* }" | tee -a "$sanitizedlog"
    status=$status_before_sanitized
    [ "$left" -eq 0 ] || status=1
  fi
fi

# One closing count over all: both ctest runs' tests and the fuzz targets. A ctest run that printed
# no count counts as one failure. ctest counts a skipped test (one the machine does not allow) among
# those passed; here it counts as skipped, never as passed.
passed=0
failed=0
skipped=0
skipped_pattern='^[[:space:]]*[0-9]+ - .* \(Skipped\)$'
for ctestlog in "$log" "$sanitizedlog"; do
  total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$ctestlog" | tail -n 1)
  if [ -z "$total" ]; then
    failed=$((failed + 1))
    status=1
    continue
  fi
  notrun=$(grep -cE "$skipped_pattern" "$ctestlog" || true)
  passed=$((passed + ${total##* } - ${total%% *} - notrun))
  failed=$((failed + ${total%% *}))
  skipped=$((skipped + notrun))
done
passed=$((passed + $(grep -c '^fuzz .*: clean$' "$fuzzlog" || true)))
fuzzfailed=$(grep -c '^fuzz .*: FAILED' "$fuzzlog" || true)
# A fuzz run that failed before its targets (the build) counts as one failure.
if [ "$fuzzstatus" != 0 ]; then
  status=1
  [ "$fuzzfailed" -gt 0 ] || fuzzfailed=1
fi
failed=$((failed + fuzzfailed))
# The names of what failed come last, where a shortened copy of this output still shows them.
for ctestlog in "$log" "$sanitizedlog"; do
  grep -E '^[[:space:]]*[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT|Subprocess aborted|Exception)\)' "$ctestlog" \
    | sed "s|^|failed in $(basename "$ctestlog"): |" || true
  # A unit test suite runs as one ctest test: its own failed tests, by name.
  grep -E '^\[  FAILED  \] [^ ]+ \([0-9]+ ms\)$' "$ctestlog" | sed -E 's/^\[  FAILED  \] ([^ ]+) .*/\1/' | sort -u \
    | sed "s|^|failed test in $(basename "$ctestlog"): |" || true
done
for ctestlog in "$log" "$sanitizedlog"; do
  grep -E "$skipped_pattern" "$ctestlog" | sed -E "s|^[[:space:]]*[0-9]+ - (.*) \(Skipped\)$|skipped in $(basename "$ctestlog"): \1|" \
    || true
done
grep '^fuzz .*: FAILED' "$fuzzlog" || true
if [ ${#rerun[@]} -gt 0 ]; then
  echo "ran again, as LeakSanitizer's tracer died at their exit: ${rerun[*]}"
fi
echo "$passed passed, $failed failed, $skipped skipped"
exit $status
