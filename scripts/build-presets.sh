#!/usr/bin/env bash
# Builds the presets named, one after the other, below normal priority: the chain of builds
# that scripts/test.sh runs beside the tests. Each build writes build/logs/PRESET.build.log,
# then build/logs/PRESET.built, or PRESET.failed and the chain stops. The windows preset waits
# for the static Qt first: scripts/test.sh builds it and writes its exit status to
# build/logs/qt-windows.status, and its prefix on the last line of build/qt-windows.log.
# Each build's start and length (seconds after TUNARA_RUN_STARTED) go to build/stage-times.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
run_started=${TUNARA_RUN_STARTED:-$(date +%s)}
mkdir -p build/logs

wait_for_qt() {
    local started
    started=$(date +%s)
    while [ ! -e build/logs/qt-windows.status ]; do sleep 2; done
    echo "wait-for-qt-windows $((started - run_started)) $(($(date +%s) - started))" >>build/stage-times.txt
    [ "$(cat build/logs/qt-windows.status)" = 0 ] || { tail -n 40 build/qt-windows.log; return 1; }
    TUNARA_QT_WINDOWS=$(tail -n 1 build/qt-windows.log)
    export TUNARA_QT_WINDOWS
}

for preset in "$@"; do
    log="build/logs/$preset.build.log"
    started=$(date +%s)
    if { [ "$preset" != windows ] || wait_for_qt; } >"$log" 2>&1 &&
        cmake --preset "$preset" >>"$log" 2>&1 &&
        nice -n 10 cmake --build --preset "$preset" >>"$log" 2>&1; then
        echo "build:$preset $((started - run_started)) $(($(date +%s) - started))" >>build/stage-times.txt
        touch "build/logs/$preset.built"
    else
        touch "build/logs/$preset.failed"
        exit 1
    fi
done
