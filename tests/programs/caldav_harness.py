"""What the calendar sync's program tests share: real CalDAV servers
(Radicale and Xandikos, Debian's packages) started on 127.0.0.1 on a free
port with folders of their own, a proxy between the program and the server
that counts the requests and can kill the program or cut the connection at
any of them, a second client (vdirsyncer with khal, the "phone"), product
directories made with the product tool, and readers of both sides.

Every wait is bounded in count and in time; every server and proxy is
stopped by the test that started it. Nothing talks to anything but this
machine."""
import http.client
import http.server
import os
import re
import shutil
import signal
import socket
import ssl
import struct
import subprocess
import threading
import time
import urllib.parse
import xml.etree.ElementTree as ElementTree

import icalendar

USER = "anna"
PASSWORD = "s3cret-pass"
DAV = "{DAV:}"


class Failures:
    def __init__(self):
        self.messages = []

    def check(self, condition, message):
        if not condition:
            self.messages.append(message)
        return condition

    def equal(self, got, expected, what):
        return self.check(got == expected, f"{what}: got {got!r}, expected {expected!r}")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(condition, seconds, what):
    """Waits until condition() is true, at most seconds (in steps of 50 ms)."""
    deadline = time.monotonic() + seconds
    for _ in range(int(seconds / 0.05) + 1):
        if condition():
            return
        if time.monotonic() > deadline:
            break
        time.sleep(0.05)
    raise RuntimeError(f"gave up waiting for {what} after {seconds} s")


def request(port, method, path, body=None, headers=None, auth=True, timeout=10):
    """One request to a server of this machine: (status, headers, body)."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    headers = dict(headers or {})
    if auth:
        import base64
        headers["Authorization"] = "Basic " + base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()
    try:
        connection.request(method, path, body=body, headers=headers)
        response = connection.getresponse()
        return response.status, dict(response.getheaders()), response.read()
    finally:
        connection.close()


# --- Servers ------------------------------------------------------------------------


class Server:
    """A CalDAV server of this machine; calendars are made with MKCALENDAR."""

    kind = ""
    has_users = False

    def __init__(self, folder):
        self.folder = folder
        self.port = free_port()
        self.process = None
        self.log = open(os.path.join(folder, f"{self.kind}.log"), "wb")

    def command(self):
        raise NotImplementedError

    def start(self):
        # One process at a time: one still running is stopped first, so that
        # none is ever left behind.
        self.stop()
        self.process = subprocess.Popen(self.command(), stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT, env=self.environment())

        def answers():
            if self.process.poll() is not None:
                raise RuntimeError(f"{self.kind} ended with status {self.process.returncode}")
            try:
                return request(self.port, "PROPFIND", "/", headers={"Depth": "0"}, timeout=2)[0] > 0
            except OSError:
                return False

        wait_until(answers, 30, f"{self.kind} to answer on port {self.port}")

    def environment(self):
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.folder, "LC_ALL": "C.UTF-8"}

    def stop(self):
        if self.process is None or self.process.poll() is not None:
            return
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout=10)

    def calendar_path(self, name):
        raise NotImplementedError

    def make_calendar(self, name):
        path = self.calendar_path(name)
        status, _, body = request(self.port, "MKCALENDAR", path)
        if status not in (200, 201):
            raise RuntimeError(f"MKCALENDAR {path} answered {status}: {body[:200]!r}")
        return path


class Radicale(Server):
    kind = "radicale"
    has_users = True

    def command(self):
        storage = os.path.join(self.folder, "collections")
        os.makedirs(storage, exist_ok=True)
        users = os.path.join(self.folder, "users")
        with open(users, "w") as out:
            out.write(f"{USER}:{PASSWORD}\n")
        config = os.path.join(self.folder, "config")
        with open(config, "w") as out:
            out.write(f"[server]\nhosts = 127.0.0.1:{self.port}\n[auth]\ntype = htpasswd\nhtpasswd_filename = {users}\n"
                      f"htpasswd_encryption = plain\n[storage]\nfilesystem_folder = {storage}\n"
                      f"[logging]\nlevel = warning\n")
        return ["radicale", "--config", config]

    def calendar_path(self, name):
        return f"/{USER}/{name}/"


class Xandikos(Server):
    # Xandikos keeps no users of its own (it is meant to sit behind a web
    # server that checks them); the program's password goes unused there.
    kind = "xandikos"

    def command(self):
        return ["xandikos", "-d", os.path.join(self.folder, "data"), "-l", "127.0.0.1", "-p", str(self.port),
                "--defaults"]

    def calendar_path(self, name):
        return f"/user/calendars/{name}/"


class SabreDAV(Server):
    """Debian's SabreDAV (php-sabre-dav), the engine under many hosted
    calendars, behind PHP's own web server, with the project's
    sabredav_server.php and its SQLite database in the test's folder."""

    kind = "sabredav"
    has_users = True

    def command(self):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sabredav_server.php")
        return ["php", "-S", f"127.0.0.1:{self.port}", "-t", self.folder, script]

    def environment(self):
        environment = super().environment()
        environment["SE_SABRE_DATABASE"] = os.path.join(self.folder, "sabredav.sqlite")
        return environment

    def calendar_path(self, name):
        return f"/calendars/{USER}/{name}/"


