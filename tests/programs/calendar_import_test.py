"""The calendar and the table of the real program, read back by independent
parsers: Debian's python3-icalendar and libical (through a small reader of
it) for the iCalendar file, Python's csv module for the CSV table; and the
agenda and standard error of the real program in a Latin-1 and a plain C
locale.

A product directory made with the product tool (sample events of participant
1, one event of participant 2) gets more records, written here byte by byte
as the events file lays them out: names and notes in code page 437 with the
characters the calendar must escape (backslashes, a backslash before an "n",
commas, semicolons), symbol bytes that other programs of the product store,
notes long enough to be folded among characters of two and three bytes,
dates that are no day or that no calendar can take, a deleted record, text a
spreadsheet would take for formulas, and one more of participant 2. The
export of participant 1's events must hold each of its events with its UID,
its date and the next day, and its name and notes as the form shows them.

Python's icalendar reads an escaped backslash followed by "n" as a line
break, so it cannot judge backslashes: texts with one are judged by libical
and, for icalendar, by their escaped content lines."""
import csv
import datetime
import io
import os
import struct
import subprocess
import sys

import icalendar

program, product_tool, libical_reader, folder = sys.argv[1:5]
failures = []


def fail(message):
    failures.append(message)


UTF8 = {"LC_ALL": "C.UTF-8"}
LATIN1 = {"LC_ALL": "en_US.ISO-8859-1"}
PLAIN = {"LC_ALL": "C"}


def run(arguments, cwd, locale=UTF8):
    return subprocess.run([program] + arguments, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                          env=dict(locale))


# --- What the form shows of a stored text ----------------------------------------
# The glyphs the form shows for the symbol bytes; a byte 0 is a blank. The
# other bytes are code page 437 as Python has it.
GLYPHS = dict(zip(list(range(32)) + [127],
                  " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"))


def shown(raw):
    return "".join(GLYPHS[b] if b in GLYPHS else bytes([b]).decode("cp437") for b in raw).rstrip(" ")


def fixed(text, width):
    raw = text if isinstance(text, bytes) else text.encode("cp437")
    assert len(raw) <= width, raw
    return raw.ljust(width, b" ")


def record(participant, name, year, month, day, distance=0.0, unit=" ", goal=(0, 0, 0), goal_pace=0.0,
           info=("", "", ""), comments=("", "", "", ""), status="a"):
    out = status.encode() + struct.pack("<h", participant) + fixed(name, 50)
    out += b"".join(fixed(line, 60) for line in info)
    out += struct.pack("<hhhf", month, day, year, distance) + unit.encode()
    out += struct.pack("<iiif", *goal, goal_pace) + struct.pack("<iiiff", 0, 0, 0, 0.0, 0.0)
    out += b"".join(fixed(line, 60) for line in comments)
    assert len(out) == 520
    return out


