"""What a first sync writes to its state file: special-events --sync of 50
new events to a calendar of the test's own (caldav_harness.StandInCalendar
on 127.0.0.1) that holds FOREIGN entries another product made, left alone
and noted in the state. Traced with strace: the bytes written to the state
file, its writes (renames over the old one) and the flushes, beside the
final file's size. A sync that writes the whole file after every step
writes about 51 times the final file; one that notes a batch before it and
settles it once after it, a few times.

    python3 bench/sync_state_benchmark.py build/special-events build/tlx-product [FOREIGN ...]

Run by hand (strace, Debian's python3 with python3-icalendar); it is no
test. FOREIGN defaults to 0 and 5000. Exit status 1 when a first sync
writes more than 4 times its final state file.
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "programs"))
import caldav_harness as harness  # noqa: E402

BOUND = 4.0
CALENDAR = "/anna/races/"


def foreign_entry(number):
    uid = f"p1-r{number}-00000000000000aa@special-events"  # another product's participant 1
    return harness.phone_entry(uid, f"Ben's race {number}", f"2027{1 + number % 12:02d}{1 + number % 28:02d}")


def first_sync(program, product_tool, folder, foreign):
    calendar = harness.StandInCalendar(CALENDAR)
    try:
        for number in range(1, foreign + 1):
            calendar.put(f"{CALENDAR}ben-{number}.ics", foreign_entry(number))
        product = harness.Product(program, product_tool, os.path.join(folder, f"product-{foreign}"),
                                  f"http://127.0.0.1:{calendar.port}{CALENDAR}", "--numbered-events", "50")
        trace = os.path.join(folder, f"trace-{foreign}")
        done = subprocess.run(["strace", "-f", "-y", "-qq", "-e", "signal=none", "-e",
                               "trace=write,pwrite64,fsync,fdatasync,rename,renameat,renameat2", "-o", trace,
                               program, "--sync"], cwd=product.folder, env=product.environment(),
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=600)
        if done.returncode != 0 or not done.stdout.decode().startswith("50 sent"):
            raise RuntimeError(f"the first sync: {done.returncode} {done.stdout!r} {done.stderr[-300:]!r}")
        state = os.path.join(product.folder, "tlxse.p1.sync")
        written = renames = flushes = 0
        with open(trace) as lines:
            for line in lines:
                if re.search(r"write(64)?\(\d+<[^>]*tlxse\.p1\.sync\.new>", line):
                    written += int(line.rsplit("=", 1)[1].split()[0])
                elif re.search(r"rename\w*\(.*tlxse\.p1\.sync\.new", line):
                    renames += 1
                elif re.search(r"f(data)?sync\(", line):
                    flushes += 1
        return written, renames, flushes, os.path.getsize(state)
    finally:
        calendar.stop()


def main():
    program, product_tool = (os.path.realpath(argument) for argument in sys.argv[1:3])
    counts = [int(argument) for argument in sys.argv[3:]] or [0, 5000]
    worst = 0.0
    with tempfile.TemporaryDirectory(prefix="se-sync-state-benchmark.") as folder:
        for foreign in counts:
            written, renames, flushes, final = first_sync(program, product_tool, folder, foreign)
            ratio = written / final
            worst = max(worst, ratio)
            print(f"first sync of 50 events beside {foreign} foreign entries: state file {final / 1024:.1f} KB, "
                  f"{renames} writes of it, {written / 1024:.1f} KB written, {flushes} flushes (all files): "
                  f"ratio {ratio:.2f} (bound {BOUND})")
    return 0 if worst <= BOUND else 1


if __name__ == "__main__":
    sys.exit(main())
