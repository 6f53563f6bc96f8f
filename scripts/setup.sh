#!/usr/bin/env bash
# Installs what building, testing and packaging need, when it is missing
# (Debian): groff and man check the manual pages, dpkg-dev and file read the
# package's dependencies from its shared libraries, and the printing test
# runs a print system of its own (the CUPS scheduler, lp, the text filter
# and a PDF queue) and reads its PDFs back with poppler's tools.
set -euo pipefail

packages=(cmake g++ make libncurses-dev libgtest-dev tmux groff-base man-db dpkg-dev file
    cups cups-daemon cups-client cups-filters printer-driver-cups-pdf poppler-utils)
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
