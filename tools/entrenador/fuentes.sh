#!/usr/bin/env bash
# Fetches the hand-writing faces the letter network trains and validates on into a
# cache folder outside the repository (default ~/.cache/zel-fuentes, or $1), one
# "<name>.woff" per face, the Latin regular of each npm package. Faces already in
# the cache are not fetched again. Prints the folder.
set -euo pipefail
carpeta="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/zel-fuentes}"
# name@version: pinned, so that the trainer rebuilds the same network byte for byte.
caras=(caveat@5.3.0 caveat-brush@5.3.0 delicious-handrawn@5.3.0 delius@5.3.0 gaegu@5.3.0 gochi-hand@5.3.0
       handlee@5.3.0 itim@5.3.0 mansalva@5.3.0 neucha@5.3.0 permanent-marker@5.3.0 playpen-sans@5.3.0
       poor-story@5.3.0 rock-salt@5.3.0 schoolbell@5.3.0 shantell-sans@5.3.0 short-stack@5.3.0 sriracha@5.3.0
       sue-ellen-francisco@5.3.0 swanky-and-moo-moo@5.3.0 yomogi@5.3.0 annie-use-your-telescope@5.3.0
       finger-paint@5.3.0 amatic-sc@5.3.0 happy-monkey@5.2.8 chilanka@5.3.0 comic-relief@5.3.0
       grandstander@5.3.0 balsamiq-sans@5.3.0 mouse-memoirs@5.2.7 freehand@5.2.8
       edu-au-vic-wa-nt-hand@5.3.0 coming-soon@5.3.0 just-another-hand@5.3.0 mali@5.3.0 mynerve@5.3.0
       crafty-girls@5.3.0 walter-turncoat@5.3.0 fuzzy-bubbles@5.3.0 kiwi-maru@5.3.0 zen-kurenaido@5.3.0
       hachi-maru-pop@5.3.0 cabin-sketch@5.3.0 sniglet@5.3.0 dekko@5.3.0 kranky@5.3.0 unkempt@5.3.0
       sedgwick-ave@5.3.0 square-peg@5.3.0 pangolin@5.3.0 grape-nuts@5.3.0 playwrite-es@5.3.0
       playwrite-mx@5.3.0 playwrite-co@5.3.0 playwrite-us-trad@5.3.0 playwrite-de-grund@5.3.0 sour-gummy@5.3.0)
# Not taken, for want of an Ñ in any of their files (5.3.0): edu-sa-beginner, edu-nsw-act-foundation,
# edu-qld-beginner, edu-vic-wa-nt-beginner, edu-tas-beginner, east-sea-dokdo, gamja-flower,
# hi-melody, single-day.
mkdir -p "$carpeta"
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
for paquete in "${caras[@]}"; do
  cara=${paquete%@*}
  [ -s "$carpeta/$cara.woff" ] && continue
  (cd "$trabajo" && npm pack --silent "@fontsource/$paquete" >/dev/null)
  tar -xzf "$trabajo"/fontsource-"$cara"-*.tgz -C "$trabajo" "package/files/$cara-latin-400-normal.woff"
  mv "$trabajo/package/files/$cara-latin-400-normal.woff" "$carpeta/$cara.woff.tmp"
  mv "$carpeta/$cara.woff.tmp" "$carpeta/$cara.woff"
  rm -rf "$trabajo"/*
done
echo "$carpeta"
