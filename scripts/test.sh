#!/usr/bin/env bash
# Builds and runs the whole test suite (installing what is missing): once as released, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, once with the software 80-bit backend,
# and the number core's fuzz targets built with clang (a short run of each); then the cross
# builds, and the Windows program against a static Qt built once (scripts/build-qt-windows.sh;
# kept outside the clone for later runs).
#
# The run is bound by the processors, so nothing waits that need not: the static Qt builds
# from the start; a chain of builds goes through the presets one after the other
# (scripts/build-presets.sh); each preset's tests start as soon as its build is done, several
# at a time, while the next preset builds. Tests run at normal priority and the builds below
# them, so that a build never stretches a test's waits. Each stage's start and length go to
# build/stage-times.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
TUNARA_RUN_STARTED=$(date +%s)
export TUNARA_RUN_STARTED
mkdir -p build/logs
times=build/stage-times.txt
: >"$times"
rm -f build/logs/*.built build/logs/*.failed build/logs/qt-windows.status

# stage NAME COMMAND...: runs the command and notes its start and length in seconds.
stage() {
    local name=$1 started
    shift
    started=$(date +%s)
    "$@"
    echo "$name $((started - TUNARA_RUN_STARTED)) $(($(date +%s) - started))" >>"$times"
}

stage apt scripts/install-dependencies.sh

# Qt for Windows, when the cache outside the clone has none, started before the presets' builds:
# the Windows stage after it is the last to end. The script builds at nice 10 of its own, so Qt
# compiles at nice 15, below the presets' builds (nice 10) and the tests. A run that stops early stops it too; the next run
# resumes where it stopped.
setsid -w bash -c 'nice -n 5 scripts/build-qt-windows.sh >build/qt-windows.log 2>&1
                   echo $? >build/logs/qt-windows.status' &
qt_windows_build=$!
presets=(default sanitize software fuzz mingw arm64 windows)
setsid -w scripts/build-presets.sh "${presets[@]}" &
builds=$!
trap 'kill -- -"$qt_windows_build" -"$builds" 2>/dev/null || true' EXIT

for preset in "${presets[@]}"; do
    while [ ! -e "build/logs/$preset.built" ] && [ ! -e "build/logs/$preset.failed" ]; do
        # A chain of builds that ended without a word (killed, or not started) fails the run.
        kill -0 "$builds" 2>/dev/null || [ -e "build/logs/$preset.built" ] ||
            { touch "build/logs/$preset.failed"; echo "the builds stopped" >>"build/logs/$preset.build.log"; }
        sleep 1
    done
    echo "== $preset =="
    if [ -e "build/logs/$preset.failed" ]; then
        tail -n 60 "build/logs/$preset.build.log"
        exit 1
    fi
    if [ "$preset" = windows ]; then
        TUNARA_QT_WINDOWS=$(tail -n 1 build/qt-windows.log)
        export TUNARA_QT_WINDOWS
    fi
    stage "test:$preset" ctest --preset "$preset" --parallel "$jobs"
done
wait "$builds" "$qt_windows_build"

echo "== stage times: name, start and length in seconds =="
cat "$times"
echo "total $(($(date +%s) - TUNARA_RUN_STARTED))"