def fnv1a64(data):
    digest = 0xcbf29ce484222325
    for byte in data:
        digest = ((digest ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return digest


def uid_of(product, participant, record_no):
    """The UID of a record: the participant's number, the record's, and the
    FNV-1a digest of the participant's name as tlx.db2 stores it."""
    with open(os.path.join(product, "tlx.db2"), "rb") as f:
        f.seek((participant - 1) * 774)
        raw = f.read(37)
    last, first = raw[2:22].rstrip(b" "), raw[22:37].rstrip(b" ")
    digest = fnv1a64(bytes([len(last)]) + last + bytes([len(first)]) + first)
    return f"p{participant}-r{record_no}-{digest:016x}@special-events"


def escaped(text):
    return text.replace("\\", "\\\\").replace(";", "\\;").replace(",", "\\,").replace("\n", "\\n")


def content_lines(ics):
    """The calendar's content lines, unfolded, as text."""
    return ics.decode("utf-8").replace("\r\n ", "").split("\r\n")


# --- The product ------------------------------------------------------------------
product = os.path.join(folder, "product")
subprocess.run([product_tool, product, "--sample-events", "--other", "w,k,Lee,Ann"], check=True,
               stdout=subprocess.DEVNULL)
events_file = os.path.join(product, "tlxse.db2")
with open(events_file, "rb") as f:
    sample_records = len(f.read()) // 520

today = datetime.date.today()
lauf_name = "Müller-Lauf; 5,5 km \\ Süd"
lauf_info = ("Strecke: Ufer, Brücke; zurück", "", "Start \"am Rathaus\"")
lauf_comments = ("é" * 60, "Zweite Zeile: ÄÖÜ äöü ß", "", "ñ £ Å Ç")
backslash_name = b"C:\\new\\tab \\n; a,b \x01"
backslash_info = (b"\\\\server\\share\\", b"not\\na break", b"")
symbol_comments = (b"\x01\x02\x03\x0d\x0a\x7f\x1b[2J\x00end", b"\x01" * 60, b"\xcd" * 60, b"\\" * 60)
not_a_day_name = b"Not a day \xbe\x1b[2J"
formula_info = ("@SUM(A1:A2)", "-3 laps", "+4")
formula_comments = ("  =2+2", "a=b", "", "")
agenda_day = today + datetime.timedelta(days=10)
extra = [
    record(1, lauf_name, 2027, 2, 28, 5.5, "K", info=lauf_info, comments=lauf_comments),
    record(1, backslash_name, 2027, 3, 1, 3.0, "M", info=backslash_info, comments=symbol_comments),
    record(1, not_a_day_name, today.year + 1, 2, 31, 5.0, "M"),
    record(1, "Last day", 9999, 12, 31, 5.0, "M"),
    record(1, "First day", 1, 1, 1, 5.0, "M"),
    record(1, "Day before the last", 9999, 12, 30, 5.0, "M"),
    record(1, "Deleted", 2027, 3, 1, 5.0, "M", status="d"),
    record(2, "Ann's walk", 2027, 3, 2, 5.0, "K"),
    record(1, "=1+1", 2027, 4, 1, 1.0, "K", info=formula_info, comments=formula_comments),
    record(1, b"M\x81ller \xbe Lauf \x01", agenda_day.year, agenda_day.month, agenda_day.day, 10.0, "K"),
]
with open(events_file, "ab") as f:
    f.write(b"".join(extra))
number = {name: sample_records + 1 + i for i, name in enumerate(
    ["lauf", "backslash", "not a day", "last day", "first day", "day before the last", "deleted", "ann",
     "formula", "agenda"])}

# What participant 1's events hold, from the file itself: record number ->
# (name, date, notes), read here with the record layout.
with open(events_file, "rb") as f:
    data = f.read()
expected = {}
table_rows = 0
for record_no in range(1, len(data) // 520 + 1):
    raw = data[(record_no - 1) * 520:record_no * 520]
    status, participant = chr(raw[0]), struct.unpack_from("<h", raw, 1)[0]
    if status != "a" or participant != 1:
        continue
    table_rows += 1
    month, day, year = struct.unpack_from("<hhh", raw, 233)
    try:
        date = datetime.date(year, month, day)
    except ValueError:
        continue  # left out, and named on standard error
    if date in (datetime.date.min, datetime.date.max):
        continue  # no calendar can take it: left out, and named
    notes = [shown(raw[53 + 60 * i:113 + 60 * i]) for i in range(3)]
    notes += [shown(raw[280 + 60 * i:340 + 60 * i]) for i in range(4)]
    expected[uid_of(product, 1, record_no)] = (shown(raw[3:53]), date, [n for n in notes if n])

# --- The calendar -----------------------------------------------------------------
done = run(["--export=ics", "--all"], product)
if done.returncode != 0:
    fail(f"--export=ics --all ended with status {done.returncode}: {done.stderr!r}")
outside = "is outside the days a calendar takes (01-02-0001 to 12-30-9999)"
expected_err = (
    f'skipped "First day" (record {number["first day"]}): 01-01-0001 {outside}\n'
    f'skipped "Not a day ╛←[2J" (record {number["not a day"]}): 02-31-{today.year + 1} is not a day\n'
    f'skipped "Last day" (record {number["last day"]}): 12-31-9999 {outside}\n')
if done.stderr.decode() != expected_err:
    fail(f"standard error is {done.stderr.decode()!r}, not {expected_err!r}")
ics = done.stdout

# Lines: CR LF, at most 75 octets, folds never inside a character.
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
for what, character in (("two", "é"), ("three", "☺"), ("three", "═")):
    if not any(line[1:1 + len(character.encode())] == character.encode() for line in folded):
        fail(f"no fold falls among the {what}-byte characters {character}")

# Parsed by icalendar.
calendar = icalendar.Calendar.from_ical(ics)
if str(calendar.get("version")) != "2.0":
    fail(f"VERSION is {calendar.get('version')!r}")
if not str(calendar.get("prodid", "")):
    fail("no PRODID")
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
    stamp = entry.decoded("dtstamp")
    if stamp.utcoffset() != datetime.timedelta(0) or abs((now - stamp).total_seconds()) > 300:
        fail(f"{uid}: DTSTAMP {stamp!r} is not now in UTC")
    if str(entry.get("transp")) != "TRANSPARENT":
        fail(f"{uid}: TRANSP is {entry.get('transp')!r}")
    if "\\" not in name and str(entry.get("summary")) != name:
        fail(f"{uid}: icalendar reads SUMMARY {str(entry.get('summary'))!r}, not {name!r}")
    description = str(entry.get("description")).split("\n")
    if not description[0].startswith("Distance: "):
        fail(f"{uid}: the description starts with {description[0]!r}")
    if notes and not any("\\" in n for n in notes) and description[-len(notes):] != notes:
        fail(f"{uid}: the description ends with {description[-len(notes):]!r}, not the notes {notes!r}")

lauf = [e for e in entries if str(e.get("uid")) == uid_of(product, 1, number["lauf"])]
want = "\n".join(["Distance: 5.5 Kilometers"] + [n for n in lauf_info + lauf_comments if n])
if not lauf or str(lauf[0].get("description")) != want:
    fail(f"the description of {lauf_name!r} is {lauf and str(lauf[0].get('description'))!r}, not {want!r}")

# The texts with backslashes, as content lines: escaped exactly once.
backslash_uid = uid_of(product, 1, number["backslash"])
name, _, notes = expected[backslash_uid]
if name != "C:\\new\\tab \\n; a,b ☺":
    fail(f"the name with backslashes reads {name!r} from the file")
lines = content_lines(ics)
at = lines.index("UID:" + backslash_uid) if "UID:" + backslash_uid in lines else None
entry_lines = lines[at:lines.index("END:VEVENT", at)] if at is not None else []
if "SUMMARY:" + escaped(name) not in entry_lines:
    fail(f"the SUMMARY with backslashes is not {escaped(name)!r}: {entry_lines}")
want = "DESCRIPTION:" + escaped("\n".join(["Distance: 3 Miles"] + notes))
if want not in entry_lines:
    fail(f"the DESCRIPTION with backslashes is not {want!r}: {entry_lines}")

# Parsed by libical.
ics_file = os.path.join(folder, "calendar.ics")
with open(ics_file, "wb") as f:
    f.write(ics)


def read_with_libical(path):
    """libical's reading: the count of components, its errors, and for each
    entry its UID, SUMMARY, DESCRIPTION, DTSTART and DTEND."""
    read = subprocess.run([libical_reader, path], capture_output=True, text=True)
    if read.returncode != 0:
        fail(f"libical cannot read {path}: {read.stderr!r}")
    components, errors, events = None, [], []
    for line in read.stdout.splitlines():
        key, _, value = line.partition(" ")
        if key == "COMPONENTS":
            components = int(value)
        elif key == "ERROR":
            errors.append(bytes.fromhex(value).decode())
        elif key == "VEVENT":
            events.append({})
        elif key in ("UID", "SUMMARY", "DESCRIPTION"):
            events[-1][key] = bytes.fromhex(value).decode("utf-8")
        elif key in ("DTSTART", "DTEND"):
            day, kind = value.split(" ")
            events[-1][key] = (datetime.date(int(day[:4]), int(day[4:6]), int(day[6:])), kind)
    return components, errors, events


components, errors, events = read_with_libical(ics_file)
if errors:
    fail(f"libical found faults: {errors}")
if components != len(expected):
    fail(f"libical reads {components} components, not the {len(expected)} entries")
for event in events:
    uid = event.get("UID")
    if uid not in expected:
        fail(f"libical reads an entry with the UID {uid!r}")
        continue
    name, date, notes = expected[uid]
    if event.get("SUMMARY") != name:
        fail(f"{uid}: libical reads SUMMARY {event.get('SUMMARY')!r}, not {name!r}")
    description = event.get("DESCRIPTION", "").split("\n")
    if notes and description[-len(notes):] != notes:
        fail(f"{uid}: libical reads the notes {description[-len(notes):]!r}, not {notes!r}")
    if event.get("DTSTART") != (date, "date") or event.get("DTEND") != (date + datetime.timedelta(days=1), "date"):
        fail(f"{uid}: libical reads the days {event.get('DTSTART')} to {event.get('DTEND')}, not {date} and the next")
if sorted(e.get("UID", "") for e in events) != sorted(expected):
    fail("libical reads other entries than icalendar should")

# Participant 2's calendar: UIDs of their own, none of participant 1's.
with open(os.path.join(product, "tlx.ovl"), "rb") as f:
    hand_off = f.read()
with open(os.path.join(product, "tlx.ovl"), "wb") as f:
    f.write(hand_off.replace(b'"n",1,', b'"n",2,'))
done = run(["--export=ics", "--all"], product)
with open(os.path.join(product, "tlx.ovl"), "wb") as f:
    f.write(hand_off)
theirs = [str(e.get("uid")) for e in icalendar.Calendar.from_ical(done.stdout).walk() if e.name == "VEVENT"]
if uid_of(product, 2, number["ann"]) not in theirs or set(theirs) & set(expected):
    fail(f"participant 2's UIDs are {theirs}")

# A calendar of no events is still a calendar of one component, for both.
empty_product = os.path.join(folder, "empty")
subprocess.run([product_tool, empty_product], check=True, stdout=subprocess.DEVNULL)
done = run(["--export=ics"], empty_product)
if done.returncode != 0 or done.stderr:
    fail(f"the export of no events ended with status {done.returncode}: {done.stderr!r}")
empty = icalendar.Calendar.from_ical(done.stdout)
if [c.name for c in empty.subcomponents] != ["VTIMEZONE"]:
    fail(f"the calendar of no events holds {[c.name for c in empty.subcomponents]}")
empty_file = os.path.join(folder, "empty.ics")
with open(empty_file, "wb") as f:
    f.write(done.stdout)
components, errors, events = read_with_libical(empty_file)
if components != 1 or errors or events:
    fail(f"libical reads the calendar of no events as {components} components, {errors}, {events}")

# --- The table, through Python's csv module ------------------------------------------
done = run(["--export=csv", "--all"], product)
if done.returncode != 0 or done.stderr:
    fail(f"--export=csv --all ended with status {done.returncode}: {done.stderr!r}")
table = done.stdout
rows = list(csv.reader(io.StringIO(table.decode("utf-8"), newline="")))
if len(rows) != 1 + table_rows:  # the header, every active event of participant 1
    fail(f"the table has {len(rows)} rows, not {1 + table_rows}")
by_name = {row[1]: row for row in rows[1:]}
row = by_name.get(lauf_name)
if row is None:
    fail(f"no row for {lauf_name!r}: {list(by_name)}")
elif row[0] != "2027-02-28" or row[2] != "5.5" or row[3] != "Kilometers" or row[9:] != list(lauf_info + lauf_comments):
    fail(f"the row of {lauf_name!r} is {row!r}")
for name, date in (("Not a day ╛←[2J", f"{today.year + 1}-02-31"), ("Last day", "9999-12-31"),
                   ("First day", "0001-01-01")):
    if name not in by_name or by_name[name][0] != date:
        fail(f"the event dated {date} has no row with its date as stored")
row = by_name.get("C:\\new\\tab \\n; a,b ☺")
if row is None or row[9:] != [shown(line) for line in backslash_info + symbol_comments]:
    fail(f"the row with backslashes and symbols is {row!r}")
# Text a spreadsheet would take for a formula is text, behind a "'".
row = by_name.get("'=1+1")
want = ["'@SUM(A1:A2)", "'-3 laps", "'+4", "'  =2+2", "a=b", "", ""]
if row is None or row[9:] != want or row[2:4] != ["1", "Kilometers"]:
    fail(f"the row of formulas is {row!r}, its texts not {want!r}")

# --- The agenda and standard error in the terminal's character set ---------------------
def terminal_text(text, encoding):
    """What a terminal of the encoding must get: each character in it, "?" for
    one it lacks and for every control character but the line feed."""
    out = b""
    for character in text:
        code = ord(character)
        if character == "\n":
            out += b"\n"
        elif code < 0x20 or 0x7F <= code <= 0x9F:
            out += b"?"
        else:
            try:
                out += character.encode(encoding)
            except UnicodeEncodeError:
                out += b"?"
    return out


agenda = run(["--upcoming=36500"], product)
agenda_err = f'skipped "Not a day ╛←[2J" (record {number["not a day"]}): 02-31-{today.year + 1} is not a day\n'
if agenda.returncode != 0 or agenda.stderr.decode() != agenda_err:
    fail(f"the agenda ended with status {agenda.returncode} and {agenda.stderr!r}")
if "Müller ╛ Lauf ☺" not in agenda.stdout.decode():
    fail(f"the agenda does not show the stored name as the form does: {agenda.stdout!r}")
for locale, encoding in ((LATIN1, "latin-1"), (PLAIN, "ascii")):
    where = locale["LC_ALL"]
    shown_there = run(["--upcoming=36500"], product, locale)
    for what, got, utf8 in (("agenda", shown_there.stdout, agenda.stdout), ("standard error", shown_there.stderr,
                                                                             agenda.stderr)):
        controls = [b for b in got if (b < 0x20 and b != 0x0A) or 0x7F <= b <= 0x9F]
        if controls:
            fail(f"{where}: the {what} holds the control bytes {controls}: {got!r}")
        want = terminal_text(utf8.decode("utf-8"), encoding)
        if got != want:
            fail(f"{where}: the {what} is {got!r}, not {want!r}")
    # The calendar and the table stay UTF-8.
    if run(["--export=csv", "--all"], product, locale).stdout != table:
        fail(f"{where}: the table differs from the UTF-8 one")
    there = [line for line in content_lines(run(["--export=ics", "--all"], product, locale).stdout)
             if not line.startswith("DTSTAMP:")]
    if there != [line for line in content_lines(ics) if not line.startswith("DTSTAMP:")]:
        fail(f"{where}: the calendar differs from the UTF-8 one")
latin1_agenda = run(["--upcoming=36500"], product, LATIN1).stdout
if b"M\xfcller ? Lauf ?" not in latin1_agenda:
    fail(f"in Latin-1 the agenda does not show M\\xfcller ? Lauf ?: {latin1_agenda!r}")

for message in failures:
    print("FAIL: " + message, file=sys.stderr)
if failures:
    sys.exit(1)
print("calendar import: passed")
