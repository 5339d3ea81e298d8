#!/usr/bin/env bash
# Builds Tunara+ (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tunara
exec build/default/app/tunara
