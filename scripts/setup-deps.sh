#!/bin/sh
# Installs the Debian packages the game needs to build, run and test.
# Runs apt-get only when something is missing, so a second run is quick
# and needs no network.
set -eu

PACKAGES="build-essential cmake pkg-config googletest libgtest-dev libbenchmark-dev \
libchipmunk-dev libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpango1.0-dev \
fonts-dejavu-core libx11-dev xvfb xauth xdotool imagemagick x11-utils"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
