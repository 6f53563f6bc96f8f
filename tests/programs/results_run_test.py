"""special-events --results on a watch's folder, as the records' bytes show it.

A runner in kilometres has a 10K and a half marathon with goals and no
actual times, a 5K without an activity, an event without a distance on the
day of a training run, a 10K that has an actual time already, and another
participant's event on the 10K's day. One run fills the two races and the
event without a distance (which gets the run's distance), writes the actual
pace and percent of goal a save computes and nothing else, names the
damaged file, and marks the hand-off file changed; a second run changes
nothing. A held events file and bad options are refused; a record another
program holds ends the run as busy after what it filled before; a record
another run writes meanwhile is left to that run's write.

    results_run_test.py PROGRAM PRODUCT_TOOL FIXTURES TMP
"""
import fcntl
import os
import struct
import subprocess
import sys

program, product_tool, fixtures, tmp = sys.argv[1:5]
failures = []
passes = 0


def check(ok, what):
    global passes
    if ok:
        passes += 1
    else:
        failures.append(what)
        print("FAIL:", what)


# The 520-byte record: status, participant, name, three information lines,
# month, day, year, distance, unit, goal h m s, goal pace, actual h m s,
# actual pace, percent of goal, four comment lines.
LAYOUT = "<ch50s60s60s60shhhfciiifiiiff60s60s60s60s"
assert struct.calcsize(LAYOUT) == 520
ACTUAL = slice(260, 280)  # actual hours to percent of goal


def record(participant, name, month, day, distance, unit, goal=(0, 0, 0), goal_pace=0.0, actual=(0, 0, 0)):
    return struct.pack(LAYOUT, b"a", participant, name.ljust(50).encode("cp437"), b" " * 60, b" " * 60, b" " * 60,
                       month, day, 2026, distance, unit, *goal, goal_pace, *actual, 0.0, 0.0,
                       b" " * 60, b" " * 60, b" " * 60, b" " * 60)


def records(path):
    with open(path, "rb") as f:
        data = f.read()
    return [data[i:i + 520] for i in range(0, len(data), 520)]


def run(product, *arguments, env_tz="UTC", preload=None):
    env = dict(os.environ, TZ=env_tz, LC_ALL="C.UTF-8")
    if preload:
        env["LD_PRELOAD"] = preload
    done = subprocess.run([program, *arguments], cwd=product, env=env, capture_output=True, timeout=60)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


product = os.path.join(tmp, "product")
subprocess.run([product_tool, product, "--type", "r", "--unit", "k", "--other", "r,k,Other,Olive"], check=True,
               stdout=subprocess.DEVNULL)
events_file = os.path.join(product, "tlxse.db2")
before = [
    record(1, "Harbour 10K", 9, 12, 10.0, b"K", (0, 55, 0), 5.5),
    # Stored by another program of the product: hundredths and a small k,
    # which a save's check would round and capitalise; they stay.
    record(1, "Bay Half", 10, 4, 21.14, b"k", (1, 55, 0), 5.450237),
    record(1, "Park Run", 10, 10, 5.0, b"K", (0, 25, 0), 5.0),
    record(1, "Autumn Trail", 10, 1, 0.0, b"K", (0, 40, 0)),
    record(1, "Club 10K", 9, 15, 10.0, b"K", (0, 50, 0), 5.0, (0, 49, 0)),
    record(2, "Harbour 10K", 9, 12, 10.0, b"K"),
    # A record the save's checks refuse (a blank name): not filled.
    record(1, "", 9, 10, 8.0, b"K"),
]
with open(events_file, "wb") as f:
    f.write(b"".join(before))
hand_off = os.path.join(product, "tlx.ovl")
with open(hand_off, "rb") as f:
    hand_off_before = f.read()

watch = os.path.join(fixtures, "watch")
status, out, err = run(product, "--results=" + watch)
check(status == 1, f"the first run ends with 1 for the damaged file, not {status}")
damaged = os.path.join(watch, "GARMIN", "Activity", "A9E40600.FIT")
training = os.path.join(watch, "GARMIN", "Activity", "A9A10600.FIT")
check(err.splitlines() == [damaged + ": the file's CRC is wrong",
                           "(no name) 09-10-2026 is not filled from " + training + ": Event Name cannot be blank"],
      f"standard error does not name the damaged file and the refused event: {err!r}")