SERVERS = {"radicale": Radicale, "xandikos": Xandikos, "sabredav": SabreDAV}


# --- The calendar as another client reads and writes it ------------------------------


def entries_of(port, path):
    """Every entry of the calendar: {href: (etag, icalendar text)}."""
    body = ('<?xml version="1.0"?><d:propfind xmlns:d="DAV:"><d:prop><d:getetag/><d:resourcetype/></d:prop>'
            '</d:propfind>')
    status, _, answer = request(port, "PROPFIND", path, body=body,
                                headers={"Depth": "1", "Content-Type": "application/xml; charset=utf-8"})
    if status != 207:
        raise RuntimeError(f"PROPFIND {path} answered {status}")
    entries = {}
    for response in ElementTree.fromstring(answer).iter(DAV + "response"):
        href = urllib.parse.unquote(response.find(DAV + "href").text.strip())
        if "://" in href:
            href = "/" + href.split("://", 1)[1].split("/", 1)[1]
        if href.rstrip("/") == path.rstrip("/"):
            continue
        got, headers, data = request(port, "GET", urllib.parse.quote(href))
        if got == 200:
            entries[href] = (headers.get("ETag") or headers.get("etag"), data.decode())
    return entries


def shared_values(text):
    """(summary, yyyy-mm-dd of DTSTART) of an entry's first VEVENT."""
    for component in icalendar.Calendar.from_ical(text).walk("VEVENT"):
        start = component.decoded("DTSTART")
        day = start.date() if hasattr(start, "date") else start
        return str(component.get("SUMMARY", "")), day.isoformat()
    return None


def calendar_side(port, path):
    """The calendar's events as sorted (name, date) pairs."""
    return sorted(shared_values(text) for _, text in entries_of(port, path).values())


def phone_entry(uid, summary, yyyymmdd, extra=""):
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//other client//EN\r\nBEGIN:VEVENT\r\n"
            f"UID:{uid}\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:{yyyymmdd}\r\nSUMMARY:{summary}\r\n"
            f"{extra}END:VEVENT\r\nEND:VCALENDAR\r\n")


def changed_entry(text, summary=None, yyyymmdd=None):
    """An entry as another client changes it: a new name or a new day."""
    calendar = icalendar.Calendar.from_ical(text)
    for component in calendar.walk("VEVENT"):
        if summary is not None:
            component["SUMMARY"] = summary
        if yyyymmdd is not None:
            import datetime
            day = datetime.date(int(yyyymmdd[:4]), int(yyyymmdd[4:6]), int(yyyymmdd[6:]))
            for name in ("DTSTART", "DTEND"):
                if name in component:
                    del component[name]
            component.add("DTSTART", day)
            component.add("DTEND", day + datetime.timedelta(days=1))
        if "SEQUENCE" in component:
            component["SEQUENCE"] = int(component["SEQUENCE"]) + 1
    return calendar.to_ical().decode()


def put_entry(port, href, text, etag=None):
    headers = {"Content-Type": "text/calendar; charset=utf-8"}
    if etag:
        headers["If-Match"] = etag
    status, _, _ = request(port, "PUT", urllib.parse.quote(href), body=text.encode(), headers=headers)
    return status


