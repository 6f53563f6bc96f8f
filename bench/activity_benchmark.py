"""The cost of reading activity files with special-events --results, by hand:

- a year of training, 1,000 FIT files of 20 to 90 minutes recorded every
  second (about 75 MB), against `cat` of the same files to /dev/null;
- one FIT file of 24 hours recorded every second with developer fields
  (about 100 MB), against the FIT SDK's own Decoder on the same file
  (node, bench/sdk_decode.mjs), which should take at least half as long;
  the program's peak memory is printed beside the file's size.

Each is run whole, alternately, ROUNDS times (default 5), in a product
directory of a runner without events, so that every activity is read and
matched and nothing is written. The files are made once into
BUILD/bench-files with bench/activity_bench_files.mjs.

    python3 bench/activity_benchmark.py build/special-events build/tlx-product [ROUNDS]

(GNU time, /usr/bin/time, measures the peak memory.)

It is no test; exit status 1 when the 100 MB file takes more than twice
the SDK's time.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BOUND = 2.0
here = os.path.dirname(os.path.abspath(__file__))
program, product_tool = (os.path.abspath(a) for a in sys.argv[1:3])
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
build = os.path.dirname(program)
sdk = os.path.join(build, "activity-sdk")
files = os.path.join(build, "bench-files")

subprocess.run(["bash", os.path.join(here, "..", "tests", "activity", "install_sdk.sh"), sdk], check=True)
for script in ("activity_bench_files.mjs", "sdk_decode.mjs"):
    shutil.copy(os.path.join(here, script), sdk)
year = os.path.join(files, "year")
day = os.path.join(files, "day.fit")
if not os.path.isdir(year):
    subprocess.run(["node", "activity_bench_files.mjs", "year", year], cwd=sdk, check=True)
if not os.path.exists(day):
    subprocess.run(["node", "activity_bench_files.mjs", "day", day], cwd=sdk, check=True)


def timed(command, **options):
    """Seconds and peak memory (KB, as GNU time measures the program run) of
    one whole run."""
    started = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **options)
    elapsed = time.perf_counter() - started
    err = done.stderr.decode().strip().splitlines()
    if done.returncode != 0 or not err:
        sys.exit(f"{command[0]} failed: {err}")
    return elapsed, int(err[-1])


with tempfile.TemporaryDirectory() as tmp:
    product = os.path.join(tmp, "product")
    subprocess.run([product_tool, product, "--type", "r", "--unit", "k"], check=True, stdout=subprocess.DEVNULL)
    year_files = sorted(os.path.join(year, name) for name in os.listdir(year))
    cases = {
        "1,000 files: --results": ([program, "--results=" + year], {"cwd": product}),
        "1,000 files: cat": (["cat", *year_files], {}),
        "100 MB file: --results": ([program, "--results=" + day], {"cwd": product}),
        "100 MB file: FIT SDK": (["node", "--max-old-space-size=16000", "sdk_decode.mjs", day], {"cwd": sdk}),
    }
    times = {name: [] for name in cases}
    memory = {name: 0 for name in cases}
    for _ in range(rounds):
        for name, (command, options) in cases.items():
            seconds, peak = timed(command, **options)
            times[name].append(seconds)
            memory[name] = max(memory[name], peak)
    median = {name: statistics.median(values) for name, values in times.items()}
    for name in cases:
        print(f"{name:26} {median[name]:7.3f} s  peak {memory[name] / 1024:8.1f} MB")
    folder = median["1,000 files: --results"] / median["1,000 files: cat"]
    big = median["100 MB file: --results"] / median["100 MB file: FIT SDK"]
    print(f"1,000 files: --results takes {folder:.2f} x cat")
    print(f"100 MB file: --results takes {big:.2f} x the FIT SDK (bound {BOUND:.1f}); "
          f"peak memory {memory['100 MB file: --results'] / 1024:.1f} MB for a file of "
          f"{os.path.getsize(day) / 1e6:.0f} MB")
    sys.exit(0 if big <= BOUND else 1)
