"""The calendar and the table of the real program, read back by independent
parsers: Debian's python3-icalendar for the iCalendar file, Python's csv
module for the CSV table.

A product directory made with the product tool (sample events of participant
1, one event of participant 2) gets more records, written here byte by byte
as the events file lays them out: a name and notes in code page 437 with the
characters the calendar must escape, notes long enough to be folded inside
two-byte characters, a date that is no day, a deleted record and one more of
participant 2. The export of participant 1's events must hold each of its
events with the UID of its record, its date and the next day, its name, and
its notes as stored."""
import csv
import datetime
import io
import os
import struct
import subprocess
import sys

import icalendar

program, product_tool, folder = sys.argv[1:4]
failures = []


def fail(message):
    failures.append(message)


def fixed(text, width):
    return text.encode("cp437").ljust(width, b" ")[:width]


def record(participant, name, year, month, day, distance=0.0, unit=" ", goal=(0, 0, 0), goal_pace=0.0,
           info=("", "", ""), comments=("", "", "", ""), status="a"):
    out = status.encode() + struct.pack("<h", participant) + fixed(name, 50)
    out += b"".join(fixed(line, 60) for line in info)
    out += struct.pack("<hhhf", month, day, year, distance) + unit.encode()
    out += struct.pack("<iiif", *goal, goal_pace) + struct.pack("<iiiff", 0, 0, 0, 0.0, 0.0)
    out += b"".join(fixed(line, 60) for line in comments)
    assert len(out) == 520
    return out


product = os.path.join(folder, "product")
subprocess.run([product_tool, product, "--sample-events", "--other", "w,k,Lee,Ann"], check=True,
               stdout=subprocess.DEVNULL)
events_file = os.path.join(product, "tlxse.db2")
with open(events_file, "rb") as f:
    sample = f.read()
sample_records = len(sample) // 520

lauf_name = "Müller-Lauf; 5,5 km \\ Süd"
lauf_info = ("Strecke: Ufer, Brücke; zurück", "", "Start \"am Rathaus\"")
lauf_comments = ("é" * 60, "Zweite Zeile: ÄÖÜ äöü ß", "", "ñ £ Å Ç")
extra = [
    record(1, lauf_name, 2027, 2, 28, 5.5, "K", info=lauf_info, comments=lauf_comments),
    record(1, "Not a day", 2027, 2, 31, 5.0, "M"),
    record(1, "Deleted", 2027, 3, 1, 5.0, "M", status="d"),
    record(2, "Ann's walk", 2027, 3, 2, 5.0, "K"),
]
with open(events_file, "ab") as f:
    f.write(b"".join(extra))
lauf_record = sample_records + 1
not_a_day_record = sample_records + 2

run = subprocess.run([program, "--export=ics", "--all"], cwd=product, stdin=subprocess.DEVNULL,
                     capture_output=True)
if run.returncode != 0:
    fail(f"--export=ics --all ended with status {run.returncode}: {run.stderr!r}")
expected_err = f'skipped "Not a day" (record {not_a_day_record}): 02-31-2027 is not a day\n'
if run.stderr.decode() != expected_err:
    fail(f"standard error is {run.stderr!r}, not {expected_err!r}")
ics = run.stdout

# --- Lines: CR LF, at most 75 octets, folds never inside a character ---------
if not ics.endswith(b"\r\n"):
    fail("the calendar does not end with CR LF")
physical = ics[:-2].split(b"\r\n")
if any(b"\n" in line or b"\r" in line for line in physical):
    fail("a line is ended by something else than CR LF")
for line in physical:
    if len(line) > 75:
        fail(f"a line of {len(line)} octets: {line!r}")
    try:
        line.decode("utf-8")
    except UnicodeDecodeError:
        fail(f"a fold splits a character: {line!r}")
folded = [line for line in physical if line.startswith(b" ")]
if not folded:
    fail("no line is folded")
if not any(line[1:3] == "é".encode() for line in folded):
    fail("no fold falls among the two-byte characters")

# --- Parsed ---------------------------------------------------------------------
calendar = icalendar.Calendar.from_ical(ics)
if str(calendar.get("version")) != "2.0":
    fail(f"VERSION is {calendar.get('version')!r}")
if not str(calendar.get("prodid", "")):
    fail("no PRODID")

