// Makes the FIT files of the activity tests with Garmin's FIT SDK (its
// Encoder), and a few with a small writer of this script's own for what the
// Encoder never writes (big-endian definitions, compressed-timestamp
// headers, developer fields, the 12-byte header, chained files).
//
//   node make_fixtures.mjs OUT
//
// OUT/reference/  one file per way the reader takes its totals, read back
//                 by check_fixtures.mjs with the SDK's Decoder
// OUT/watch/      a watch's GARMIN/ folder: in Activity/ two races with their
//                 warm-ups, training runs on other days, a ride, and one
//                 damaged file; in Courses/ a course of a race's route
// OUT/own/        files the SDK's Decoder does not read (it takes no
//                 compressed-timestamp header), checked by their known totals
// OUT/small.fit   a small run, the file the damage tests start from
import { Encoder, Profile, CrcCalculator } from "@garmin/fitsdk";
import * as fs from "node:fs";
import * as path from "node:path";
import * as zlib from "node:zlib";

const FitEpochMs = Date.UTC(1989, 11, 31, 0, 0, 0);
const fitSeconds = (date) => Math.round((date.getTime() - FitEpochMs) / 1000);
const toSemicircles = (degrees) => Math.round((degrees * 2 ** 31) / 180);
// Metres north of the start as degrees of latitude (a straight line north).
const MetresPerDegree = 111194.93;

// One activity through the Encoder. segments: [{ sport, laps: [{ seconds,
// metres }] }]; start: a Date (UTC); offsetSeconds: the watch's local time
// less UTC. omit: "session" leaves out the session messages, "laps" the
// laps and the sessions, so that the reader falls back to what is left.
// type: the file's type ("course" for a course the watch follows, whose
// records carry times too).
function encodeActivity({ start, offsetSeconds = 0, segments, omit = "", recordEvery = 10, type = "activity" }) {
    const encoder = new Encoder();
    encoder.onMesg(Profile.MesgNum.FILE_ID, {
        manufacturer: "development",
        product: 1,
        timeCreated: start,
        type,
    });
    let at = start.getTime();
    let metres = 0;
    for (const segment of segments) {
        const sessionStart = new Date(at);
        let sessionMetres = 0;
        let sessionSeconds = 0;
        for (const lap of segment.laps) {
            const lapStart = new Date(at);
            const steps = Math.max(1, Math.floor(lap.seconds / recordEvery));
            for (let i = 0; i <= steps; i++) {
                const t = new Date(at + ((lap.seconds * 1000) / steps) * i);
                const d = metres + (lap.metres / steps) * i;
                encoder.onMesg(Profile.MesgNum.RECORD, {
                    timestamp: t,
                    distance: d,
                    positionLat: toSemicircles(54.0 + d / MetresPerDegree),
                    positionLong: toSemicircles(10.0),
                });
            }
            at += lap.seconds * 1000;
            metres += lap.metres;
            sessionMetres += lap.metres;
            sessionSeconds += lap.seconds;
            if (omit !== "laps")
                encoder.onMesg(Profile.MesgNum.LAP, {
                    messageIndex: 0,
                    timestamp: new Date(at),
                    startTime: lapStart,
                    totalElapsedTime: lap.seconds,
                    totalTimerTime: lap.seconds,
                    totalDistance: lap.metres,
                    sport: segment.sport,
                });
        }
        if (omit === "") {
            encoder.onMesg(Profile.MesgNum.SESSION, {
                messageIndex: 0,
                timestamp: new Date(at),
                startTime: sessionStart,
                totalElapsedTime: sessionSeconds,
                // A pause: the timer ran a minute less than the clock.
                totalTimerTime: Math.max(0, sessionSeconds - 60),
                totalDistance: sessionMetres,
                sport: segment.sport,
                numLaps: segment.laps.length,
            });
        }
    }
    const end = new Date(at);
    encoder.onMesg(Profile.MesgNum.ACTIVITY, {
        timestamp: end,
        localTimestamp: fitSeconds(end) + offsetSeconds,
        numSessions: segments.length,
        type: "manual",
        event: "activity",
        eventType: "stop",
    });
    return encoder.close();
}

// --- A writer of this script's own ------------------------------------------------------

