#!/usr/bin/env bash
# Sets everything up, runs every test, then fuzzes each loader for 60 s.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
ctest --preset default
bash tools/fuzz.sh 60
