#!/usr/bin/env bash
# Sets everything up, then starts the game in a window. Extra arguments go to
# the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
exec ./build/default/game/hospital "$@"
