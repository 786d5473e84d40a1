#!/bin/sh
# Installs the Debian packages the game needs to build, run and test.
# Runs apt-get only when something is missing, so a second run is quick
# and needs no network. Another package install running at the same time is
# waited for, not taken as a failure.
set -eu

# fonts-liberation2: the "_sans" font the labels were sized for.
# xfonts-base: the X server's core fonts, without which SDL cannot draw its
# X11 message box (the "Error" box).
PACKAGES="build-essential cmake pkg-config googletest libgtest-dev libbenchmark-dev \
libchipmunk-dev libsdl2-dev libsdl2-mixer-dev libasound2-dev libcairo2-dev libpango1.0-dev \
fonts-liberation2 fonts-dejavu-core xfonts-base libx11-dev xvfb xauth xdotool imagemagick \
x11-utils"

# Seconds to wait for a lock that another apt-get or dpkg holds.
LOCK_WAIT=600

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

# apt-get waits for the dpkg lock itself (DPkg::Lock::Timeout) but not for the
# lock on the package lists, which another "apt-get update" holds: while that
# one runs, try again.
update_lists() {
    waited=0
    until out=$($SUDO apt-get -qq update 2>&1); do
        case $out in *"Could not get lock"*) ;; *) waited=$LOCK_WAIT ;; esac
        if [ "$waited" -ge "$LOCK_WAIT" ]; then
            echo "$out" >&2
            return 1
        fi
        sleep 5
        waited=$((waited + 5))
    done
}

echo "Installing:$missing"
update_lists
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=$LOCK_WAIT \
    install -y -qq --no-install-recommends $missing
