#!/usr/bin/env bash
# Installs what is missing, builds the program, writes the sample field into an empty drives
# root and starts the program, on a virtual display when there is none.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
install_missing_packages

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)" --target stratcorr

# A first start gets the sample field, so there are wells to open (same root rule as the program).
drives_root=${STRATCORR_DRIVES:-${XDG_DATA_HOME:+$XDG_DATA_HOME/stratcorr/drives}}
drives_root=${drives_root:-${HOME:-.}/.local/share/stratcorr/drives}
if [ ! -e "$drives_root" ] || { [ -d "$drives_root" ] && [ -z "$(ls -A "$drives_root")" ]; }; then
  echo "The drives root $drives_root is empty: writing the sample field into it (tools/make_field)."
  cmake --build build/release -j "$(nproc)" --target make_field
  build/release/tools/make_field
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  display=:${STRATCORR_XVFB_DISPLAY:-99}
  echo "No display found: starting the program on the virtual display $display (Xvfb)."
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
fi
build/release/src/gui/stratcorr
