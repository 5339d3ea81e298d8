#!/usr/bin/env bash
# Runs the monkey test of the real windows for as many random actions as asked, at the lowest
# priority, and prints its summary (or the first difference from the model, with the actions
# that led to it).
#
#   scripts/monkey.sh [ACTIONS] [SEED] [SECONDS]   (default: 1000000 actions, seed 1, no time limit)
#
# With SECONDS the run also stops after the first action past that time and says how many it ran.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
cmake --preset default >/dev/null
cmake --build --preset default --target window_tests
# QtTest would end a test function after five minutes; a long run may take hours.
export QT_QPA_PLATFORM=offscreen QTEST_DISABLE_STACK_DUMP=1 QTEST_FUNCTION_TIMEOUT=86400000
export TUNARA_MONKEY_ACTIONS=${1:-1000000} TUNARA_MONKEY_SEED=${2:-1}
export TUNARA_MONKEY_SECONDS=${3:-0}
# Russian regional settings: the system's separator is the comma (Qt reads the name; the C
# library need not have the locale).
exec env LC_ALL=ru_RU.UTF-8 nice -n 19 build/default/tests/windows/window_tests monkey_test -maxwarnings 0
