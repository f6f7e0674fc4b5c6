#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need,
# asking apt only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libssl-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
  xvfb xauth poppler-utils openssl procps
  fonts-liberation
  libzint-dev zbar-tools
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; else SUDO=; fi
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}" </dev/null; then
  $SUDO apt-get update </dev/null
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
fi
