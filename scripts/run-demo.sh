#!/usr/bin/env bash
# Builds Olvex, makes the demo installation in demo/ and starts Olvex on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OLVEX_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
registry_line=$("$build/olvex-demo" "$root/demo")
export "${registry_line?}"
echo "$registry_line"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running Olvex under xvfb-run (screen 1280x1024)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/olvex" "$@"
fi
exec "$build/olvex" "$@"
