#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build/fuzz and runs each for a bounded time, seeded from fuzz/corpus/<target>.
# Fails on any crash, leak, timeout, out-of-memory or sanitizer report; the input
# that caused it is left in build/fuzz/artifacts/<target>/.
# LADORIS_FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test --with-clang

seconds="${LADORIS_FUZZ_SECONDS:-60}"
build=build/fuzz
targets=(fuzz_fingerings fuzz_bmp fuzz_wav)

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "${targets[@]}"

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for t in "${targets[@]}"; do
    work="$build/corpus/$t"
    artifacts="$build/artifacts/$t"
    mkdir -p "$work" "$artifacts"
    echo "== fuzz: $t (${seconds} s)"
    # New inputs go to the first folder (the build's), the seeds stay as they are.
    if ! "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$work" "fuzz/corpus/$t" >"$build/$t.log" 2>&1; then
        failed+=("$t")
        tail -n 60 "$build/$t.log"
        echo "== $t FAILED; reproducer(s):" && ls -1 "$artifacts"
    else
        grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' "$build/$t.log" || true
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found faults in: ${failed[*]}" >&2
    exit 1
fi
echo "fuzzing: no findings"
