#!/usr/bin/env bash
# Installs what is missing, builds ZEL and starts it from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
exec build/workbench/ZEL "$@"
