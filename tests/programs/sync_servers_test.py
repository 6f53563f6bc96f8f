"""special-events --sync against a real CalDAV server (Radicale or Xandikos,
as the first argument names it), with vdirsyncer and khal as the phone that
syncs the same calendar: every case in a calendar of its own on one server.

    sync_servers_test.py radicale|xandikos PROGRAM PRODUCT_TOOL FOLDER
"""
import os
import sys
import time

import caldav_harness as harness

kind, program, product_tool, folder = sys.argv[1:5]
failures = harness.Failures()
check, equal = failures.check, failures.equal

SAMPLE = [("City Marathon", "2027-03-14"), ("Harbour 10K", "2026-09-12"),
          ("Riverside Half Marathon", "2027-05-02"), ("Turkey Trot 5K", "2026-11-26")]


class Case:
    """A calendar of its own, a product directory syncing with it through the
    proxy, and a phone syncing with it directly."""

    def __init__(self, name, *tool_options, phone=True):
        self.name = name
        self.path = server.make_calendar(name)
        self.folder = os.path.join(folder, name)
        os.makedirs(self.folder)
        self.product = harness.Product(program, product_tool, os.path.join(self.folder, "product"),
                                       f"http://127.0.0.1:{proxy.port}{self.path}", *(tool_options or ["--sample-events"]))
        self.phone = harness.Phone(os.path.join(self.folder, "phone"), server.port, self.path,
                                   server.has_users) if phone else None
        proxy.on_request = None
        proxy.log.clear()

    def sync(self, *arguments, expect_status=0, expect_out=None, expect_err=""):
        status, out, err = self.product.sync(*arguments, proxy=proxy)
        equal(status, expect_status, f"{self.name}: --sync status (stderr {err!r})")
        if expect_out is not None:
            equal(out, expect_out, f"{self.name}: --sync output")
        if expect_err is not None:
            equal(err, expect_err, f"{self.name}: --sync standard error")
        return status, out, err

    def calendar(self):
        return harness.calendar_side(server.port, self.path)

    def converged(self, what):
        here, there = self.product.side(), self.calendar()
        equal(there, here, f"{self.name}: {what}: the calendar and the events file")
        check(len(set(here)) == len(here), f"{self.name}: {what}: an event is doubled: {here}")
        return here


def summary(sent=0, received=0, deleted=0, conflicts=0):
    return (f"{sent} sent, {received} received, {deleted} deleted, {conflicts} "
            f"conflict{'' if conflicts == 1 else 's'}\n")


def first_sync_and_the_phone():
    """The new user's way: the two settings lines, --sync, the events in
    khal; a race added and another moved in khal, synced by vdirsyncer and
    then by --sync, both on the form; a second sync with nothing to do costs
    one request."""
    case = Case("first")
    case.sync(expect_out=summary(sent=4))
    equal(case.calendar(), SAMPLE, "first: the calendar after the first sync")
    case.phone.sync()
    listing = case.phone.listing()
    for name, _ in SAMPLE:
        check(name in listing, f"first: khal does not list {name!r}: {listing}")

    case.phone.new("2026-10-10", "Autumn 10K")
    case.phone.new("2026-10-17", "Timed Run", times=("08:30", "10:00"))
    case.phone.edit("Harbour 10K", yyyymmdd="20260913")
    case.phone.sync()
    case.sync("--verbose", expect_out=None)
    here = case.converged("after the phone's changes")
    for event in [("Autumn 10K", "2026-10-10"), ("Timed Run", "2026-10-17"), ("Harbour 10K", "2026-09-13")]:
        check(event in here, f"first: {event} is not among the events: {here}")
    # The form shows the events of the file: the export reads them as it does.
    status, table, _ = case.product.run("--export=csv", "--all")
    check(status == 0 and "Autumn 10K" in table and "2026-09-13" in table, f"first: the table: {table}")

    proxy.log.clear()
    case.sync(expect_out=summary())
    equal(len(proxy.log), 1, f"first: requests of a sync with no change ({proxy.log})")
    equal(proxy.log[0][0], "PROPFIND", "first: the one request")


