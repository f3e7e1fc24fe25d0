#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game in a window.
# Extra arguments go to the game (see `velmora --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target velmora
exec build/release/velmora "$@"
