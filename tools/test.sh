#!/usr/bin/env bash
# Installs what is missing, builds the dev preset (AddressSanitizer + UndefinedBehaviorSanitizer,
# warnings as errors) and runs every test. Exit status is non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev -j "$(nproc)"
