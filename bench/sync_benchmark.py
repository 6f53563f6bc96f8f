"""The cost of a sync with nothing to do: special-events --sync of 50 events
against a Radicale of its own on 127.0.0.1, beside one curl request for the
same listing of the calendar's ETags (a PROPFIND of depth 1) and vdirsyncer's
own sync of the same calendar, each run as a whole program, in turn, so that
all meet the machine in the same state. The sync should cost at most 1.5
times the curl request; its ratio to vdirsyncer's is printed beside.

    python3 bench/sync_benchmark.py build/special-events build/tlx-product [ROUNDS]

Run by hand (Debian's python3 with python3-icalendar, radicale, vdirsyncer and curl,
which scripts/setup.sh installs); it is no test. Exit status 1 when the
sync's median is more than 1.5 times curl's.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "programs"))
import caldav_harness as harness  # noqa: E402

BOUND = 1.5


def timed(command, **options):
    started = time.perf_counter()
    done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, **options)
    elapsed = time.perf_counter() - started
    if done.returncode != 0:
        raise RuntimeError(f"{command[0]} failed ({done.returncode}): {done.stderr.decode()[-500:]}")
    return elapsed, done.stdout.decode()


def main():
    program, product_tool = (os.path.realpath(argument) for argument in sys.argv[1:3])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    with tempfile.TemporaryDirectory(prefix="se-sync-benchmark.") as folder:
        server = harness.Radicale(folder)
        server.start()
        try:
            path = server.make_calendar("races")
            url = f"http://127.0.0.1:{server.port}{path}"
            product = harness.Product(program, product_tool, os.path.join(folder, "product"), url,
                                      "--numbered-events", "50")
            status, out, err = product.sync()
            if status != 0 or not out.startswith("50 sent"):
                raise RuntimeError(f"the first sync: {status} {out!r} {err!r}")
            environment = product.environment()
            sync = [program, "--sync"]
            curl = ["curl", "--silent", "--show-error", "--fail", "--netrc", "--user", harness.USER, "--request",
                    "PROPFIND", "--header", "Depth: 1", "--header", "Content-Type: application/xml; charset=utf-8",
                    "--data", '<?xml version="1.0" encoding="utf-8"?>\n<d:propfind xmlns:d="DAV:"><d:prop>'
                    '<d:resourcetype/><d:getetag/></d:prop></d:propfind>\n', "--output", "/dev/null", url]
            # The netrc of the product's home serves curl as it serves the program.
            curl[curl.index("--user"):curl.index("--user") + 2] = []
            curl.insert(1, "--netrc-file")
            curl.insert(2, os.path.join(product.home, ".netrc"))

            # vdirsyncer keeping a folder of the same calendar, for its own
            # sync with nothing to do.
            phone = harness.Phone(os.path.join(folder, "phone"), server.port, path, server.has_users)
            phone.sync()
            vdirsyncer = ["vdirsyncer", "-c", phone.config, "sync"]

            for _ in range(3):  # warm them up
                timed(sync, cwd=product.folder, env=environment)
                timed(curl, env=environment)
                timed(vdirsyncer, env=phone.environment())
            syncs, curls, vdirsyncers = [], [], []
            for _ in range(rounds):
                elapsed, out = timed(sync, cwd=product.folder, env=environment)
                if out != "0 sent, 0 received, 0 deleted, 0 conflicts\n":
                    raise RuntimeError(f"a sync with nothing to do did something: {out!r}")
                syncs.append(elapsed)
                curls.append(timed(curl, env=environment)[0])
                vdirsyncers.append(timed(vdirsyncer, env=phone.environment())[0])
        finally:
            server.stop()
    sync_median, curl_median = statistics.median(syncs), statistics.median(curls)
    ratio = sync_median / curl_median
    print(f"no-change sync of 50 events: median {sync_median * 1000:.1f} ms over {rounds} runs")
    print(f"curl PROPFIND of the listing: median {curl_median * 1000:.1f} ms over {rounds} runs")
    print(f"ratio {ratio:.2f} (bound {BOUND})")
    vdirsyncer_median = statistics.median(vdirsyncers)
    print(f"vdirsyncer's no-change sync of the same calendar: median {vdirsyncer_median * 1000:.1f} ms; "
          f"the program's is {sync_median / vdirsyncer_median:.2f} times it")
    return 0 if ratio <= BOUND else 1


if __name__ == "__main__":
    sys.exit(main())