def edits_and_deletes_each_way():
    case = Case("edits")
    case.sync(expect_out=summary(sent=4))
    case.phone.sync()

    # Here: renamed, and another deleted; there (the phone): moved, and
    # another deleted.
    case.product.change_record(case.product.record_number_of("City Marathon"), name="City Marathon 2027")
    case.product.change_record(case.product.record_number_of("Turkey Trot 5K"), status="d")
    case.phone.edit("Harbour 10K", new_summary="Harbour 10K (new course)", yyyymmdd="20260920")
    case.phone.delete("Riverside Half Marathon")
    case.phone.sync()
    case.sync(expect_out=summary(sent=1, received=1, deleted=2))
    equal(case.converged("after an edit and a delete each way"),
          [("City Marathon 2027", "2027-03-14"), ("Harbour 10K (new course)", "2026-09-20")], "edits: the events")
    case.phone.sync()
    equal(case.phone.side(), case.product.side(), "edits: the phone after its next sync")
    case.sync(expect_out=summary())


def conflicts():
    case = Case("conflicts")
    case.sync(expect_out=summary(sent=4))
    case.phone.sync()

    # Changed on both sides: this program's version wins, the calendar's is
    # named.
    case.product.change_record(case.product.record_number_of("City Marathon"), name="City Marathon here")
    case.phone.edit("City Marathon", new_summary="City Marathon there", yyyymmdd="20270315")
    # Deleted here, changed there: it comes back here.
    case.product.change_record(case.product.record_number_of("Harbour 10K"), status="d")
    case.phone.edit("Harbour 10K", yyyymmdd="20260919")
    # Deleted there, changed here: it goes back there.
    case.product.change_record(case.product.record_number_of("Turkey Trot 5K"), comment="Pie afterwards")
    case.phone.delete("Turkey Trot 5K")
    case.phone.sync()
    status, out, err = case.sync(expect_out=summary(sent=2, received=1, conflicts=3), expect_err=None)
    for line in ['"City Marathon here" 03-14-2027 was changed here and in the calendar: this program\'s version is '
                 'kept; the calendar had "City Marathon there" 03-15-2027',
                 '"Harbour 10K" 09-19-2026 was deleted here but changed in the calendar: it is added back here',
                 '"Turkey Trot 5K" 11-26-2026 was deleted in the calendar but changed here: it is sent back to the '
                 'calendar']:
        check(line in err.splitlines(), f"conflicts: no line {line!r} in {err!r}")
    equal(case.converged("after the conflicts"),
          [("City Marathon here", "2027-03-14"), ("Harbour 10K", "2026-09-19"),
           ("Riverside Half Marathon", "2027-05-02"), ("Turkey Trot 5K", "2026-11-26")], "conflicts: the events")
    case.phone.sync()
    equal(case.phone.side(), case.product.side(), "conflicts: the phone after its next sync")


def fifty_events():
    case = Case("fifty", "--numbered-events", "50")
    case.sync(expect_out=summary(sent=50))
    case.phone.sync()
    case.phone.new("2031-01-01", "One too many")
    case.phone.sync()
    case.sync(expect_out=summary(), expect_err='1 entry of the calendar is left there: the participant has 50 '
                                               'events (--verbose names them)\n')
    equal(len(case.product.side()), 50, "fifty: the events")
    equal(len(case.calendar()), 51, "fifty: the calendar's entries")
    # Room again: it arrives.
    case.product.change_record(1, status="d")
    case.sync(expect_out=summary(received=1, deleted=1))
    case.converged("fifty, once there was room")
    check(("One too many", "2031-01-01") in case.product.side(), "fifty: the entry left in the calendar came")


def another_client_between_the_listing_and_the_write():
    """A 412 race: the phone's change lands after the program listed the
    calendar and before its PUT: the PUT is refused, the entry fetched and
    decided again."""
    case = Case("race", phone=False)
    case.sync(expect_out=summary(sent=4))
    case.product.change_record(case.product.record_number_of("City Marathon"), comment="Start wave B")
    entries = harness.entries_of(server.port, case.path)
    href = next(h for h, (_, text) in entries.items() if "City Marathon" in text)

    def other_client(index, method, path, headers, body):
        if method == "PUT" and headers.get("If-Match"):
            etag, text = harness.entries_of(server.port, case.path)[href]
            if "20270321" not in text:
                return lambda: harness.put_entry(server.port, href, harness.changed_entry(text, yyyymmdd="20270321"),
                                                 etag)
        return None

    proxy.on_request = other_client
    case.sync(expect_out=summary(sent=1, conflicts=1),
              expect_err='"City Marathon" 03-14-2027 was changed in the calendar meanwhile: this program\'s version is '
                         'kept; the calendar had "City Marathon" 03-21-2027\n')
    equal([method for method, _ in proxy.log], ["PROPFIND", "PUT", "GET", "PUT"], "race: the requests")
    case.converged("after the race")
    _, text = harness.entries_of(server.port, case.path)[href]
    check("Start wave B" in text.replace("\r\n ", ""), "race: the program's version is in the calendar")


