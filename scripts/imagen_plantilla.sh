#!/usr/bin/env bash
# Remakes docs/plantilla.png, the README's picture of a designed answer sheet:
# the template designer saves a sheet and it is reduced to three quarters.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target zel_muestra_plantilla
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/tools/muestra/zel_muestra_plantilla docs/plantilla.png
