#!/usr/bin/env bash
# Builds and runs the whole test suite (installing what is missing): once as released, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, once with the software 80-bit backend,
# and the number core's fuzz targets built with clang (a short run of each).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
for preset in default sanitize software fuzz; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
# Cross builds: the core on Windows under wine (x87 and software backends), and the arm64
# program with its core, window and package tests under qemu.
for preset in mingw arm64; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
