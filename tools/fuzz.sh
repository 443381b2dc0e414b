#!/usr/bin/env bash
# Builds the fuzz targets of the loaders (clang, libFuzzer, address and
# undefined-behaviour sanitizers) in build/fuzz and runs each for SECONDS
# (default 60), side by side. Seeds come from the shipped files in assets/;
# what a run finds is kept in build/fuzz/findings/ and fails the script.
#   bash tools/fuzz.sh [SECONDS]      (JOBS=n limits the build; HR_FUZZ_BUILD=dir moves it)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: bash tools/fuzz.sh [SECONDS]   (whole seconds per target, >= 1)" >&2
  exit 2
fi
build="${HR_FUZZ_BUILD:-build/fuzz}"
jobs="${JOBS:-$(nproc)}"
targets=(save prefs tables templates)

cxx="$(command -v clang++ || true)"
if [ -z "$cxx" ] || [ -z "$(find /usr/lib/llvm-*/lib/clang -name 'libclang_rt.fuzzer-x86_64.a' 2>/dev/null | head -1)" ]; then
  echo "fuzz.sh: clang and its fuzzer runtime are missing (Debian: clang libclang-rt-14-dev); run tools/setup.sh" >&2
  exit 1
fi

flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DHR_FUZZ=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$build/findings"
pids=()
for t in "${targets[@]}"; do
  seeds="$build/seeds/$t"
  corpus="$build/corpus/$t"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus"
  case "$t" in
    tables) cp assets/Data/*.json "$seeds/" ;;
    templates)
      n=0
      while IFS= read -r f; do cp "$f" "$seeds/$((n++))-$(basename "$f")"; done \
        < <(find assets -name '*.prefab' -o -path 'assets/Scenes/*.json')
      ;;
  esac
  # save and prefs write their own seeds (made from the shipped tables) at start
  HR_FUZZ_SEED_DIR="$seeds" "$build/tools/fuzz/fuzz_$t" -runs=0 "$seeds" >/dev/null 2>&1
  # every member name of the seeds as a word, so mutations make real members of the wrong type
  dict="$build/fuzz_$t.dict"
  { echo '"HRPF"'; echo '"true"'; echo '"null"'; echo '"-9223372036854775808"';
    grep -ahoE '"[A-Za-z_][A-Za-z0-9_]{0,40}"' "$seeds"/* | sort -u | head -2000 || true; } >"$dict"
  "$build/tools/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -dict="$dict" \
    -rss_limit_mb=2048 -timeout=20 -artifact_prefix="$build/findings/$t-" "$corpus" "$seeds" \
    >"$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done

status=0
printf '%-10s %12s %10s  %s\n' target inputs corpus result
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  result="no finding"
  if ! wait "${pids[$i]}"; then
    result="FOUND A FAULT: see $build/fuzz_$t.log and $build/findings/"
    status=1
  fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$t.log" | grep -o '[0-9]*$' || echo '?')"
  corpus_size="$(find "$build/corpus/$t" -type f | wc -l)"
  printf '%-10s %12s %10s  %s\n' "$t" "$runs" "$corpus_size" "$result"
done
if ((status)); then
  for t in "${targets[@]}"; do grep -A25 -m1 -E 'ERROR: |runtime error|deadly signal' "$build/fuzz_$t.log" || true; done
fi
exit $status