want = [
    "Harbour 10K 09-12-2026: 0:53:20 (10.01 km), 103.1% of goal",
    "Club 10K 09-15-2026 has an actual time already (0:49:00): "
    + os.path.join(watch, "GARMIN", "Activity", "A9D10600.FIT") + "'s 0:50:00 is not written",
    "Autumn Trail 10-01-2026: 0:30:00 (6.00 km), 133.3% of goal",
    "Bay Half 10-04-2026: 1:52:07 (21.16 km), 102.6% of goal",
    "3 filled, 3 activities matched no event, 1 file not read",
]
check(out.splitlines() == want, f"the first run's lines are not the ones wanted:\n{out}")

after = records(events_file)
check(len(after) == len(before), "records were added or lost")


def floats(rec):
    return struct.unpack("<iiiff", rec[ACTUAL])


# Each filled record: only the actual members changed (and, for the event
# without a distance, its distance); the pace and percent as a save works
# them out from the stored numbers (the half's distance taken as the save's
# check rounds it, 21.1).
for index, (hms, pace, percent) in {0: ((0, 53, 20), (53 + 20 / 60) / 10, 55 / (53 + 20 / 60) * 100),
                                    1: ((1, 52, 7), (112 + 7 / 60) / 21.1, 115 / (112 + 7 / 60) * 100)}.items():
    h, m, s, got_pace, got_percent = floats(after[index])
    check((h, m, s) == hms, f"record {index + 1} holds {h}:{m}:{s}, not {hms}")
    check(abs(got_pace - pace) < 1e-4, f"record {index + 1}'s actual pace is {got_pace}, not {pace}")
    check(abs(got_percent - percent) < 1e-3, f"record {index + 1}'s percent of goal is {got_percent}, not {percent}")
    check(after[index][:260] == before[index][:260] and after[index][280:] == before[index][280:],
          f"record {index + 1} changed beyond its actual time")
trail = struct.unpack(LAYOUT, after[3])
check(abs(trail[9] - 6.0) < 1e-6 and trail[10] == b"K", f"the event without a distance holds {trail[9]} {trail[10]}")
check(struct.unpack("<iii", after[3][260:272]) == (0, 30, 0), "the event without a distance holds no 0:30:00")
# Its distance given, its goal pace is worked out from its goal time, as a
# save of the form does once a distance is typed: 40 minutes over 6 km.
check(abs(trail[14] - 40 / 6) < 1e-4, f"the event without a distance has the goal pace {trail[14]}")
for index in (2, 4, 5, 6):
    check(after[index] == before[index], f"record {index + 1} was changed")
with open(hand_off, "rb") as f:
    marked = f.read()
check(marked == hand_off_before.replace(b'"n",', b'"s",'), f"the hand-off file is not marked changed: {marked!r}")

# --- A second run changes nothing --------------------------------------------------------
# (A file named beside its folder is read once.)
with open(hand_off, "wb") as f:
    f.write(hand_off_before)
status, out, err = run(product, "--results=" + watch, "--results=" + watch + "/GARMIN/Activity/A9B90800.FIT")
check(status == 1, f"the second run ends with {status}")
check(records(events_file) == after, "the second run changed the events file")
with open(hand_off, "rb") as f:
    check(f.read() == hand_off_before, "the second run marked the hand-off file")
check(out.splitlines()[-1] == "0 filled, 3 activities matched no event, 1 file not read",
      f"the second run's summary: {out!r}")
check("Harbour 10K 09-12-2026 has an actual time already (0:53:20)" in out, f"the second run says nothing of the 10K: {out!r}")

# --- --verbose names every activity that matched nothing --------------------------------
status, out, err = run(product, "--verbose", "--results=" + watch)
unmatched = [line for line in out.splitlines() if line.startswith("matched no event: ")]
check(len(unmatched) == 3, f"--verbose names {len(unmatched)} activities, not 3:\n{out}")
check(any("A9B90700.FIT (09-12-2026, 0:12:00, 2.05 km, running): no event of 09-12-2026 is within 10% of its 2.05 km"
          in line for line in unmatched), f"--verbose does not name the warm-up: {out}")
check(any("AA3F1400.FIT (10-04-2026, 1:00:00, 25.00 km, cycling): a runner's events take no cycling" in line
          for line in unmatched), f"--verbose does not name the ride: {out}")

# --- The events file held by another run --------------------------------------------------
with open(events_file, "rb") as held:
    fcntl.flock(held, fcntl.LOCK_EX)
    status, out, err = run(product, "--results=" + watch)
check(status == 1 and "The events file tlxse.db2 is in use by another run" in err,
      f"a held events file gives {status} and {err!r}")
check(records(events_file) == after, "a run beside a held events file changed it")

# --- A record another program holds while the run writes ---------------------------------
# A lock on the Autumn Trail's bytes (record 4) for longer than a writer
# waits: the Harbour 10K, before it in date order, is filled and marked; the
# run ends at the Autumn Trail with the busy message and writes nothing after.
with open(events_file, "wb") as f:
    f.write(b"".join(before))
