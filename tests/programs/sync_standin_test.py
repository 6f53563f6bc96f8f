"""special-events --sync against a small stand-in server on 127.0.0.1 for
what real servers do not do on purpose: malformed answers, answers cut off
or too large, errors at each kind of request, a TLS certificate that does
not verify, a port where nothing listens; a stand-in calendar for what
servers do that they cannot be asked to (weak ETags, no ETags, names of
their own for new entries, raw control characters in their answers); and
--import of a published race calendar. Each failure must end with status
1, a message naming it, and the events file and the state file whole.

    sync_standin_test.py PROGRAM PRODUCT_TOOL FOLDER
"""
import os
import re
import subprocess
import sys

import caldav_harness as harness

program, product_tool, folder = sys.argv[1:4]
failures = harness.Failures()
check, equal = failures.check, failures.equal

CALENDAR = "/anna/races/"
COLLECTION = ('<d:response><d:href>/anna/races/</d:href><d:propstat><d:prop><d:resourcetype><d:collection/>'
              '<c:calendar/></d:resourcetype></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>')


def multistatus(*responses):
    return ('<?xml version="1.0"?><d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">' +
            "".join(responses) + "</d:multistatus>")


def listed(href, etag):
    return (f"<d:response><d:href>{href}</d:href><d:propstat><d:prop><d:resourcetype/><d:getetag>{etag}"
            "</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>")


def fetched(href, etag, data):
    data = data.replace("&", "&amp;").replace("<", "&lt;")
    return (f"<d:response><d:href>{href}</d:href><d:propstat><d:prop><d:getetag>{etag}</d:getetag>"
            f"<c:calendar-data>{data}</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
            "</d:response>")


class StandIn(harness.LoopbackServer):
    """Answers each method with answers[method], a function of the path
    giving (status line, body), or "close" to end the connection without a
    word, or ("raw", bytes) to send as they are."""

    def __init__(self, tls_files=None):
        self.answers = {}
        super().__init__(tls_files)

    def answer(self, handler):
        length = int(handler.headers.get("Content-Length") or 0)
        if length:
            handler.rfile.read(length)
        made = self.answers.get(handler.command, lambda path: ("405 Method Not Allowed", ""))(handler.path)
        if made == "close":
            handler.close_connection = True
            return
        if made[0] == "raw":
            handler.wfile.write(made[1])
            handler.close_connection = True
            return
        status, body = made
        data = body.encode() if isinstance(body, str) else body
        try:
            handler.wfile.write(f"HTTP/1.1 {status}\r\nContent-Length: {len(data)}\r\nETag: \"new\"\r\n\r\n"
                                .encode())
            handler.wfile.write(data)
        except ConnectionError:
            # The program hung up on an answer too large for it.
            handler.close_connection = True


def product_for(name, url):
    product = harness.Product(program, product_tool, os.path.join(folder, name), url, "--sample-events")
    return product


def state_is_whole(product, what):
    path = os.path.join(product.folder, "tlxse.p1.sync")
    if not os.path.exists(path):
        return
    with open(path) as state:
        text = state.read()
    check(text.startswith("special-events calendar sync state 1\n") and text.endswith("\nend\n"),
          f"{what}: the state file is not whole: {text[-200:]!r}")


PHONE_ENTRY = harness.phone_entry("ph-1", "Park Run", "20261003")
url = None