def delete_entry(port, href):
    return request(port, "DELETE", urllib.parse.quote(href))[0]


# --- Servers of the tests' own ---------------------------------------------------------


class LoopbackServer:
    """An HTTP/1.1 server on 127.0.0.1 on a free port, serving in a thread of
    its own, that hands every request, whatever its method, to
    self.answer(handler). tls_files (certificate, key) make it HTTPS."""

    def __init__(self, tls_files=None):
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def __getattr__(self, name):
                if name.startswith("do_"):
                    return lambda: owner.answer(self)
                raise AttributeError(name)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        if tls_files:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*tls_files)
            self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        self.thread.start()

    def answer(self, handler):
        raise NotImplementedError

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(timeout=10)


class StandInCalendar(LoopbackServer):
    """A calendar of the test's own, one collection at path, for what real
    servers do that they cannot be asked to: etags = "strong", "weak"
    (W/"...", which an If-Match never matches, as HTTP's strong comparison
    has it) or "none"; naming = "client" (an entry is stored at the href
    written to), "location" or "own" (under a name of the server's own, said
    in a Location header or not). The entries' texts go into the answers as
    they are, control characters and all, as servers do. entries maps each
    href to [text, etag]; log holds "METHOD path" of every request."""

    def __init__(self, path, etags="strong", naming="client"):
        self.path = path
        self.etags = etags
        self.naming = naming
        self.entries = {}
        self.log = []
        self.lock = threading.Lock()
        self.count = 0
        super().__init__()

    def next_etag(self):
        self.count += 1
        return f'W/"s{self.count}"' if self.etags == "weak" else f'"s{self.count}"'

    def put(self, href, text):
        with self.lock:
            self.entries[href] = [text, self.next_etag()]

    def etag_element(self, etag):
        return "" if self.etags == "none" else f"<d:getetag>{etag}</d:getetag>"

    @staticmethod
    def escaped(text):
        return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")

    def multistatus(self, responses):
        return ('<?xml version="1.0" encoding="utf-8"?><d:multistatus xmlns:d="DAV:" '
                'xmlns:c="urn:ietf:params:xml:ns:caldav">' + "".join(responses) + "</d:multistatus>")

    def reply(self, handler, status, body="", headers=()):
        data = body.encode() if isinstance(body, str) else body
        handler.send_response_only(*status)
        for name, value in list(headers) + [("Content-Length", str(len(data)))]:
            handler.send_header(name, value)
        handler.end_headers()
        handler.wfile.write(data)

    def answer(self, handler):
        length = int(handler.headers.get("Content-Length") or 0)
        body = handler.rfile.read(length).decode("utf-8", "replace") if length else ""
        path = urllib.parse.unquote(urllib.parse.urlsplit(handler.path).path)
        method = handler.command
        with self.lock:
            self.log.append(f"{method} {path}")
            if method == "PROPFIND":
                responses = [f"<d:response><d:href>{self.path}</d:href><d:propstat><d:prop><d:resourcetype>"
                             "<d:collection/><c:calendar/></d:resourcetype></d:prop><d:status>HTTP/1.1 200 OK"
                             "</d:status></d:propstat></d:response>"]
                for href, (_, etag) in sorted(self.entries.items()):
                    responses.append(f"<d:response><d:href>{urllib.parse.quote(href)}</d:href><d:propstat><d:prop>"
                                     f"<d:resourcetype/>{self.etag_element(etag)}</d:prop><d:status>HTTP/1.1 200 OK"
                                     "</d:status></d:propstat></d:response>")
                return self.reply(handler, (207, "Multi-Status"), self.multistatus(responses))
            if method == "REPORT":
                responses = []
                for wanted in re.findall(r"<d:href>([^<]*)</d:href>", body):
                    href = urllib.parse.unquote(wanted.replace("&amp;", "&"))
                    if href not in self.entries:
                        responses.append(f"<d:response><d:href>{wanted}</d:href><d:status>HTTP/1.1 404 Not Found"
                                         "</d:status></d:response>")
                        continue
                    text, etag = self.entries[href]
                    responses.append(f"<d:response><d:href>{wanted}</d:href><d:propstat><d:prop>"
                                     f"{self.etag_element(etag)}<c:calendar-data>{self.escaped(text)}"
                                     "</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
                                     "</d:response>")
                return self.reply(handler, (207, "Multi-Status"), self.multistatus(responses))
            found = self.entries.get(path)
            etag_headers = [] if self.etags == "none" or found is None else [("ETag", found[1])]
            if method == "GET":
                if found is None:
                    return self.reply(handler, (404, "Not Found"))
                return self.reply(handler, (200, "OK"), found[0], [("Content-Type", "text/calendar")] + etag_headers)
            if_match = handler.headers.get("If-Match")
            if_none_match = handler.headers.get("If-None-Match")
            if if_match and (found is None or found[1] != if_match or if_match.startswith("W/")):
                return self.reply(handler, (412, "Precondition Failed"))
            if if_none_match == "*" and found is not None:
                return self.reply(handler, (412, "Precondition Failed"))
            if method == "PUT":
                stored = path
                headers = []
                if found is None and self.naming != "client":
                    stored = f"{self.path}server-{len(self.log)}.ics"
                    if self.naming == "location":
                        headers.append(("Location", f"http://127.0.0.1:{self.port}{stored}"))
                self.entries[stored] = [body, self.next_etag()]
                if self.etags != "none":
                    headers.append(("ETag", self.entries[stored][1]))
                return self.reply(handler, (201, "Created") if found is None else (204, "No Content"), "", headers)
            if method == "DELETE":
                if found is None:
                    return self.reply(handler, (404, "Not Found"))
                del self.entries[path]
                return self.reply(handler, (204, "No Content"))
            return self.reply(handler, (405, "Method Not Allowed"))

    def uids(self):
        """The calendar's entries by UID: {uid: (href, summary)}."""
        out = {}
        for href, (text, _) in self.entries.items():
            uid = re.search(r"^UID:(.*?)\r?$", text, re.M)
            summary = re.search(r"^SUMMARY:(.*?)\r?$", text, re.M)
            out[uid.group(1) if uid else href] = (href, summary.group(1) if summary else "")
        return out


