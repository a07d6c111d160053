#!/usr/bin/env bash
# Compiles the display-free core (src/ without qt/ and posix/) for 32-bit Windows with
# MinGW-w64, and checks that every function of ours the objects call is defined by one of
# them, so the Windows side of the platform layer stays complete. Nothing is run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
compiler=i686-w64-mingw32-g++-posix
command -v "$compiler" >/dev/null || bash "$root/scripts/install-deps.sh" g++-mingw-w64-i686-posix
objects=$(mktemp -d)
trap 'rm -rf "$objects"' EXIT
cd "$root"
find src -name '*.cpp' ! -path 'src/qt/*' ! -path 'src/platform/posix/*' ! -name main.cpp |
  sort | xargs -P "$(nproc)" -I{} sh -c \
    '"$0" -std=c++20 -Wall -Werror -c -Isrc "$1" -o "$2/$(echo "$1" | tr / _).o"' \
    "$compiler" {} "$objects"
nm=i686-w64-mingw32-nm
missing=$(comm -23 <("$nm" -C --undefined-only "$objects"/*.o | sed 's/^ *U //' | sort -u) \
                   <("$nm" -C --defined-only "$objects"/*.o | cut -d' ' -f3- | sort -u) |
          grep -E '^(app|platform|report|results|run|ui)::' || true)
if [ -n "$missing" ]; then
  echo "Called but defined nowhere for Windows:"
  echo "$missing"
  exit 1
fi
echo "windows: $(ls "$objects" | wc -l) files compile for 32-bit Windows, none calls a missing function"