def failing_cases():
    """(name, answers, the message's start)."""
    at = f"http://127.0.0.1:{{port}}{CALENDAR}"
    listing_ok = lambda path: ("207 Multi-Status", multistatus(COLLECTION, listed(CALENDAR + "ph-1.ics", '"1"')))
    return [
        ("server error", {"PROPFIND": lambda path: ("500 Internal Server Error", "boom")},
         f'The calendar server answered "500 Internal Server Error" to PROPFIND {at}'),
        ("forbidden", {"PROPFIND": lambda path: ("403 Forbidden", "")},
         f'The calendar server refused access ("403 Forbidden" to PROPFIND {at})'),
        ("html instead of XML", {"PROPFIND": lambda path: ("207 Multi-Status", "<html><body>Login</body></html>")},
         f"The calendar server's answer to PROPFIND {at} cannot be read: it is no DAV:multistatus"),
        ("XML cut off", {"PROPFIND": lambda path: ("207 Multi-Status", multistatus(COLLECTION)[:-30])},
         f"The calendar server's answer to PROPFIND {at} cannot be read: it is no well-formed XML: "),
        ("no answer at all", {"PROPFIND": lambda path: "close"},
         f"Cannot reach the calendar at {at}: "),
        ("an answer cut off",
         {"PROPFIND": lambda path: ("raw", b"HTTP/1.1 207 Multi-Status\r\nContent-Length: 5000\r\n\r\n<d:multi")},
         f"Cannot reach the calendar at {at}: transfer closed with "),
        ("an answer larger than any calendar",
         {"PROPFIND": lambda path: ("207 Multi-Status", "<!--" + "x" * (17 * 1024 * 1024) + "-->")},
         f"Cannot reach the calendar at {at}: its answer is larger than 16 MiB, more than any calendar's"),
        # A multiget answer that cannot be read has its entries fetched one by
        # one: a refused GET ends the sync.
        ("a fetch answered with broken XML, and the entry's GET refused",
         {"PROPFIND": listing_ok, "REPORT": lambda path: ("207 Multi-Status", "<d:multistatus xmlns:d=\"DAV:\">"),
          "GET": lambda path: ("500 Internal Server Error", "")},
         f'The calendar server answered "500 Internal Server Error" to GET {at}ph-1.ics'),
        ("a write refused",
         {"PROPFIND": lambda path: ("207 Multi-Status", multistatus(COLLECTION)),
          "PUT": lambda path: ("507 Insufficient Storage", "")},
         f'The calendar server answered "507 Insufficient Storage" to PUT {at}p1-r1-'),
    ]


def run_failing_cases():
    stand_in = StandIn()
    try:
        for name, answers, expected in failing_cases():
            stand_in.answers = answers
            product = product_for("fail-" + name.replace(" ", "-"), f"http://127.0.0.1:{stand_in.port}{CALENDAR}")
            before = product.events_bytes()
            status, out, err = product.sync()
            equal(status, 1, f"{name}: status (stderr {err!r})")
            equal(out, "", f"{name}: standard output")
            check(err.startswith(expected.format(port=stand_in.port)), f"{name}: standard error {err!r}")
            equal(product.events_bytes(), before, f"{name}: the events file")
            state_is_whole(product, name)
    finally:
        stand_in.stop()


def an_entry_that_cannot_be_read():
    stand_in = StandIn()
    try:
        broken = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nSUMMARY:No day\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
        stand_in.answers = {
            "PROPFIND": lambda path: ("207 Multi-Status",
                                      multistatus(COLLECTION, listed(CALENDAR + "broken.ics", '"1"'),
                                                  listed(CALENDAR + "ph-1.ics", '"2"'))),
            "REPORT": lambda path: ("207 Multi-Status", multistatus(fetched(CALENDAR + "broken.ics", '"1"', broken),
                                                                    fetched(CALENDAR + "ph-1.ics", '"2"', PHONE_ENTRY))),
            "PUT": lambda path: ("201 Created", ""),
        }
        product = product_for("unreadable", f"http://127.0.0.1:{stand_in.port}{CALENDAR}")
        status, out, err = product.sync()
        equal(status, 1, "unreadable: status")
        equal(out, "4 sent, 1 received, 0 deleted, 0 conflicts\n", "unreadable: the rest is synced")
        check(err.startswith("The calendar entry /anna/races/broken.ics cannot be read (it has no start (DTSTART) "
                             "that can be read): it is left as it is\n"), f"unreadable: {err!r}")
        check(("Park Run", "2026-10-03") in product.side(), "unreadable: the readable entry came")
        state_is_whole(product, "unreadable")
    finally:
        stand_in.stop()