class Proxy(LoopbackServer):
    """Between the program and the server: forwards each request, and counts
    it. on_request(index, method, path, headers, body), when set, may answer
    "kill-before" or "kill-after" (the program is killed with SIGKILL before
    the request reaches the server, or after the server carried it out and
    before its answer), "cut-before" or "cut-after" (the connection closes
    without an answer), or a callable run before the request is forwarded."""

    def __init__(self, upstream_port):
        self.upstream = upstream_port
        self.log = []
        self.on_request = None
        self.program = None  # the Popen of the program, for the kills
        super().__init__()

    def answer(self, handler):
        length = int(handler.headers.get("Content-Length") or 0)
        body = handler.rfile.read(length) if length else b""
        index = len(self.log) + 1
        self.log.append((handler.command, handler.path))
        action = self.on_request(index, handler.command, handler.path, handler.headers, body) \
            if self.on_request else None
        if callable(action):
            action()
            action = None
        if action == "kill-before":
            self.kill_program()
        if action in ("kill-before", "cut-before"):
            handler.close_connection = True
            return
        headers = {k: v for k, v in handler.headers.items() if k.lower() not in ("host", "connection")}
        try:
            connection = http.client.HTTPConnection("127.0.0.1", self.upstream, timeout=20)
            connection.request(handler.command, handler.path, body=body or None, headers=headers)
            response = connection.getresponse()
            data = response.read()
            connection.close()
        except OSError:
            # The server has gone: the connection ends without a word.
            handler.close_connection = True
            return
        if action == "kill-after":
            self.kill_program()
        if action in ("kill-after", "cut-after"):
            handler.close_connection = True
            return
        handler.send_response_only(response.status, response.reason)
        for name, value in response.getheaders():
            if name.lower() not in ("transfer-encoding", "connection", "content-length", "date", "server"):
                handler.send_header(name, value)
        handler.send_header("Content-Length", str(len(data)))
        handler.end_headers()
        handler.wfile.write(data)

    def kill_program(self):
        if self.program is not None and self.program.poll() is None:
            os.kill(self.program.pid, signal.SIGKILL)


