#!/usr/bin/env bash
# Installs what building, testing and packaging need, when it is missing
# (Debian): groff and man check the manual pages, dpkg-dev and file read the
# package's dependencies from its shared libraries, binutils' readelf looks
# into its programs and lintian checks it against Debian's rules; the
# printing test runs a print system of its own (the CUPS scheduler, lp, the
# text filter and a PDF queue) and reads its PDFs back with poppler's tools;
# the exported calendar is read back with Python's iCalendar parser and with
# libical (a small reader built against libical-dev, found with pkg-config);
# the benchmarks build on Google Benchmark. The calendar sync and the import
# are built on libcurl (HTTP and TLS), libxml2 (WebDAV's XML) and libical
# (the calendar entries that come in); their tests run real CalDAV servers,
# Radicale, Xandikos and SabreDAV (php-sabre-dav behind PHP's own web
# server, with SQLite for its calendars and PHP's XML), with vdirsyncer and
# khal, and python's caldav library, as other clients; the sync's
# benchmarks time curl beside it and trace its state file's writes with
# strace; openssl makes the certificate of the TLS test. The activity files
# of --results are read through zlib and libxml2; their tests make FIT files
# with Garmin's FIT SDK for JavaScript (npm, installed into the build by
# tests/activity/install_sdk.sh from the project's package.json and lock) on
# Debian's node and npm, and GPX and TCX files from them with gpsbabel.
set -euo pipefail

packages=(cmake g++ make libncurses-dev libgtest-dev libbenchmark-dev tmux screen groff-base man-db dpkg-dev file
    binutils lintian cups cups-daemon cups-client cups-filters printer-driver-cups-pdf poppler-utils python3 python3-icalendar
    libical-dev pkg-config libcurl4-openssl-dev libxml2-dev radicale xandikos vdirsyncer khal curl openssl
    php-sabre-dav php-cli php-sqlite3 php-xml python3-caldav strace zlib1g-dev nodejs gpsbabel)
# npm comes with some builds of node (NodeSource's nodejs has it); Debian's
# own nodejs wants the npm package beside it.
command -v npm >/dev/null 2>&1 || packages+=(npm)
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

# The frames drawn with the terminal's line-drawing set are tested in a
# locale whose character set has no box characters: en_US.ISO-8859-1, made
# with the locales package.
if ! locale -a 2>/dev/null | grep -qix 'en_US.iso88591'; then
    echo "Generating the locale en_US.ISO-8859-1"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    if ! dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q "install ok installed"; then
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq locales
    fi
    grep -qx "en_US ISO-8859-1" /etc/locale.gen 2>/dev/null ||
        echo "en_US ISO-8859-1" | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
fi