def scenario(case):
    """Changes on both sides for one sync to carry: each way a new event,
    a change and a delete; the other client's are made over HTTP."""
    product = case.product
    product.change_record(product.record_number_of("City Marathon"), name="City Marathon renamed")
    product.change_record(product.record_number_of("Turkey Trot 5K"), status="d")
    entries = harness.entries_of(server.port, case.path)
    for href, (etag, text) in entries.items():
        if "Harbour 10K" in text:
            harness.put_entry(server.port, href, harness.changed_entry(text, yyyymmdd="20260926"), etag)
        if "Riverside" in text:
            harness.delete_entry(server.port, href)
    harness.put_entry(server.port, case.path + "other-1.ics", harness.phone_entry("other-1", "Added there", "20261224"))


def killed_at_each_step():
    """The program killed with SIGKILL at each request of a sync, before the
    server had it and after the server carried it out, then synced again:
    both sides as an uninterrupted sync leaves them, nothing doubled or
    lost."""
    whole = Case("kill-reference", phone=False)
    whole.sync(expect_out=summary(sent=4))
    scenario(whole)
    proxy.log.clear()
    whole.sync(expect_out=summary(sent=1, received=2, deleted=2))
    steps = len(proxy.log)
    expected = whole.converged("uninterrupted")
    equal(expected, [("Added there", "2026-12-24"), ("City Marathon renamed", "2027-03-14"),
                     ("Harbour 10K", "2026-09-26")], "kill: the reference's events")

    for step in range(1, steps + 1):
        for when in ("kill-before", "kill-after"):
            case = Case(f"kill-{step}-{when}", phone=False)
            case.sync(expect_out=summary(sent=4))
            scenario(case)
            proxy.on_request = lambda index, *rest, step=step, when=when: when if index == step else None
            status, _, _ = case.product.sync(proxy=proxy)
            equal(status, -9, f"{case.name}: killed")
            proxy.on_request = None
            case.sync(expect_out=None)
            equal(case.converged("after the kill and a sync"), expected, f"{case.name}: the events")
            case.sync(expect_out=summary())


def server_stopped_mid_sync():
    case = Case("stopped", phone=False)
    case.sync(expect_out=summary(sent=4))
    scenario(case)
    # The server goes away as the sync's third request arrives.
    proxy.on_request = lambda index, *rest: server.stop if index == 3 else None
    status, out, err = case.product.sync(proxy=proxy)
    equal(status, 1, "stopped: status")
    check(err.startswith(f"Cannot reach the calendar at http://127.0.0.1:{proxy.port}{case.path}: "),
          f"stopped: the message: {err!r}")
    proxy.on_request = None
    server.start()
    case.sync(expect_out=None)
    equal(len(case.converged("after the server came back")), 3, "stopped: the events")


def refusals():
    case = Case("refusals", phone=False)
    if server.has_users:
        with open(os.path.join(case.product.home, ".netrc"), "w") as netrc:
            netrc.write(f"machine 127.0.0.1 login {harness.USER} password wrong\n")
        case.sync(expect_status=1, expect_out="",
                  expect_err=f'The calendar server refused the user "anna" ("401 Unauthorized" to PROPFIND '
                             f'http://127.0.0.1:{proxy.port}{case.path}): the password in ~/.netrc, or the one typed, '
                             f'is not its password\n')
    missing = case.path.rstrip("/") + "-missing/"
    with open(os.path.join(case.product.folder, "tlxse.dav"), "w") as settings:
        settings.write(f"[participant 1]\nurl = http://127.0.0.1:{proxy.port}{missing}\nuser = anna\n")
    with open(os.path.join(case.product.home, ".netrc"), "w") as netrc:
        netrc.write(f"machine 127.0.0.1 login {harness.USER} password {harness.PASSWORD}\n")
    before = case.product.events_bytes()
    case.sync(expect_status=1, expect_out="",
              expect_err=f'There is no calendar at http://127.0.0.1:{proxy.port}{missing} ("404 Not Found" to '
                         f'PROPFIND)\n')
    equal(case.product.events_bytes(), before, "refusals: the events file")
    check(not os.path.exists(os.path.join(case.product.folder, "tlxse.p1.sync")), "refusals: a state file was written")


