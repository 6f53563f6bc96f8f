#!/usr/bin/env bash
# Installs what building, testing and packaging need, when it is missing
# (Debian): groff and man check the manual pages, dpkg-dev and file read the
# package's dependencies from its shared libraries, locales makes the
# Latin-1 locale in which the frames are drawn with the terminal's
# line-drawing set.
set -euo pipefail

packages=(cmake g++ make libncurses-dev libgtest-dev tmux groff-base man-db dpkg-dev file locales)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# A locale whose character set has no box characters, for the tests of the
# line-drawing set.
latin1="en_US ISO-8859-1"
if ! locale -a 2>/dev/null | grep -qix 'en_US.iso88591'; then
    echo "Generating the locale $latin1"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    grep -qx "$latin1" /etc/locale.gen 2>/dev/null || echo "$latin1" | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
fi