# What participant 1's events hold, from the file itself: record number ->
# (name, date, notes), read here with the record layout.
with open(events_file, "rb") as f:
    data = f.read()
expected = {}
for number in range(1, len(data) // 520 + 1):
    raw = data[(number - 1) * 520:number * 520]
    status, participant = chr(raw[0]), struct.unpack_from("<h", raw, 1)[0]
    if status != "a" or participant != 1:
        continue
    month, day, year = struct.unpack_from("<hhh", raw, 233)
    try:
        date = datetime.date(year, month, day)
    except ValueError:
        continue  # left out, and named on standard error
    text = lambda at, width: raw[at:at + width].decode("cp437").rstrip(" ")
    notes = [text(53 + 60 * i, 60) for i in range(3)] + [text(280 + 60 * i, 60) for i in range(4)]
    expected[f"p1-r{number}@special-events"] = (text(3, 50), date, [n for n in notes if n])

entries = [c for c in calendar.walk() if c.name == "VEVENT"]
uids = [str(e.get("uid")) for e in entries]
if len(uids) != len(set(uids)):
    fail(f"UIDs are not unique: {uids}")
if set(uids) != set(expected):
    fail(f"the UIDs are {sorted(uids)}, not {sorted(expected)}")

now = datetime.datetime.now(datetime.timezone.utc)
for entry in entries:
    uid = str(entry.get("uid"))
    if uid not in expected:
        continue
    name, date, notes = expected[uid]
    start, end = entry.decoded("dtstart"), entry.decoded("dtend")
    if type(start) is not datetime.date or start != date:
        fail(f"{uid}: DTSTART is {start!r}, not the day {date}")
    if type(end) is not datetime.date or end != date + datetime.timedelta(days=1):
        fail(f"{uid}: DTEND is {end!r}, not the day after {date}")
    if str(entry.get("summary")) != name:
        fail(f"{uid}: SUMMARY is {str(entry.get('summary'))!r}, not {name!r}")
    stamp = entry.decoded("dtstamp")
    if stamp.utcoffset() != datetime.timedelta(0) or abs((now - stamp).total_seconds()) > 300:
        fail(f"{uid}: DTSTAMP {stamp!r} is not now in UTC")
    if str(entry.get("transp")) != "TRANSPARENT":
        fail(f"{uid}: TRANSP is {entry.get('transp')!r}")
    description = str(entry.get("description")).split("\n")
    if not description[0].startswith("Distance: "):
        fail(f"{uid}: the description starts with {description[0]!r}")
    if notes and description[-len(notes):] != notes:
        fail(f"{uid}: the description ends with {description[-len(notes):]!r}, not the notes {notes!r}")

lauf = [e for e in entries if str(e.get("uid")) == f"p1-r{lauf_record}@special-events"]
want = "\n".join(["Distance: 5.5 Kilometers"] + [n for n in lauf_info + lauf_comments if n])
if not lauf or str(lauf[0].get("description")) != want:
    fail(f"the description of {lauf_name!r} is {lauf and str(lauf[0].get('description'))!r}, not {want!r}")

# --- The table, through Python's csv module -----------------------------------------
run = subprocess.run([program, "--export=csv", "--all"], cwd=product, stdin=subprocess.DEVNULL,
                     capture_output=True)
if run.returncode != 0 or run.stderr:
    fail(f"--export=csv --all ended with status {run.returncode}: {run.stderr!r}")
rows = list(csv.reader(io.StringIO(run.stdout.decode("utf-8"), newline="")))
if len(rows) != 1 + len(expected) + 1:  # the header, the events with a day, the one without
    fail(f"the table has {len(rows)} rows")
by_name = {row[1]: row for row in rows[1:]}
row = by_name.get(lauf_name)
if row is None:
    fail(f"no row for {lauf_name!r}: {list(by_name)}")
elif row[0] != "2027-02-28" or row[2] != "5.5" or row[3] != "Kilometers" or row[9:] != list(lauf_info + lauf_comments):
    fail(f"the row of {lauf_name!r} is {row!r}")
if "Not a day" not in by_name or by_name["Not a day"][0] != "2027-02-31":
    fail("the event dated 02-31 has no row with its date as stored")

for message in failures:
    print("FAIL: " + message, file=sys.stderr)
if failures:
    sys.exit(1)
print("calendar import: passed")