def tls_and_connections():
    key, certificate = os.path.join(folder, "key.pem"), os.path.join(folder, "certificate.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-days", "2",
                    "-keyout", key, "-out", certificate], check=True, capture_output=True)
    stand_in = StandIn((certificate, key))
    try:
        stand_in.answers = {"PROPFIND": lambda path: ("207 Multi-Status", multistatus(COLLECTION))}
        product = product_for("tls", f"https://127.0.0.1:{stand_in.port}{CALENDAR}")
        status, out, err = product.sync()
        equal(status, 1, "tls: status")
        check(err.startswith(f"Cannot reach the calendar at https://127.0.0.1:{stand_in.port}{CALENDAR}: SSL "
                             "certificate problem: self-signed certificate"), f"tls: {err!r}")
    finally:
        stand_in.stop()

    port = harness.free_port()
    product = product_for("refused", f"http://127.0.0.1:{port}{CALENDAR}")
    status, out, err = product.sync()
    equal(status, 1, "refused: status")
    check(err.startswith(f"Cannot reach the calendar at http://127.0.0.1:{port}{CALENDAR}: Failed to connect to "
                         f"127.0.0.1 port {port}"), f"refused: {err!r}")

    # Plain http to another machine is refused before anything is sent.
    product = product_for("plain", "http://192.0.2.1/anna/races/")
    status, out, err = product.sync()
    equal((status, err), (1, 'The url of [participant 1] in tlxse.dav cannot be used: "http://192.0.2.1/anna/races/" '
                             'is plain http to another machine, which would send the password unencrypted: use '
                             'https\n'), "plain http")


SEASON = (
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Lakeside Runners//Season//EN\r\nBEGIN:VTIMEZONE\r\n"
    "TZID:America/New_York\r\nBEGIN:STANDARD\r\nDTSTART:19701101T020000\r\nTZOFFSETFROM:-0400\r\n"
    "TZOFFSETTO:-0500\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\n"
    "DTSTART:19700308T020000\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
    "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nUID:a@lakeside\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;TZID=America/New_York:20300518T2130"
    "00\r\nSUMMARY:Night 5K\\, lakeside\r\nLOCATION:Pier 4\\; north gate\r\nDESCRIPTION:Head torches\\nNo dogs\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:b@lakeside\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20200606\r\n"
    "RRULE:FREQ=YEARLY\r\nSUMMARY:Summer Mile\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n")


def import_a_season():
    product = product_for("import", "https://dav.example.org/unused/")
    with open(os.path.join(product.folder, "season.ics"), "w", newline="") as out:
        out.write(SEASON)
    status, out, err = product.run("--import=season.ics")
    equal(status, 0, f"import: status (stderr {err!r})")
    lines = out.splitlines()
    check('added "Night 5K, lakeside" 05-18-2030' in lines, f"import: {out!r}")
    check(any(line.startswith('added "Summer Mile" 06-06-') for line in lines), f"import: {out!r}")
    equal(lines[-1], "2 added, 0 skipped", "import: the summary")
    check(err.startswith('"Summer Mile" repeats: its next occurrence, 06-06-'), f"import: stderr {err!r}")
    record = harness.Product.records(product)[-2]
    equal(record[2:], ("Night 5K, lakeside", "2030-05-18"), "import: the timed race's name and day")
    data = product.events_bytes()
    number = product.record_number_of("Night 5K, lakeside")
    stored = data[(number - 1) * 520:number * 520]
    equal(stored[53:113].decode("cp437").rstrip(), "Pier 4; north gate", "import: the location")
    equal(stored[113:173].decode("cp437").rstrip(), "Head torches", "import: the description's first line")

    before = product.events_bytes()
    status, out, err = product.run("--import=season.ics")
    equal((status, out.splitlines()[-1]), (0, "0 added, 2 skipped"), "import: a second import")
    equal(product.events_bytes(), before, "import: a second import writes nothing")

    with open(os.path.join(product.folder, "races.csv"), "w") as out:
        out.write("date,race\n2030-05-18,Night 5K\n")
    status, out, err = product.run("--import=races.csv")
    equal((status, out, err), (1, "", "Cannot import races.csv: it is no iCalendar file (it does not begin with "
                                      "BEGIN:VCALENDAR)\n"), "import: a table")
    equal(product.events_bytes(), before, "import: a refused file writes nothing")