os.makedirs(folder, exist_ok=True)
def full_records(product):
    """The participant's active events with every value the record holds:
    (name, date, the record's bytes past the name and date)."""
    data = product.events_bytes()
    out = []
    for at in range(0, len(data) - len(data) % 520, 520):
        record = data[at:at + 520]
        if chr(record[0]) == "a" and record[1:3] == b"\x01\x00":
            out.append((record[3:53].decode("cp437").rstrip(" "), record[53:233] + record[239:]))
    return sorted(out)


def two_products_and_a_phone():
    """Two people with a product each and a phone client (python caldav) on
    one calendar, through a day of edits on every side, a move to another
    calendar and back among them: each log holds exactly its own races with
    all their values, the calendar everyone's, and no sync names a conflict
    no one made. SE_EARLIER_PROGRAM, when set, makes Anna's first sync with
    that (earlier) version, whose state file the rest carry over."""
    name = "family"
    path = server.make_calendar(name)
    other = server.make_calendar("family-elsewhere")
    base = os.path.join(folder, name)
    url = f"http://127.0.0.1:{proxy.port}{path}"
    anna = harness.Product(program, product_tool, os.path.join(base, "anna"), url, "--sample-events",
                           "--name", "Walker,Anna")
    ben = harness.Product(program, product_tool, os.path.join(base, "ben"), url, "--sample-events",
                          "--name", "Walker,Ben")
    phone = harness.CaldavPhone(server.port, server.has_users)
    earlier = os.environ.get("SE_EARLIER_PROGRAM")
    proxy.on_request = None

    def sync(product, expected, who, program_file=None):
        if program_file:
            product.program, kept = program_file, product.program
        status, out, err = product.sync(proxy=proxy)
        if program_file:
            product.program = kept
        equal((status, out, err), (0, expected, ""), f"{name}: {who}'s sync")

    # Anna synced with the earlier version before Ben came to the calendar.
    sync(anna, summary(sent=4), "Anna's first", earlier)
    sync(anna, summary(), "Anna's first with this version")
    sync(ben, summary(sent=4), "Ben's first")
    anna_values, ben_values = full_records(anna), full_records(ben)
    equal(len(harness.entries_of(server.port, path)), 8, f"{name}: the calendar holds both logs' races")
    sync(anna, summary(), "Anna's sync after Ben's first")
    sync(ben, summary(), "Ben's second")

    # The phone renames Anna's marathon, moves Ben's 10K to another calendar
    # and back (stored under the library's own names), and Ben deletes his
    # half marathon here.
    def phone_event(summary_text, product):
        for event in phone.calendar(path).events():
            vevent = event.vobject_instance.vevent
            if str(vevent.summary.value) == summary_text and str(vevent.uid.value) in uids_of(product):
                return event
        raise RuntimeError(f"the phone finds no {summary_text!r} of {product.folder}")

    marathon = phone_event("City Marathon", anna)
    marathon.vobject_instance.vevent.summary.value = "City Marathon 2027"
    marathon.save()
    ten_k = phone_event("Harbour 10K", ben)
    phone.calendar(other).save_event(ten_k.data)
    ten_k.delete()
    for event in phone.calendar(other).events():
        phone.calendar(path).save_event(event.data)
        event.delete()
    ben.change_record(ben.record_number_of("Riverside Half Marathon"), status="d")

    sync(anna, summary(received=1), "Anna's sync after the phone")
    sync(ben, summary(deleted=1), "Ben's sync after the phone and his delete")
    sync(anna, summary(), "Anna's sync after Ben's")
    # A comment of Ben's reaches his own entry only.
    ben.change_record(ben.record_number_of("Turkey Trot 5K"), comment="Pie with Anna afterwards")
    sync(ben, summary(sent=1), "Ben's sync of his comment")
    sync(anna, summary(), "Anna's sync after Ben's comment")

    anna_now, ben_now = full_records(anna), full_records(ben)
    equal([n for n, _ in anna_now], sorted(["City Marathon 2027", "Harbour 10K", "Riverside Half Marathon",
                                            "Turkey Trot 5K"]), f"{name}: Anna's log")
    equal([values for n, values in anna_now if n != "City Marathon 2027"],
          [values for n, values in anna_values if n != "City Marathon"], f"{name}: Anna's other values")
    equal([n for n, _ in ben_now], ["City Marathon", "Harbour 10K", "Turkey Trot 5K"], f"{name}: Ben's log")
    equal(dict(ben_now)["Harbour 10K"], dict(ben_values)["Harbour 10K"], f"{name}: Ben's moved 10K keeps its values")
    texts = [text for _, text in harness.entries_of(server.port, path).values()]
    equal(len(texts), 7, f"{name}: the calendar holds everyone's races")
    equal(sum("Pie with Anna afterwards" in text.replace("\r\n ", "") for text in texts), 1,
          f"{name}: Ben's comment is in his entry alone")


