"""What the form costs to start: special-events on a product directory of 20
events, under a pseudo-terminal of 80 x 25, from its start to the painted
form and out again with Esc, beside an empty ncurses program (initscr,
refresh, endwin) on the same terminal. They run in turn, round after round,
each round in another order, so that all meet the machine in the same
state; the medians are compared:

- start-up CPU (user + system) within 1.25 times the empty program's;
- peak resident memory (maxrss) within 1.05 times the empty program's.

The empty program of the bounds, empty_curses, is a C++ program as the
compiler links one: it loads the C++ runtime (libstdc++, libm, libgcc_s)
that the form needs too. The same program linked with the terminal library
and the C library only, empty_curses_lean, is measured beside them for a
second look, without a bound.

Then, when the build has the Google Benchmark programs, the export of the
largest events file to CSV against a raw read of the same file (within 1.5
times, from bench/export_benchmark.cpp).

    python3 bench/startup_benchmark.py BUILD_FOLDER [ROUNDS]

BUILD_FOLDER holds special-events, tlx-product, empty_curses,
empty_curses_lean and measured_run (cmake --build BUILD_FOLDER builds them). Run by hand; it is
no test. It prints the ratios, and ends with status 1 when one is over its
bound.
"""
import fcntl
import json
import os
import pty
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

CPU_BOUND = 1.25
MEMORY_BOUND = 1.05
EXPORT_BOUND = 1.5
# What the form paints last: the bottom row's key help.
PAINTED = b"Ctrl+S = Save"
# Seconds one run may take at most, painting, Esc and end included (the
# form waits a moment after Esc for the rest of a key's sequence).
RUN_LIMIT = 20
TERMINAL = "xterm-256color"


def run_on_terminal(measured_run, program, folder, result):
    """Runs program in folder on a new pseudo-terminal of 80 x 25 through
    measured_run; sends Esc once the form is painted (program is the form's
    when it is given a product folder). Returns user + system CPU in seconds
    and peak memory in kB."""
    pid, primary = pty.fork()
    if pid == 0:
        try:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.chdir(folder)
            os.execve(measured_run, [measured_run, result, program],
                      {"TERM": TERMINAL, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"})
        finally:
            os._exit(127)
    seen = b""
    escaped = False
    deadline = time.monotonic() + RUN_LIMIT
    try:
        while time.monotonic() < deadline:
            ready, _, _ = select.select([primary], [], [], 0.5)
            if not ready:
                continue
            try:
                chunk = os.read(primary, 65536)
            except OSError:  # the terminal's other side has closed: the end
                break
            if not chunk:
                break
            seen = (seen + chunk)[-4096:]
            if not escaped and PAINTED in seen:
                os.write(primary, b"\x1b")
                escaped = True
        else:
            os.kill(pid, 9)
            raise SystemExit(f"{program} did not end within {RUN_LIMIT} s")
    finally:
        os.close(primary)
    _, wait_status = os.waitpid(pid, 0)
    with open(result) as numbers:
        user, system, maxrss, status = (int(n) for n in numbers.read().split())
    if os.waitstatus_to_exitcode(wait_status) != 0 or status != 0:
        raise SystemExit(f"{program} ended with status {status}")
    return (user + system) / 1e6, maxrss


def export_ratio(build):
    program = os.path.join(build, "export_benchmark")
    if not os.path.exists(program):
        print("export: no export_benchmark in the build (Google Benchmark is not installed)")
        return None
    done = subprocess.run([program, "--benchmark_format=json", "--benchmark_filter=Csv|Raw",
                           "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                          capture_output=True, text=True, check=True)
    medians = {b["run_name"]: b["real_time"] for b in json.loads(done.stdout)["benchmarks"]
               if b.get("aggregate_name") == "median"}
    csv, raw = medians["exportLargestFileToCsv"], medians["readLargestFileRaw"]
    ratio = csv / raw
    print(f"export --export=csv --all of the largest file: {csv:.1f} ms, raw read {raw:.1f} ms: "
          f"{ratio:.2f}x (bound {EXPORT_BOUND}x)")
    return ratio


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) == 3 else 15
    programs = {name: os.path.join(build, name) for name in ("special-events", "empty_curses", "empty_curses_lean")}
    measured_run = os.path.join(build, "measured_run")
    for needed in (*programs.values(), measured_run, os.path.join(build, "tlx-product")):
        if not os.access(needed, os.X_OK):
            raise SystemExit(f"no {needed}: build it first")
    work = tempfile.mkdtemp(prefix="se-startup-benchmark-")
    samples = {name: [] for name in programs}
    try:
        product = os.path.join(work, "product")
        subprocess.run([os.path.join(build, "tlx-product"), product, "--numbered-events", "20"],
                       check=True, capture_output=True)
        result = os.path.join(work, "result")
        # The form runs in the product directory, the empty programs beside it.
        folders = {name: product if name == "special-events" else work for name in programs}
        # One run of each first, not counted: the files in the page cache.
        for name, program in programs.items():
            run_on_terminal(measured_run, program, folders[name], result)
        names = list(programs)
        for round_number in range(rounds):
            turn = round_number % len(names)
            for name in names[turn:] + names[:turn]:
                samples[name].append(run_on_terminal(measured_run, programs[name], folders[name], result))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    def median(name, index):
        return statistics.median(sample[index] for sample in samples[name])

    print(f"{rounds} rounds, medians:")
    for name in names:
        print(f"  {name}: CPU {median(name, 0) * 1000:.2f} ms, peak memory {median(name, 1)} kB")
    cpu = median("special-events", 0) / median("empty_curses", 0)
    memory = median("special-events", 1) / median("empty_curses", 1)
    print(f"start-up CPU, form / empty_curses: {cpu:.2f}x (bound {CPU_BOUND}x)")
    print(f"peak memory, form / empty_curses: {memory:.3f}x (bound {MEMORY_BOUND}x)")
    print(f"beside empty_curses_lean: CPU {median('special-events', 0) / median('empty_curses_lean', 0):.2f}x, "
          f"peak memory {median('special-events', 1) / median('empty_curses_lean', 1):.3f}x")
    exported = export_ratio(build)
    over = cpu > CPU_BOUND or memory > MEMORY_BOUND or (exported is not None and exported > EXPORT_BOUND)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