def summary_line(sent=0, received=0, deleted=0, conflicts=0):
    return f"{sent} sent, {received} received, {deleted} deleted, {conflicts} conflict{'' if conflicts == 1 else 's'}\n"


def what_real_servers_do():
    """Weak ETags, no ETags, names of the server's own for new entries (with
    a Location header and without): a change on each side reaches the
    other, nothing is doubled, blanked or deleted, and no conflict is named
    that no one made."""
    no_etags = "The calendar server gives no ETags: each sync reads every entry of the calendar\n"
    for etags, naming in [("weak", "client"), ("none", "client"), ("strong", "location"), ("strong", "own")]:
        name = f"{etags}-{naming}"
        calendar = harness.StandInCalendar(CALENDAR, etags=etags, naming=naming)
        try:
            product = product_for(name, f"http://127.0.0.1:{calendar.port}{CALENDAR}")
            quiet = no_etags if etags == "none" else ""
            events = len(product.side())
            status, out, err = product.sync()
            equal((status, out), (0, summary_line(sent=events)), f"{name}: the first sync (stderr {err!r})")
            status, out, err = product.sync()
            equal((status, out, err), (0, summary_line(), quiet), f"{name}: a sync with nothing changed")
            equal(len(calendar.entries), events, f"{name}: the calendar's entries")

            first = product.records()[0][2]
            product.change_record(1, name="Renamed here")
            status, out, err = product.sync()
            equal((status, out, err), (0, summary_line(sent=1), quiet), f"{name}: a change here")
            check(any(summary == "Renamed here" for _, summary in calendar.uids().values()),
                  f"{name}: the change here is in the calendar: {calendar.uids()}")

            href, (text, _) = sorted((h, e) for h, e in calendar.entries.items() if "Renamed here" not in e[0])[0]
            calendar.put(href, re.sub(r"SUMMARY:[^\r\n]*", "SUMMARY:Renamed there", text, count=1))
            status, out, err = product.sync()
            equal((status, out, err), (0, summary_line(received=1), quiet), f"{name}: a change in the calendar")
            names = [entry[0] for entry in product.side()]
            check("Renamed there" in names and "Renamed here" in names and first not in names,
                  f"{name}: the events here: {names}")
            equal(len(product.side()), events, f"{name}: nothing doubled or lost here")
            equal(len(calendar.entries), events, f"{name}: nothing doubled or lost there")
            state_is_whole(product, name)
        finally:
            calendar.stop()


def raw_control_characters():
    calendar = harness.StandInCalendar(CALENDAR)
    try:
        calendar.put(CALENDAR + "esc.ics", harness.phone_entry("esc", "Harbour\x1b10K", "20261004"))
        calendar.put(CALENDAR + "vt.ics", harness.phone_entry("vt", "Bay\x0b\x0c\x01Run", "20261005"))
        product = product_for("control", f"http://127.0.0.1:{calendar.port}{CALENDAR}")
        events = len(product.side())
        status, out, err = product.sync()
        equal((status, out), (0, summary_line(sent=events, received=2)), f"control: the sync (stderr {err!r})")
        check("from the calendar has characters the form cannot show" in err, f"control: the note {err!r}")
        check(("Harbour?10K", "2026-10-04") in product.side() and ("Bay???Run", "2026-10-05") in product.side(),
              f"control: the names here: {product.side()}")
        equal(product.sync()[:2], (0, summary_line()), "control: the next sync")
    finally:
        calendar.stop()


os.makedirs(folder, exist_ok=True)
cases = [run_failing_cases, an_entry_that_cannot_be_read, tls_and_connections, import_a_season,
         what_real_servers_do, raw_control_characters]
passed = failed = 0
for case in cases:
    before = len(failures.messages)
    try:
        case()
    except Exception as error:
        failures.messages.append(f"{case.__name__}: {type(error).__name__}: {error}")
    ok = len(failures.messages) == before
    passed, failed = passed + ok, failed + (not ok)
    print(f"{case.__name__}: {'ok' if ok else 'FAILED'}")
for message in failures.messages:
    print("FAIL:", message, file=sys.stderr)
print(f"stand-in: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
