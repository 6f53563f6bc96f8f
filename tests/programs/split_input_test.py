"""Typing that reaches the program in pieces, on a terminal of its own (a
pseudo-terminal driven from here, in a UTF-8 locale), as over a slow link:
each run keys a whole new event, saves it and leaves, and the name the
events file then holds is checked byte by byte (code page 437: é is 0x82,
ü 0x81).

- "Café Müller" and the rest of the event written one byte at a time, with
  a short pause after each, so that every byte is a read of its own;
- the same written in pieces of 3 to 5 bytes that end inside a letter;
- "X", then a byte that is no UTF-8 (0xFF) and 30 letters written at once
  behind it: the byte rings the terminal's bell (BEL in what the program
  sends), and the letters after it are all kept;
- a character whose second byte comes long after its first: given up, with
  a bell for each of its bytes, and what follows is kept;
- key sequences and mouse reports cut into pieces 40 ms apart, as ssh over
  a mobile link delivers them: a Left arrow, a Delete and a click each act
  as themselves, and none types the rest of its bytes into the field. (The
  Esc that ends every run acts alone, once its wait for more has passed.)

Every wait is for what the program sends (the form, the saving notice, its
end) and is bounded in time."""
import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import termios
import time

program, product_tool, folder = (os.path.realpath(arg) for arg in sys.argv[1:4])
WAIT_LIMIT = 20.0  # seconds any one wait may take
PAUSE = 0.003      # between two writes: long enough to make them two reads

TAB, CTRL_S, ESC, BEL = b"\t", b"\x13", b"\x1b", b"\x07"
failures = []


class Terminal:
    """The program on a pseudo-terminal of 80 x 25; what it sends is kept."""

    def __init__(self, product):
        self.sent = bytearray()
        self.status = None
        self.error_file = os.path.join(folder, "stderr")
        pid, master = pty.fork()
        if pid == 0:  # the program, with the terminal as its standard input and output
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
                error = os.open(self.error_file, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                os.dup2(error, 2)
                os.chdir(product)
                env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color",
                       "LC_ALL": "C.UTF-8"}
                os.execve(program, [program], env)
            finally:
                os._exit(127)
        self.pid, self.master = pid, master

    def pump(self, seconds):
        """Takes what the program sends for up to SECONDS (never leaving it
        blocked on a full terminal); False once the terminal is closed."""
        ends = time.monotonic() + seconds
        while True:
            left = ends - time.monotonic()
            ready, _, _ = select.select([self.master], [], [], max(left, 0))
            if ready:
                try:
                    data = os.read(self.master, 65536)
                except OSError:  # the program has closed the terminal
                    data = b""
                if not data:
                    return False
                self.sent += data
            if left <= 0:
                return True

    def wait_for(self, text, since=0, what=None):
        ends = time.monotonic() + WAIT_LIMIT
        while self.sent.find(text, since) < 0:
            if time.monotonic() > ends or self.ended():
                raise AssertionError(f"{what or text!r} was not shown within {WAIT_LIMIT} s; the last "
                                     f"bytes sent: {bytes(self.sent[-300:])!r}")
            self.pump(0.05)
        return self.sent.find(text, since)

    def write(self, data, pieces=None):
        """Writes DATA in pieces of the sizes given in turn (one byte each
        without them), with a short pause after each piece."""
        sizes = pieces or [1]
        at, turn = 0, 0
        while at < len(data):
            size = sizes[turn % len(sizes)]
            os.write(self.master, data[at:at + size])
            at += size
            turn += 1
            self.pump(PAUSE)

    def ended(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = os.waitstatus_to_exitcode(status)
        return self.status is not None

    def wait_exit(self):
        ends = time.monotonic() + WAIT_LIMIT
        while not self.ended():
            if time.monotonic() > ends:
                raise AssertionError(f"the program did not end within {WAIT_LIMIT} s")
            self.pump(0.05)
        # All it sent, to the end (a bounded number of reads).
        for _ in range(1000):
            if not self.pump(0.01):
                break
        return self.status

    def close(self):
        if not self.ended():
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.master)


def event_keys(name):
    """A whole valid event keyed on the blank form: its name, a date, a
    distance and unit, a goal and an actual time, then Ctrl+S."""
    return (name + TAB * 4 + b"05011995" + b"6.2" + TAB + b"m" + b"0" + TAB + b"5000" + TAB + b"0" + TAB +
            b"4830" + CTRL_S)