class RawFit {
    constructor() {
        this.bytes = [];
        this.last = null;
    }
    u8(v) {
        this.bytes.push(v & 0xff);
    }
    int(v, size, big) {
        const out = [];
        for (let i = 0; i < size; i++) out.push(Number((BigInt(v) >> BigInt(8 * i)) & 0xffn));
        if (big) out.reverse();
        for (const b of out) this.u8(b);
    }
    // fields: [[number, size, baseType]]; developer: [[number, size, index]]
    definition(local, global, fields, big = false, developer = null) {
        this.u8(0x40 | (developer ? 0x20 : 0) | local);
        this.u8(0);
        this.u8(big ? 1 : 0);
        this.int(global, 2, big);
        this.u8(fields.length);
        for (const [n, s, t] of fields) {
            this.u8(n);
            this.u8(s);
            this.u8(t);
        }
        if (developer) {
            this.u8(developer.length);
            for (const [n, s, i] of developer) {
                this.u8(n);
                this.u8(s);
                this.u8(i);
            }
        }
    }
    header(local) {
        this.u8(local);
    }
    compressed(local, offset) {
        this.u8(0x80 | (local << 5) | (offset & 0x1f));
    }
    // The file: header of 12 or 14 bytes, the data, the CRC.
    file(headerSize = 14) {
        const data = this.bytes;
        const header = [headerSize, 0x20, 0x08, 0x08];
        const size = data.length;
        header.push(size & 0xff, (size >> 8) & 0xff, (size >> 16) & 0xff, (size >>> 24) & 0xff);
        header.push(0x2e, 0x46, 0x49, 0x54);
        if (headerSize === 14) {
            const crc = CrcCalculator.calculateCRC(header, 0, 12);
            header.push(crc & 0xff, crc >> 8);
        }
        const all = header.concat(data);
        const crc = CrcCalculator.calculateCRC(all, 0, all.length);
        all.push(crc & 0xff, crc >> 8);
        return Uint8Array.from(all);
    }
}

const UINT8 = 0x02, ENUM = 0x00, UINT16 = 0x84, UINT32 = 0x86;

// A run of seconds and metres written by RawFit: big-endian (or not)
// definitions, records whose timestamps are compressed after the first,
// each with a developer field, and a lap and a session at the end.
function rawRun({ start, seconds, metres, big, headerSize, sport = 1, compressed = false, recordsOnly = false }) {
    const fit = new RawFit();
    const t0 = fitSeconds(start);
    fit.definition(0, 0, [[0, 1, ENUM], [4, 4, UINT32]], big);
    fit.header(0);
    fit.u8(4);
    fit.int(t0, 4, big);
    // A developer data id and a field description, as a data field's
    // developer index refers to them.
    fit.definition(1, 207, [[3, 1, UINT8]], big);
    fit.header(1);
    fit.u8(0);
    fit.definition(1, 206, [[0, 1, UINT8], [1, 1, UINT8], [2, 1, UINT8]], big);
    fit.header(1);
    fit.u8(0);
    fit.u8(0);
    fit.u8(UINT16);
    // Records: the full one, then compressed-timestamp ones every 7 seconds
    // (so the five bits roll over), each with a 2-byte developer field.
    fit.definition(2, 20, [[253, 4, UINT32], [5, 4, UINT32]], big, [[0, 2, 0]]);
    fit.definition(3, 20, [[5, 4, UINT32]], big, [[0, 2, 0]]);
    fit.header(2);
    fit.int(t0, 4, big);
    fit.int(0, 4, big);
    fit.int(150, 2, big);
    for (let s = 7; s <= seconds; s += 7) {
        if (compressed) {
            fit.compressed(3, (t0 + s) & 0x1f);
        } else {
            fit.header(2);
            fit.int(t0 + s, 4, big);
        }
        fit.int(Math.round(((metres * s) / seconds) * 100), 4, big);
        fit.int(150, 2, big);
    }
    if (recordsOnly) return fit.file(headerSize);
    // Lap and session: timestamp, start time, elapsed (ms), distance (cm),
    // sport.
    const fields = [[253, 4, UINT32], [2, 4, UINT32], [7, 4, UINT32], [9, 4, UINT32]];
    fit.definition(4, 19, fields, big);
    fit.header(4);
    for (const v of [t0 + seconds, t0, seconds * 1000, metres * 100]) fit.int(v, 4, big);
    fit.definition(5, 18, fields.concat([[5, 1, ENUM]]), big);
    fit.header(5);
    for (const v of [t0 + seconds, t0, seconds * 1000, metres * 100]) fit.int(v, 4, big);
    fit.u8(sport);
    return fit.file(headerSize);
}

function concat(...parts) {
    const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) {
        out.set(p, at);
        at += p.length;
    }
    return out;
}

// --- The files ---------------------------------------------------------------------------

const out = process.argv[2];
if (!out) {
    console.error("usage: node make_fixtures.mjs OUT");
    process.exit(2);
}
const write = (name, bytes) => {
    const file = path.join(out, name);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, bytes);
};
const utc = (text) => new Date(text);

