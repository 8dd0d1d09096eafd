#!/bin/sh
# Installs the Debian 12 packages the suite needs to build, run and test, only when missing.
set -eu
PKGS="qt6-base-dev libqt6sql6-sqlite qt6-multimedia-dev qt6-serialport-dev libzip-dev
libsqlite3-dev libmimalloc-dev pkg-config cmake make g++ libgtest-dev libbenchmark-dev libgif-dev xvfb xauth imagemagick
poppler-utils fonts-liberation2 fonts-dejavu-core xdg-utils libxml2-dev qt6-translations-l10n
libqt6sql6-psql libpq-dev postgresql"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq $missing
