#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ (or $OLVEX_FUZZ_BUILD_DIR) and runs each for SECONDS (default 60), starting
# from its seed corpus in fuzz/corpus/<target>/. Prints per target its executions and
# crashes, and last "fuzz: E executions, C crashes". Exits 1 when anything crashed.
# Found inputs stay in build-fuzz/corpus/<target>/, crashing ones in build-fuzz/crashes/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OLVEX_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
case $seconds in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac
jobs=${OLVEX_FUZZ_BUILD_JOBS:-2}

need=()
command -v clang++ >/dev/null || need+=(clang)
command -v ninja >/dev/null || need+=(ninja-build)
command -v cmake >/dev/null || need+=(cmake)
# libFuzzer and the sanitizers' runtimes come with Debian's compiler-rt package.
compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a' >/dev/null ||
  need+=(libclang-rt-dev)
[ ${#need[@]} -eq 0 ] || bash "$root/scripts/install-deps.sh" "${need[@]}"

CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOLVEX_FUZZ=ON -DOLVEX_BUILD_QT=OFF -DOLVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target olvex_fuzz -j "$jobs" >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
total_runs=0
total_crashes=0
mkdir -p "$build/crashes"
for target_source in "$root"/fuzz/*.cpp; do
  name=$(basename "$target_source" .cpp)
  program="$build/fuzz/olvex-fuzz-${name//_/-}"
  corpus="$build/corpus/$name"
  crashes="$build/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  before=$(find "$crashes" -type f | wc -l)  # kept from earlier runs
  log="$build/$name.log"
  status=0
  "$program" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$crashes/" -timeout=10 -rss_limit_mb=2048 >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  runs=${runs:-0}
  crashed=$(($(find "$crashes" -type f | wc -l) - before))
  # A failing run leaves a file behind; one that died before it could still counts.
  [ "$status" -ne 0 ] && [ "$crashed" -eq 0 ] && crashed=1
  echo "$name: $runs executions, $crashed crashes"
  [ "$crashed" -ne 0 ] && echo "  see $log and $crashes/"
  total_runs=$((total_runs + runs))
  total_crashes=$((total_crashes + crashed))
done
echo "fuzz: $total_runs executions, $total_crashes crashes"
[ "$total_crashes" -eq 0 ]