# --- The product directory and the program ------------------------------------------------


class Product:
    """A product directory of participant 1, "Walker, Alex", a runner who
    counts in miles, made with the product tool."""

    def __init__(self, program, product_tool, folder, url, *tool_options):
        self.program = program
        self.folder = folder
        subprocess.run([product_tool, folder, *tool_options], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(folder, "tlxse.dav"), "w") as out:
            out.write(f"# the races calendar\n[participant 1]\nurl = {url}\nuser = {USER}\n")
        # The password, as the manual says: in ~/.netrc of a home of the test's own.
        self.home = os.path.join(folder, "home")
        os.makedirs(self.home, exist_ok=True)
        with open(os.path.join(self.home, ".netrc"), "w") as out:
            out.write(f"machine 127.0.0.1 login {USER} password {PASSWORD}\n")
        os.chmod(os.path.join(self.home, ".netrc"), 0o600)

    def environment(self):
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home, "LC_ALL": "C.UTF-8"}

    def run(self, *arguments, proxy=None, timeout=60):
        """The program in the product directory: (status, stdout, stderr).
        Through the proxy, its log then holds this run's requests alone."""
        if proxy is not None:
            proxy.log.clear()
        process = subprocess.Popen([self.program, *arguments], cwd=self.folder, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self.environment())
        if proxy is not None:
            proxy.program = process
        try:
            out, err = process.communicate(timeout=timeout)
        finally:
            if proxy is not None:
                proxy.program = None
        return process.returncode, out.decode(), err.decode()

    def sync(self, *arguments, proxy=None):
        return self.run("--sync", *arguments, proxy=proxy)

    def events_bytes(self):
        with open(os.path.join(self.folder, "tlxse.db2"), "rb") as events:
            return events.read()

    def records(self):
        """Every whole record: (status, participant, name, yyyy-mm-dd)."""
        data = self.events_bytes()
        out = []
        for at in range(0, len(data) - len(data) % 520, 520):
            record = data[at:at + 520]
            month, day, year = struct.unpack("<hhh", record[233:239])
            out.append((chr(record[0]), struct.unpack("<h", record[1:3])[0],
                        record[3:53].decode("cp437").rstrip(" "), f"{year:04d}-{month:02d}-{day:02d}"))
        return out

    def side(self):
        """The participant's active events as sorted (name, date) pairs."""
        return sorted((name, day) for status, participant, name, day in self.records()
                      if status == "a" and participant == 1)

    def change_record(self, number, name=None, yyyymmdd=None, status=None, comment=None):
        """Changes record number as a run of the form saves it."""
        path = os.path.join(self.folder, "tlxse.db2")
        with open(path, "r+b") as events:
            events.seek((number - 1) * 520)
            record = bytearray(events.read(520))
            if name is not None:
                record[3:53] = name.encode("cp437").ljust(50, b" ")
            if yyyymmdd is not None:
                record[233:239] = struct.pack("<hhh", int(yyyymmdd[4:6]), int(yyyymmdd[6:]), int(yyyymmdd[:4]))
            if status is not None:
                record[0:1] = status.encode()
            if comment is not None:
                record[280:340] = comment.encode("cp437").ljust(60, b" ")
            events.seek((number - 1) * 520)
            events.write(bytes(record))

    def record_number_of(self, name):
        for number, (status, participant, stored, _) in enumerate(self.records(), start=1):
            if status == "a" and participant == 1 and stored == name:
                return number
        return None


# --- The phone: vdirsyncer and khal -------------------------------------------------------