// The reference files: each total taken its own way.
const runSession = encodeActivity({
    // 00:30 at the watch (+02:00) is still the day before in UTC.
    start: utc("2026-09-11T22:30:00Z"),
    offsetSeconds: 7200,
    segments: [{ sport: "running", laps: [{ seconds: 1500.4, metres: 5000 }, { seconds: 1540, metres: 5012 }] }],
});
write("reference/run_session.fit", runSession);
write("reference/run_session.fit.gz", zlib.gzipSync(runSession));
write(
    "reference/ride_laps_only.fit",
    encodeActivity({
        start: utc("2026-06-20T07:00:00Z"),
        offsetSeconds: 3600,
        segments: [{ sport: "cycling", laps: [{ seconds: 3600, metres: 30100 }, { seconds: 3000, metres: 24000 }] }],
        omit: "session",
    }),
);
write(
    "reference/walk_records_only.fit",
    encodeActivity({
        start: utc("2026-05-02T15:00:00Z"),
        offsetSeconds: -14400,
        segments: [{ sport: "walking", laps: [{ seconds: 2710, metres: 4200 }] }],
        omit: "laps",
    }),
);
write(
    "reference/triathlon.fit",
    encodeActivity({
        start: utc("2026-07-05T06:00:00Z"),
        offsetSeconds: 7200,
        segments: [
            { sport: "swimming", laps: [{ seconds: 1800, metres: 1500 }] },
            { sport: "cycling", laps: [{ seconds: 4000, metres: 40000 }] },
            { sport: "running", laps: [{ seconds: 2700, metres: 10000 }] },
        ],
    }),
);
write(
    "reference/raw_big_endian.fit",
    rawRun({ start: utc("2026-03-14T09:00:00Z"), seconds: 1203, metres: 5010, big: true, headerSize: 12 }),
);
write(
    "reference/raw_chained.FIT",
    concat(
        rawRun({ start: utc("2026-04-01T10:00:00Z"), seconds: 600, metres: 2000, big: false, headerSize: 14 }),
        rawRun({ start: utc("2026-04-01T10:20:00Z"), seconds: 1800, metres: 6100, big: true, headerSize: 14, sport: 2 }),
    ),
);
write(
    "own/raw_compressed.fit",
    // Records every 7 seconds with compressed timestamps and no lap or
    // session: the time is the records' (0:16:41, 4.32 km).
    rawRun({
        start: utc("2026-03-15T09:00:00Z"),
        seconds: 1001,
        metres: 4321,
        big: false,
        headerSize: 14,
        compressed: true,
        recordsOnly: true,
    }),
);

// The watch's folder (Garmin's names: capitals). Local time is UTC+2.
const watch = "watch/GARMIN/Activity/";
const run = (startText, seconds, metres, sport = "running") =>
    encodeActivity({ start: utc(startText), offsetSeconds: 7200, segments: [{ sport, laps: [{ seconds, metres }] }] });
write(watch + "A9B90700.FIT", run("2026-09-12T05:30:00Z", 720, 2050)); // the 10K's warm-up
write(watch + "A9B90800.FIT", run("2026-09-12T06:00:00Z", 3200.3, 10010)); // the 10K: 0:53:20
write(watch + "A9A10600.FIT", run("2026-09-10T16:00:00Z", 2400, 8000)); // training
write(watch + "A9D10600.FIT", run("2026-09-15T16:00:00Z", 3000, 10050)); // training, 10 km, another day
write(watch + "AA3F0700.FIT", run("2026-10-04T06:15:00Z", 900, 2600)); // the half's warm-up
write(watch + "AA3F0800.FIT", run("2026-10-04T07:00:00Z", 6727, 21160)); // the half: 1:52:07
write(watch + "AA3F1400.FIT", run("2026-10-04T12:00:00Z", 3600, 25000, "cycling")); // a ride that day
write(watch + "AA1E0600.FIT", run("2026-10-01T16:00:00Z", 1800, 6000)); // training
// A course of the 10K's route the watch was given to follow, its records
// timed that morning: a course, not an activity.
write(
    "watch/GARMIN/Courses/HARBOUR.FIT",
    encodeActivity({
        start: utc("2026-09-12T04:00:00Z"),
        offsetSeconds: 7200,
        segments: [{ sport: "running", laps: [{ seconds: 3300, metres: 10000 }] }],
        omit: "session",
        type: "course",
    }),
);
const damaged = run("2026-09-20T16:00:00Z", 2000, 7000);
damaged[damaged.length - 40] ^= 0x55; // a byte the CRC catches
write(watch + "A9E40600.FIT", damaged);

// The small file of the damage tests.
write(
    "small.fit",
    encodeActivity({
        start: utc("2026-09-12T06:00:00Z"),
        offsetSeconds: 7200,
        segments: [{ sport: "running", laps: [{ seconds: 60, metres: 250 }] }],
        recordEvery: 30,
    }),
);
