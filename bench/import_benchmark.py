"""The cost of importing a season of 100,000 races: special-events
--import=FILE of a generated calendar file of about 14 MB (timed starts in a
time zone of the file's own, escapes, locations, some repeating races) into a participant with no events, so that 50 are added
and the rest counted past the limit. Printed: the run's peak memory beside
the file's size (and what it is beyond the program's own, importing one
event), its time beside the time to read the file once (wc -l),
and the flushes of the events file it made (fdatasync, counted with strace
when it is there; the hand-off file's change mark is flushed with fsync
beside them).

    python3 bench/import_benchmark.py build/special-events build/tlx-product [EVENTS] [ROUNDS] [OTHER]

OTHER, another build of special-events (an older version, say), is measured
on the same file beside it, and the ratios of the two printed.

Run by hand; it is no test. Exit status 1 when the peak memory beyond the
program's own is more than BOUND times the file's size, or the run flushes
the events file more than once.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BOUND = 1.5

ZONE = ("BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n")


def season(events):
    parts = ["BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench Runners//Season//EN\r\n", ZONE]
    for n in range(events):
        month, day = n % 12 + 1, n % 28 + 1
        repeat = "RRULE:FREQ=YEARLY\r\n" if n % 100 == 0 else ""
        parts.append(
            f"BEGIN:VEVENT\r\nUID:{n}@bench.ex\r\n"
            f"DTSTART;TZID=Europe/Berlin:2027{month:02d}{day:02d}T093000\r\n{repeat}"
            f"SUMMARY:Race {n}\\, round {n % 7}\r\nLOCATION:Park {n % 50}\r\nEND:VEVENT\r\n")
    parts.append("END:VCALENDAR\r\n")
    return "".join(parts).encode()


def measured(cwd, out_path, command):
    """Runs the command with its standard output to out_path: the elapsed
    seconds and its own peak resident memory in bytes. Run in a small process
    of its own (see run)."""
    with open(out_path, "wb") as out, tempfile.TemporaryFile() as err:
        started = time.perf_counter()
        child = subprocess.Popen(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                 env={"LC_ALL": "C.UTF-8", "PATH": os.environ.get("PATH", "/usr/bin:/bin")})
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - started
        if os.waitstatus_to_exitcode(status) != 0:
            err.seek(0)
            raise RuntimeError(f"{command[0]} failed ({status}): {err.read().decode()[-500:]}")
    return elapsed, usage.ru_maxrss * 1024


def run(command, cwd):
    """Elapsed seconds, the command's own peak resident memory in bytes and
    the last lines of its standard output. A child's peak counts the memory
    of the process it was forked from, until it starts the program: the
    command is started from a fresh small Python, never from this one, which
    holds what earlier runs printed."""
    with tempfile.NamedTemporaryFile() as out:
        done = subprocess.run([sys.executable, os.path.abspath(__file__), "--measure", cwd, out.name] + command,
                              capture_output=True, check=True)
        elapsed, peak = done.stdout.decode().split()
        out.seek(max(0, os.path.getsize(out.name) - 4096))
        return float(elapsed), int(peak), out.read().decode(errors="replace")


def flushes(program, folder, file):
    """The fdatasync calls of one import, or None without strace."""
    strace = shutil.which("strace")
    if strace is None:
        return None
    log = os.path.join(folder, "strace.log")
    subprocess.run([strace, "-f", "-qq", "-e", "trace=fdatasync", "-o", log, program, f"--import={file}"],
                   cwd=folder, stdin=subprocess.DEVNULL, capture_output=True, check=True)
    with open(log) as lines:
        return sum(1 for line in lines if "fdatasync(" in line)


def main():
    program, product_tool = (os.path.realpath(argument) for argument in sys.argv[1:3])
    events = int(sys.argv[3]) if len(sys.argv) > 3 else 100000
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    with tempfile.TemporaryDirectory(prefix="se-import-benchmark.") as folder:
        product = os.path.join(folder, "product")
        subprocess.run([product_tool, product], check=True, capture_output=True)
        file = os.path.join(folder, "season.ics")
        # Written by a process of its own: a child forked from this one
        # starts with this one's memory, which its peak would count.
        subprocess.run([sys.executable, os.path.abspath(__file__), "--write-season", file, str(events)], check=True)
        size = os.path.getsize(file)
        events_file = os.path.join(product, "tlxse.db2")

        def measure(importer):
            """The median time and the peak memory of the importer's runs."""
            times, peak = [], 0
            for _ in range(rounds):
                if os.path.exists(events_file):
                    os.remove(events_file)
                elapsed, memory, out = run([importer, f"--import={file}"], product)
                if not out.endswith(f"50 added, {events - 50} skipped\n"):
                    raise RuntimeError(f"the import did not add 50: {out[-300:]!r}")
                times.append(elapsed)
                peak = max(peak, memory)
            return statistics.median(times), peak

        import_median, peak = measure(program)
        other = measure(os.path.realpath(sys.argv[5])) if len(sys.argv) > 5 else None
        # The program's own memory, its libraries' included, importing one
        # event: what the season adds is the peak beyond it.
        small = os.path.join(folder, "one.ics")
        subprocess.run([sys.executable, os.path.abspath(__file__), "--write-season", small, "1"], check=True)
        os.remove(events_file)
        baseline = run([program, f"--import={small}"], product)[1]
        reads = [run(["wc", "-l", file], folder)[0] for _ in range(rounds)]
        os.remove(events_file)
        flushed = flushes(program, product, file)

    read_median = statistics.median(reads)
    print(f"season file: {events} events, {size / 1e6:.1f} MB")
    print(f"import: median {import_median:.2f} s over {rounds} runs, peak memory {peak / 1e6:.1f} MB")
    print(f"the program importing one event: peak memory {baseline / 1e6:.1f} MB")
    print(f"memory ratio (peak / file size) {peak / size:.2f}")
    print(f"memory ratio ((peak - one event's) / file size) {(peak - baseline) / size:.2f} (bound {BOUND})")
    print(f"time ratio (import / one read of the file with wc -l) {import_median / read_median:.1f}")
    if other is not None:
        print(f"{sys.argv[5]}: median {other[0]:.2f} s, peak memory {other[1] / 1e6:.1f} MB")
        print(f"against it: time ratio {import_median / other[0]:.2f}, memory ratio {peak / other[1]:.2f}")
    if flushed is not None:
        print(f"flushes of the events file (fdatasync) in one import: {flushed}")
    return 0 if peak - baseline <= BOUND * size and (flushed is None or flushed <= 1) else 1


if __name__ == "__main__":
    if sys.argv[1:2] == ["--measure"]:
        print(*measured(sys.argv[2], sys.argv[3], sys.argv[4:]))
        sys.exit(0)
    if sys.argv[1:2] == ["--write-season"]:
        with open(sys.argv[2], "wb") as season_file:
            season_file.write(season(int(sys.argv[3])))
        sys.exit(0)
    sys.exit(main())