class Phone:
    """A second client: vdirsyncer keeps a folder of .ics files in step with
    the calendar, and khal makes, lists and shows the events in it; edits
    and deletes are made in that folder, as khal makes them."""

    def __init__(self, folder, port, path, has_users):
        self.folder = folder
        self.events = os.path.join(folder, "events")
        self.home = os.path.join(folder, "home")
        for made in (self.events, self.home, os.path.join(folder, "status")):
            os.makedirs(made, exist_ok=True)
        self.config = os.path.join(folder, "vdirsyncer.conf")
        credentials = f'username = "{USER}"\npassword = "{PASSWORD}"\n' if has_users else ""
        with open(self.config, "w") as out:
            out.write(f'[general]\nstatus_path = "{folder}/status/"\n\n'
                      f'[pair races]\na = "phone"\nb = "calendar"\ncollections = null\n'
                      f'conflict_resolution = "b wins"\n\n'
                      f'[storage phone]\ntype = "filesystem"\npath = "{self.events}/"\nfileext = ".ics"\n\n'
                      f'[storage calendar]\ntype = "caldav"\nurl = "http://127.0.0.1:{port}{path}"\n{credentials}')
        self.khal_config = os.path.join(folder, "khal.conf")
        with open(self.khal_config, "w") as out:
            out.write(f"[calendars]\n[[races]]\npath = {self.events}/\ntype = calendar\n[locale]\n"
                      "timeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                      "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                      "local_timezone = Europe/Berlin\ndefault_timezone = Europe/Berlin\n"
                      "[default]\ndefault_calendar = races\n")
        self.run(["vdirsyncer", "-c", self.config, "discover", "races"])

    def environment(self):
        return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home, "LC_ALL": "C.UTF-8",
                "XDG_DATA_HOME": os.path.join(self.home, "data"), "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
                "XDG_CONFIG_HOME": os.path.join(self.home, "config")}

    def run(self, command):
        done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, env=self.environment(),
                              timeout=120)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed ({done.returncode}): {done.stderr.decode()[-2000:]}")
        return done.stdout.decode()

    def sync(self):
        self.run(["vdirsyncer", "-c", self.config, "sync"])

    def khal(self, *arguments):
        return self.run(["khal", "-c", self.khal_config, *arguments])

    def new(self, yyyy_mm_dd, summary, times=()):
        self.khal("new", "-a", "races", yyyy_mm_dd, *times, summary)

    def listing(self):
        return self.khal("list", "--format", "{title} {start-date}", "2000-01-01", "2100-01-01")

    def file_of(self, summary):
        for name in sorted(os.listdir(self.events)):
            path = os.path.join(self.events, name)
            with open(path) as entry:
                if shared_values(entry.read())[0] == summary:
                    return path
        return None

    def edit(self, summary, new_summary=None, yyyymmdd=None):
        """Edits an event as khal's editor leaves it."""
        path = self.file_of(summary)
        with open(path) as entry:
            text = changed_entry(entry.read(), new_summary, yyyymmdd)
        with open(path, "w") as entry:
            entry.write(text)
        stamp = time.time_ns() + 1_000_000_000
        os.utime(path, ns=(stamp, stamp))

    def delete(self, summary):
        os.remove(self.file_of(summary))

    def side(self):
        out = []
        for name in os.listdir(self.events):
            with open(os.path.join(self.events, name)) as entry:
                out.append(shared_values(entry.read()))
        return sorted(out)


class CaldavPhone:
    """A phone that talks CalDAV itself, through Debian's python caldav
    library: it renames, moves, and deletes entries as such clients do,
    a moved entry stored under a name of the library's own."""

    def __init__(self, port, has_users):
        import caldav
        self.client = caldav.DAVClient(f"http://127.0.0.1:{port}/", username=USER if has_users else None,
                                       password=PASSWORD if has_users else None)
        self.port = port

    def calendar(self, path):
        import caldav
        return caldav.Calendar(client=self.client, url=f"http://127.0.0.1:{self.port}{path}")

    def event_named(self, path, summary):
        for event in self.calendar(path).events():
            if str(event.vobject_instance.vevent.summary.value) == summary:
                return event
        raise RuntimeError(f"no entry named {summary!r} in {path}")

    def rename(self, path, summary, new_summary):
        event = self.event_named(path, summary)
        event.vobject_instance.vevent.summary.value = new_summary
        event.save()

    def move(self, path, summary, to_path):
        """To another calendar: saved there (under the library's own name for
        it) and deleted here, as a calendar program moves an event."""
        event = self.event_named(path, summary)
        data = event.data
        self.calendar(to_path).save_event(data)
        event.delete()

    def delete(self, path, summary):
        self.event_named(path, summary).delete()


def remove_tree(folder):
    shutil.rmtree(folder, ignore_errors=True)
