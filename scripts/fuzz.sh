#!/usr/bin/env bash
# Builds the fuzz preset and runs each libFuzzer target of the number core and the design reader
# for as long as asked, one after the other, at the lowest priority.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default: 600 seconds, every target)
#
# New inputs collect in build/fuzz/long-corpus/TARGET (the committed seeds are only read);
# an input that breaks a property is written to build/fuzz/findings/TARGET/ and the run stops
# there. Each target's log is build/fuzz/TARGET.log; the last line of each gives its executions.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(parse_number_fuzzer format_number_fuzzer soft_float80_fuzzer
    parse_number_fuzzer_software format_number_fuzzer_software design_reader_fuzzer)

scripts/install-dependencies.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

export ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in "${targets[@]}"; do
    corpus=build/fuzz/long-corpus/$target
    findings=build/fuzz/findings/$target
    mkdir -p "$corpus" "$findings"
    options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/")
    case $target in
        format_number_fuzzer*) options+=(-max_len=10) ;;
        soft_float80_fuzzer) options+=(-max_len=21) ;;
    esac
    seeds=tests/fuzz/corpus/${target%_software}
    echo "== $target for $seconds s =="
    if ! nice -n 19 "build/fuzz/tests/fuzz/$target" "${options[@]}" "$corpus" \
        "$seeds" >"build/fuzz/$target.log" 2>&1; then
        status=1
        echo "$target: a finding, see build/fuzz/$target.log and $findings/"
    fi
    grep -E '^stat::number_of_executed_units|^Done' "build/fuzz/$target.log" || true
done
exit $status