def run(what, name, writes, expected_name, bells):
    """Keys the event named NAME (bytes), written as WRITES says: a list of
    (number of bytes, piece sizes or None for one byte at a time, seconds
    to wait after them); the rest goes one byte at a time."""
    product = os.path.join(folder, what.replace(" ", "-"))
    subprocess.run([product_tool, product, "--type", "r", "--unit", "m", "--name", "Walker,Alex", "--display",
                    "1"], check=True, stdout=subprocess.DEVNULL)
    terminal = Terminal(product)
    try:
        terminal.wait_for(b"Event Name:", what="the form")
        asked = len(terminal.sent)
        keys = event_keys(name)
        for count, pieces, wait in writes + [(len(keys), None, 0)]:
            terminal.write(keys[:count], pieces)
            keys = keys[count:]
            terminal.pump(wait)
        saving = terminal.wait_for(b"Saving", asked, "the saving notice")
        terminal.write(ESC)  # ends the notice's pause, then leaves
        status = terminal.wait_exit()
        if status != 0:
            failures.append(f"{what}: the program ended with status {status}; after the save it sent "
                            f"{bytes(terminal.sent[saving:saving + 300])!r}")
        rang = terminal.sent.count(BEL)
        if rang != bells:
            failures.append(f"{what}: the bell rang {rang} times, not {bells}")
    except AssertionError as error:
        failures.append(f"{what}: {error}")
        return
    finally:
        terminal.close()
    with open(os.path.join(product, "tlxse.db2"), "rb") as f:
        events = f.read()
    if len(events) != 520:
        failures.append(f"{what}: the events file is {len(events)} bytes, not one record")
        return
    stored = events[3:53]
    if stored != expected_name.ljust(50, b" "):
        failures.append(f"{what}: the stored name is {stored!r}, not {expected_name!r}")


cafe_utf8 = "Café Müller".encode("utf-8")
cafe_cp437 = "Café Müller".encode("cp437")
assert cafe_cp437 == b"Caf\x82 M\x81ller"
letters = b"abcdefghijklmnopqrstuvwxyzABCD"

run("byte by byte", cafe_utf8, [], cafe_cp437, 0)
# 4, 5, 3: "Caf" and the first byte of é, the rest of it, " M" and the first
# byte of ü, and so on: both letters are cut.
run("in pieces", cafe_utf8, [(len(event_keys(cafe_utf8)), [4, 5, 3], 0)], cafe_cp437, 0)
# "X" alone, then 0xFF and the letters in one write.
run("an invalid byte", b"X\xff" + letters, [(1, None, 0), (1 + len(letters), [1 + len(letters)], 0)],
    b"X" + letters, 1)
# A pause of 0.3 s after the first byte of é, far longer than a character
# waits for its next byte: the first byte is given up, and the second,
# alone, is no character either; a bell for each, and the letters after
# them are kept.
run("a character cut by a pause", "Café Müller".encode("utf-8"), [(4, None, 0.3)], b"Caf M\x81ller", 2)

# Sequences cut into pieces some tens of milliseconds apart, each piece a
# read of its own: every piece waits for the next.
SLOW = 0.04
LEFT, DELETE = b"\x1b[D", b"\x1b[3~"
# A press and a release of the left button on a cell of the form's frame
# that holds no field (row 3, column 5): the click does nothing there.
PRESS, RELEASE = b"\x1b[<0;5;3M", b"\x1b[<0;5;3m"


def in_pieces(data, size):
    """Writes of DATA in pieces of SIZE bytes, SLOW apart."""
    return [(min(size, len(data) - at), [size], SLOW) for at in range(0, len(data), size)]


# The editor types over: X takes the place of B.
run("a Left arrow in pieces", b"AB" + LEFT + b"X", [(2, None, 0)] + in_pieces(LEFT, 1), b"AX", 0)
run("a Delete in pieces", b"ABC" + LEFT + LEFT + DELETE, [(3 + 2 * len(LEFT), None, 0)] + in_pieces(DELETE, 1),
    b"AC", 0)
run("a click in pieces", b"AB" + PRESS + RELEASE + b"C", [(2, None, 0)] + in_pieces(PRESS, 3) + in_pieces(RELEASE, 4),
    b"ABC", 0)

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