def both_on_the_earlier_version():
    """Anna and Ben both synced the family calendar with the earlier version
    (SE_EARLIER_PROGRAM), which took each one's races in as the other's
    events. With this version a delete or a change of such a copy stays in
    the log it was made in: the owner's race and its values are kept."""
    name = "family-earlier"
    path = server.make_calendar(name)
    base = os.path.join(folder, name)
    url = f"http://127.0.0.1:{proxy.port}{path}"
    earlier = os.environ["SE_EARLIER_PROGRAM"]
    anna = harness.Product(earlier, product_tool, os.path.join(base, "anna"), url, "--sample-events",
                           "--name", "Walker,Anna")
    ben = harness.Product(earlier, product_tool, os.path.join(base, "ben"), url, "--sample-events",
                          "--name", "Walker,Ben")
    for number in range(1, 5):
        ben.change_record(number, name=ben.records()[number - 1][2] + " B")
    proxy.on_request = None

    def sync(product, expected, who):
        status, out, err = product.sync(proxy=proxy)
        equal((status, out, err), (0, expected, ""), f"{name}: {who}'s sync")

    sync(anna, summary(sent=4), "Anna's first, earlier")
    sync(ben, summary(sent=4, received=4), "Ben's first, earlier")
    sync(anna, summary(received=4), "Anna's second, earlier")
    anna_before = full_records(anna)
    anna.program = ben.program = program
    sync(anna, summary(), "Anna's first with this version")
    sync(ben, summary(), "Ben's first with this version")

    # Ben deletes his copy of Anna's marathon and comments on his copy of her 10K.
    copies = {stored: number for number, (status, _, stored, _) in enumerate(ben.records(), start=1)
              if status == "a" and number > 4}
    ben.change_record(copies["City Marathon"], status="d")
    ben.change_record(copies["Harbour 10K"], comment="Ben's note")
    sync(ben, summary(), "Ben's sync of his copies")
    sync(anna, summary(), "Anna's sync after Ben's")
    equal(full_records(anna), anna_before, f"{name}: Anna's log")
    texts = [text for _, text in harness.entries_of(server.port, path).values()]
    equal(len(texts), 8, f"{name}: the calendar holds both logs' races")
    equal(sum("Ben's note" in text.replace("\r\n ", "") for text in texts), 0, f"{name}: Ben's note stays his")


def uids_of(product):
    """The UIDs the product's state file links to its events."""
    state = os.path.join(product.folder, "tlxse.p1.sync")
    with open(state) as text:
        return {line.split(" ")[6] for line in text.read().splitlines() if line.startswith("event ")}


server = harness.SERVERS[kind](folder)
server.start()
proxy = harness.Proxy(server.port)
cases = [first_sync_and_the_phone, edits_and_deletes_each_way, conflicts, fifty_events,
         another_client_between_the_listing_and_the_write, killed_at_each_step, server_stopped_mid_sync, refusals,
         two_products_and_a_phone]
if os.environ.get("SE_EARLIER_PROGRAM"):
    cases.append(both_on_the_earlier_version)
passed = failed = 0
try:
    for case in cases:
        before = len(failures.messages)
        started = time.monotonic()
        try:
            case()
        except Exception as error:  # a case that broke is a failed case; the others still run
            failures.messages.append(f"{case.__name__}: {type(error).__name__}: {error}")
        if len(failures.messages) == before:
            passed += 1
        else:
            failed += 1
        print(f"{case.__name__}: {'ok' if len(failures.messages) == before else 'FAILED'} "
              f"({time.monotonic() - started:.1f} s)")
finally:
    proxy.stop()
    server.stop()
for message in failures.messages:
    print("FAIL:", message, file=sys.stderr)
print(f"{kind}: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
