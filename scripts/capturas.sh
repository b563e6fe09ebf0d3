#!/usr/bin/env bash
# Remakes the README's pictures of the windows (docs/principal.png,
# configuracion.png, disenador.png, progreso.png, resultados.png): the whole-road
# test drives ZEL as a teacher would under a virtual X display with a window
# manager (openbox) and the Spanish locale, and saves each window as it shows on
# the screen, frame included, reduced to three quarters.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target prueba_recorrido
pantalla=":${ZEL_PANTALLA:-29}"
Xvfb "$pantalla" -screen 0 1280x1024x24 -nolisten tcp &
xvfb=$!
sleep 1
DISPLAY="$pantalla" openbox &
openbox=$!
trap 'kill "$openbox" "$xvfb"' EXIT
sleep 1
mkdir -p docs
DISPLAY="$pantalla" QT_QPA_PLATFORM=xcb LANG=es_ES.UTF-8 ZEL_CAPTURAS="$PWD/docs" \
  build/tests/workbench/prueba_recorrido guardadas
