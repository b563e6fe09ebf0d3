#!/usr/bin/env bash
# Remakes the README's pictures of the windows (docs/principal.png,
# configuracion.png, disenador.png, progreso.png, resultados.png): the whole-road
# test drives ZEL as a teacher would under a virtual X display with a window
# manager (openbox) and the Spanish locale, and saves each window as it shows on
# the screen, frame included, reduced to three quarters.
#
# The display is a free one that Xvfb picks, or display number $ZEL_PANTALLA
# when given. The windows are drawn only on this script's own Xvfb, never on
# the session's $DISPLAY: when the display is taken or Xvfb does not answer,
# the script says so and stops before touching any picture.
set -euo pipefail
cd "$(dirname "$0")/.."
unset DISPLAY

fallar() {
  echo "capturas.sh: $*" >&2
  exit 1
}

if [[ -n "${ZEL_PANTALLA:-}" && ! "$ZEL_PANTALLA" =~ ^[0-9]+$ ]]; then
  fallar "ZEL_PANTALLA debe ser un número de pantalla (29 para :29), no «$ZEL_PANTALLA»"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target prueba_recorrido

temporal=$(mktemp -d)
xvfb="" openbox=""
terminar() {
  [[ -z "$openbox" ]] || kill "$openbox" 2>/dev/null || true
  [[ -z "$xvfb" ]] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$temporal"
}
trap terminar EXIT

# Xvfb writes its display number to the pipe once it takes connections; it
# writes nothing and ends when the display is taken.
mkfifo "$temporal/numero"
Xvfb ${ZEL_PANTALLA:+":$ZEL_PANTALLA"} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
  3>"$temporal/numero" 2>"$temporal/xvfb.log" &
xvfb=$!
numero=""
read -r -t 20 numero <"$temporal/numero" || true
if [[ -z "$numero" ]] || ! kill -0 "$xvfb" 2>/dev/null; then
  cat "$temporal/xvfb.log" >&2
  fallar "Xvfb no arrancó${ZEL_PANTALLA:+ en la pantalla :$ZEL_PANTALLA (¿la usa ya otro servidor?)}; no se ha cambiado ninguna imagen"
fi
pantalla=":$numero"
DISPLAY="$pantalla" xdpyinfo >/dev/null 2>&1 || fallar "la pantalla $pantalla no responde; no se ha cambiado ninguna imagen"

DISPLAY="$pantalla" openbox &
openbox=$!
sleep 1
kill -0 "$openbox" 2>/dev/null || fallar "openbox no arrancó en la pantalla $pantalla; no se ha cambiado ninguna imagen"
mkdir -p docs
DISPLAY="$pantalla" QT_QPA_PLATFORM=xcb LANG=es_ES.UTF-8 ZEL_CAPTURAS="$PWD/docs" \
  build/tests/workbench/prueba_recorrido guardadas