with open(hand_off, "wb") as f:
    f.write(hand_off_before)
with open(events_file, "rb") as held:
    fcntl.lockf(held, fcntl.LOCK_SH | fcntl.LOCK_NB, 520, 3 * 520, os.SEEK_SET)
    status, out, err = run(product, "--results=" + watch)
now = records(events_file)
check(status == 1 and err.splitlines()[-1:] == ["The events file tlxse.db2 is busy: try again"],
      f"a held record gives {status} and {err!r}")
check(out.splitlines() == want[:2], f"a held record's run printed:\n{out}")
check(now[0] == after[0] and now[1:] == before[1:], "a held record's run did not fill the 10K alone")
with open(hand_off, "rb") as f:
    check(f.read() == hand_off_before.replace(b'"n",', b'"s",'), "a held record's run did not mark what it filled")

# --- A record another run writes between the load and the write ---------------------------
# As on a mount whose locks are not shared: a preloaded library writes a
# comment into the Harbour 10K's record just before the run locks that
# record to write it, as another run would. The run leaves that record (the
# other run's comment stays) and fills the others.
with open(events_file, "wb") as f:
    f.write(b"".join(before))
shim_source = os.path.join(tmp, "meanwhile.cpp")
shim = os.path.join(tmp, "meanwhile.so")
with open(shim_source, "w") as f:
    f.write(r"""
// The first lock taken to write one whole record: the record's comment is
// written first, through a file of its own, as another run would.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <unistd.h>
static int written = 0;
static void meanwhile(int fd, int cmd, void* argument) {
    if (written || cmd != F_OFD_SETLK || argument == nullptr) return;
    const struct flock* span = static_cast<const struct flock*>(argument);
    if (span->l_type != F_WRLCK || span->l_len != 520) return;
    written = 1;
    char path[64];
    snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    const int other = open(path, O_WRONLY);
    const char comment[] = "Written by another run";
    if (other >= 0 && pwrite(other, comment, sizeof comment - 1, span->l_start + 280) > 0) close(other);
}
static int forward(const char* name, int fd, int cmd, void* argument) {
    using Fcntl = int (*)(int, int, ...);
    static Fcntl real = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, name));
    return real(fd, cmd, argument);
}
extern "C" int fcntl(int fd, int cmd, ...) {
    va_list list;
    va_start(list, cmd);
    void* argument = va_arg(list, void*);
    va_end(list);
    meanwhile(fd, cmd, argument);
    return forward("fcntl", fd, cmd, argument);
}
extern "C" int fcntl64(int fd, int cmd, ...) {
    va_list list;
    va_start(list, cmd);
    void* argument = va_arg(list, void*);
    va_end(list);
    meanwhile(fd, cmd, argument);
    return forward("fcntl64", fd, cmd, argument);
}
""")
subprocess.run([os.environ.get("CXX", "g++"), "-shared", "-fPIC", "-o", shim, shim_source, "-ldl"], check=True)
preload = shim
# A program built with AddressSanitizer needs its runtime first of all.
for line in subprocess.run(["ldd", program], capture_output=True, text=True).stdout.splitlines():
    if "libasan" in line and "=>" in line:
        preload = line.split("=>")[1].split()[0] + ":" + shim
status, out, err = run(product, "--results=" + watch, preload=preload)
now = records(events_file)
check(err.splitlines()[2:] == ["Harbour 10K 09-12-2026 was changed by another run meanwhile: it is not filled, and the "
                               "next run looks at it again"], f"the record written meanwhile gives {err!r}")
check(out.splitlines() == want[1:-1] + ["2 filled, 3 activities matched no event, 1 file not read"],
      f"the run beside another run's write printed:\n{out}")
check(now[0] == before[0][:280] + b"Written by another run".ljust(60) + before[0][340:],
      "the record written meanwhile does not hold what the other run wrote, and only that")
check(now[1:] == after[1:], "the run beside another run's write did not fill the others")

# --- Bad options ------------------------------------------------------------------------------
for arguments, message in [(["--results"], "--results takes a file or a folder: --results=PATH"),
                           (["--results="], "--results takes a file or a folder: --results=PATH"),
                           (["--results=a", "--sync"], "--sync and --results cannot be given together"),
                           (["--verbose"], "--verbose goes only with --sync, --import or --results"),
                           (["--results=a", "--all"], "--all goes only with --export")]:
    status, out, err = run(product, *arguments)
    check(status == 2 and err == "special-events: " + message + "\n" and out == "",
          f"{arguments} gives {status}, {out!r}, {err!r}")

print(f"{passes} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
