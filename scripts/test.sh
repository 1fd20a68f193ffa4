#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and end-to-end tests
# under a virtual X server with software OpenGL and a silent sound driver, then the fuzz targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
export LIBGL_ALWAYS_SOFTWARE=1
cd "$root/build"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" || status=1
bash "$root/scripts/fuzz.sh" || status=1
if [ $status -ne 0 ]; then
  echo "tests FAILED"
fi
exit $status
