#!/usr/bin/env bash
# Installs the Debian packages ZEL needs to build, test and run, only those missing,
# and generates the Spanish desktop's locale (es_ES.UTF-8) that one test pass runs under.
set -euo pipefail
paquetes=(build-essential cmake ninja-build pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev libjpeg62-turbo-dev
          qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation
          qt6-translations-l10n xvfb x11-utils openbox shared-mime-info
          clang libclang-rt-14-dev locales)
sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${faltan[@]}"
fi

if ! locale -a | grep -qix 'es_ES\.utf-\?8'; then
  $sudo sed -i 's/^# *\(es_ES\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'es_ES\.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi
