#!/bin/bash
# The activity files the real program reads, checked against the format's own
# reference: the FIT files made by tests/activity/make_fixtures.mjs with
# Garmin's FIT SDK are read back by the SDK's Decoder (check_fixtures.mjs),
# and what special-events --results --verbose takes from each (its day,
# elapsed time, distance and sport) must be what the Decoder gives. GPX and
# TCX files made from them by gpsbabel, and a few as phone apps write them
# (tests/activity/files/), are read too; damaged and hostile files are named
# on standard error with their reason while the rest is read.
#   activity_files_test.sh PROGRAM PRODUCT_TOOL SDK_DIR
# SDK_DIR is a folder of the build where the SDK is installed from the
# project's package.json and lock (npm ci, on the first run).
set -u
[ $# -eq 3 ] || { echo "usage: $0 PROGRAM PRODUCT_TOOL SDK_DIR" >&2; exit 2; }
program=$(realpath "$1")
product_tool=$(realpath "$2")
sdk=$3
here=$(cd "${BASH_SOURCE[0]%/*}/../activity" && pwd)
command -v node >/dev/null || { echo "FAIL: no node (Debian's nodejs; scripts/setup.sh installs it)" >&2; exit 1; }
command -v gpsbabel >/dev/null || { echo "FAIL: no gpsbabel (scripts/setup.sh installs it)" >&2; exit 1; }
bash "$here/install_sdk.sh" "$sdk" || exit 1

tmp=$(mktemp -d "${TMPDIR:-/tmp}/se-activity.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0
passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passes=$((passes + 1)); }

fx="$tmp/fx"
(cd "$sdk" && node make_fixtures.mjs "$fx") || { echo "FAIL: the fixtures were not made" >&2; exit 1; }
for name in run_session; do
    gpsbabel -i garmin_fit -f "$fx/reference/$name.fit" -o gpx -F "$fx/reference/$name.gpx" &&
        gpsbabel -i garmin_fit -f "$fx/reference/$name.fit" -o gtrnctr,course=0,sport=Running \
            -F "$fx/reference/$name.tcx" || fail "gpsbabel did not convert $name.fit"
done
# What gpsbabel writes of a recorded track by default: a TCX course, whose
# laps have no start time (the clock is its track points').
mkdir -p "$fx/reference/course"
cp "$fx/reference/run_session.fit" "$fx/reference/course/"
gpsbabel -i garmin_fit -f "$fx/reference/run_session.fit" -o gtrnctr -F "$fx/reference/course/run_session.tcx" &&
    grep -q "<Course>" "$fx/reference/course/run_session.tcx" || fail "gpsbabel did not write run_session.fit as a course"
gzip -c "$here/files/phone_run.gpx" > "$fx/reference/phone_run.GPX.gz"

product="$tmp/product"
"$product_tool" "$product" --type r --unit k >/dev/null || exit 1

# --- Every fixture against the SDK's Decoder -------------------------------------------
(cd "$product" && TZ=UTC "$program" --results="$fx/reference" --verbose >"$tmp/out" 2>"$tmp/err")
status=$?
[ "$status" = 0 ] || fail "--results on the reference files ended with $status: $(head -c 2000 "$tmp/err")"
[ -s "$tmp/err" ] && fail "--results on the reference files wrote to standard error: $(head -c 2000 "$tmp/err")"
if (cd "$sdk" && node check_fixtures.mjs "$tmp/out" $(find "$fx/reference" -type f ! -name '*.GPX.gz' | sort)) \
    >"$tmp/check" 2>&1; then
    pass
else
    fail "the program's totals differ from the Decoder's: $(head -c 4000 "$tmp/check")"
fi

# The watch's folder likewise, but for its damaged file, which the Decoder
# must find damaged too and the program must name.
damaged="$fx/watch/GARMIN/Activity/A9E40600.FIT"
(cd "$product" && TZ=UTC "$program" --results="$fx/watch" --results="$fx/small.fit" --verbose >"$tmp/out" 2>"$tmp/err")
status=$?
[ "$status" = 1 ] || fail "--results on the watch's folder ended with $status, not 1"
grep -qF "$damaged: the file's CRC is wrong" "$tmp/err" && pass || fail "the damaged file is not named: $(cat "$tmp/err")"
if (cd "$sdk" && node check_fixtures.mjs "$tmp/out" "$fx/small.fit" \
    $(find "$fx/watch" -type f ! -name A9E40600.FIT | sort)) >"$tmp/check" 2>&1; then
    pass
else
    fail "the program's totals of the watch's files differ from the Decoder's: $(head -c 4000 "$tmp/check")"
fi
(cd "$sdk" && node --input-type=module -e "
    import { Decoder, Stream } from '@garmin/fitsdk';
    import * as fs from 'node:fs';
    process.exit(new Decoder(Stream.fromBuffer(fs.readFileSync(process.argv[1]))).checkIntegrity() ? 1 : 0);
" "$damaged") && pass || fail "the SDK's Decoder does not find the damaged file damaged"

# --- Files the Decoder does not read, and files as apps write them -----------------------
# Each line as the program must write it for a runner in kilometres.
mkdir -p "$tmp/apps/Sub Folder"
cp "$fx/own/raw_compressed.fit" "$tmp/apps/"
cp "$here/files/phone_run.gpx" "$here/files/old_logger.gpx" "$tmp/apps/Sub Folder/"
cp "$here/files/two_laps.tcx" "$tmp/apps/TWO_LAPS.TCX"
cp "$here/files/duathlon.tcx" "$here/files/coded_type.gpx" "$fx/watch/GARMIN/Courses/HARBOUR.FIT" "$tmp/apps/"
# Blanks before the XML declaration, as a web service's bulk export writes
# its TCX files (gzipped too).
gzip -c "$here/files/leading_blanks.tcx" > "$tmp/apps/leading_blanks.tcx.gz"
cp "$fx/reference/phone_run.GPX.gz" "$tmp/apps/"
printf 'not an activity\n' > "$tmp/apps/notes.txt"
ln -s .. "$tmp/apps/Sub Folder/loop"
(cd "$product" && TZ=UTC "$program" --results="$tmp/apps" --verbose >"$tmp/out" 2>"$tmp/err")
status=$?
[ "$status" = 0 ] || fail "--results on the apps' files ended with $status: $(head -c 2000 "$tmp/err")"
while IFS= read -r want; do
    if grep -qxF -- "$want" "$tmp/out"; then pass; else fail "no line \"$want\" in: $(head -c 3000 "$tmp/out")"; fi
done <<EOF
matched no event: $tmp/apps/raw_compressed.fit (03-15-2026, 0:16:41, 4.32 km, no sport): no event of the participant on 03-15-2026
matched no event: $tmp/apps/phone_run.GPX.gz (05-09-2026, 0:10:31, 2.00 km, running): no event of the participant on 05-09-2026
matched no event: $tmp/apps/Sub Folder/phone_run.gpx (05-09-2026, 0:10:31, 2.00 km, running): no event of the participant on 05-09-2026
matched no event: $tmp/apps/Sub Folder/old_logger.gpx (activity 1) (05-10-2026, 1:20:00, 2.22 km, no sport): no event of the participant on 05-10-2026
matched no event: $tmp/apps/Sub Folder/old_logger.gpx (activity 2) (05-11-2026, 0:45:00, 5.00 km, no sport): no event of the participant on 05-11-2026
matched no event: $tmp/apps/TWO_LAPS.TCX (05-11-2026, 1:02:00, 27.50 km, cycling): a runner's events take no cycling
matched no event: $tmp/apps/duathlon.tcx (activity 1) (06-13-2026, 1:00:00, 30.00 km, cycling): a runner's events take no cycling
matched no event: $tmp/apps/duathlon.tcx (activity 2) (06-13-2026, 0:25:00, 5.00 km, running): no event of the participant on 06-13-2026
matched no event: $tmp/apps/coded_type.gpx (05-12-2026, 0:11:00, 2.00 km, no sport): no event of the participant on 05-12-2026
matched no event: $tmp/apps/leading_blanks.tcx.gz (05-13-2026, 0:20:00, 4.00 km, running): no event of the participant on 05-13-2026
no activity in $tmp/apps/HARBOUR.FIT
0 filled, 10 activities matched no event, 0 files not read
EOF
# The folder reached again through the link is not read twice.
[ "$(grep -c 'phone_run.gpx' "$tmp/out")" = 1 ] || fail "a folder was read twice through a symbolic link"

# --- The local day in a machine time zone ten hours behind UTC --------------------------
# A FIT file's own local time and a GPX or TCX time's offset give the day
# whatever the machine's zone; a FIT file without one (no activity message)
# and a time in UTC take the machine's: 09:00 and 08:00 UTC are the evening
# before there.
zoned="$tmp/zoned"
mkdir -p "$zoned"
cp "$fx/own/raw_compressed.fit" "$fx/reference/run_session.fit" "$here/files/phone_run.gpx" "$here/files/two_laps.tcx" \
    "$zoned/"
(cd "$product" && TZ=HST10 "$program" --results="$zoned" --verbose >"$tmp/out" 2>"$tmp/err")
while IFS='|' read -r file day; do
    if grep -qF -- "matched no event: $zoned/$file ($day, " "$tmp/out"; then pass; else
        fail "$file is not on $day in a zone ten hours behind UTC: $(head -c 3000 "$tmp/out") $(head -c 1000 "$tmp/err")"
    fi
done <<'EOF'
raw_compressed.fit|03-14-2026
phone_run.gpx|05-08-2026
run_session.fit|09-12-2026
two_laps.tcx|05-11-2026
EOF

# --- Damaged and hostile files: named with their reason, the rest read -------------------
bad="$tmp/bad"
mkdir -p "$bad"
cp "$here/files/entities.gpx" "$here/files/broken.tcx" "$here/files/not_a_track.gpx" "$here/files/external_dtd.gpx" \
    "$here/files/external_entity.gpx" "$bad/"
cp "$fx/watch/GARMIN/Activity/A9E40600.FIT" "$bad/flipped.fit"
head -c 100 "$fx/reference/run_session.fit" > "$bad/cut.fit"
head -c 1000 "$fx/reference/run_session.fit.gz" > "$bad/cut.fit.gz"
cp "$fx/small.fit" "$bad/huge.fit"
# A data size of 2 GB in a header whose CRC is 0 (not computed).
printf '\xff\xff\xff\x7f\x2e\x46\x49\x54\x00\x00' | dd of="$bad/huge.fit" bs=1 seek=4 conv=notrunc 2>/dev/null
cp "$fx/reference/triathlon.fit" "$bad/good.fit"
(cd "$product" && TZ=UTC "$program" --results="$bad" --results="$tmp/missing" >"$tmp/out" 2>"$tmp/err")
status=$?
[ "$status" = 1 ] || fail "--results with damaged files ended with $status, not 1"
while IFS='|' read -r file reason; do
    if grep -qF -- "$bad/$file: $reason" "$tmp/err"; then pass; else fail "$file is not named with \"$reason\": $(head -c 3000 "$tmp/err")"; fi
done <<'EOF'
entities.gpx|
external_dtd.gpx|it has a document type declaration
external_entity.gpx|it has a document type declaration
broken.tcx|an XML error on line 5
not_a_track.gpx|an XML error
flipped.fit|the file's CRC is wrong
cut.fit|the file is cut off
cut.fit.gz|damaged gzip data
huge.fit|the file is cut off
EOF
grep -qF "$tmp/missing: No such file or directory" "$tmp/err" && pass || fail "the missing path is not named"
grep -qxF "0 filled, 3 activities matched no event, 10 files not read" "$tmp/out" && pass ||
    fail "the summary is not the one for 3 activities and 10 files not read: $(cat "$tmp/out")"

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
