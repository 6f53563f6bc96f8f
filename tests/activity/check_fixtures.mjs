// Checks what the program took from each activity file against the FIT SDK's
// own Decoder: the activities special-events --results --verbose names as
// matching no event (for a participant without events), each with its day,
// elapsed time, distance and sport, are the ones the Decoder's messages give.
//
//   node check_fixtures.mjs OUTPUT FILE...
//
// OUTPUT is the program's standard output (run with TZ=UTC); each FILE is
// a .fit (or .fit.gz) file, or a .gpx or .tcx file made from the .fit file
// of the same name (its times and distance are then checked against that
// FIT file's records: within two seconds and 1%).
import { Decoder, Stream } from "@garmin/fitsdk";
import * as fs from "node:fs";
import * as zlib from "node:zlib";

const [outputFile, ...files] = process.argv.slice(2);
const lines = fs.readFileSync(outputFile, "utf8").split("\n");

const Sports = { running: "running", walking: "walking", hiking: "hiking", cycling: "cycling", generic: "no sport" };
const sportWord = (sport) => (sport === undefined ? "no sport" : Sports[sport] ?? "other sport");
const two = (n) => String(n).padStart(2, "0");
const dayText = (ms) => {
    const d = new Date(ms);
    return `${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())}-${d.getUTCFullYear()}`;
};
const timeText = (seconds) => {
    const s = Math.round(seconds);
    return `${Math.floor(s / 3600)}:${two(Math.floor(s / 60) % 60)}:${two(s % 60)}`;
};

function decode(file) {
    let bytes = fs.readFileSync(file);
    if (file.toLowerCase().endsWith(".gz")) bytes = zlib.gunzipSync(bytes);
    const decoder = new Decoder(Stream.fromBuffer(bytes));
    if (!decoder.checkIntegrity()) throw new Error(`${file}: the Decoder finds it damaged`);
    const { messages, errors } = decoder.read();
    if (errors.length > 0) throw new Error(`${file}: ${errors.join("; ")}`);
    return messages;
}

// The activities of a FIT file as the Decoder's messages give them: each
// session's totals; a file without sessions, its laps' or its records'.
function expectedOfFit(messages) {
    // A file of another type than an activity (a course, settings) holds none.
    const type = (messages.fileIdMesgs ?? [])[0]?.type;
    if (type !== undefined && type !== "activity") return [];
    const records = messages.recordMesgs ?? [];
    const laps = messages.lapMesgs ?? [];
    const sessions = messages.sessionMesgs ?? [];
    const activity = (messages.activityMesgs ?? [])[0];
    const offset = activity && activity.localTimestamp !== undefined
        ? activity.localTimestamp - (activity.timestamp.getTime() - Date.UTC(1989, 11, 31)) / 1000
        : 0;
    const local = (date) => date.getTime() + offset * 1000;
    if (sessions.length > 0)
        return sessions.map((s) => ({
            day: dayText(local(s.startTime)),
            time: timeText(s.totalElapsedTime),
            km: (s.totalDistance / 1000).toFixed(2),
            sport: sportWord(s.sport),
        }));
    if (laps.length > 0) {
        const start = Math.min(...laps.map((l) => l.startTime.getTime()));
        const end = Math.max(...laps.map((l) => l.timestamp.getTime()));
        const sum = laps.reduce((n, l) => n + l.totalElapsedTime, 0);
        return [{
            day: dayText(local(new Date(start))),
            time: timeText(Math.max(sum, (end - start) / 1000)),
            km: (laps.reduce((n, l) => n + l.totalDistance, 0) / 1000).toFixed(2),
            sport: sportWord(laps[laps.length - 1].sport),
        }];
    }
    const first = records[0].timestamp.getTime();
    const last = records[records.length - 1].timestamp.getTime();
    return [{
        day: dayText(local(new Date(first))),
        time: timeText((last - first) / 1000),
        km: (Math.max(...records.map((r) => r.distance ?? 0)) / 1000).toFixed(2),
        sport: "no sport",
    }];
}

// A GPX or TCX file made from a FIT file: its records' span and distance, in
// UTC (gpsbabel writes no local offset).
function expectedOfConversion(file) {
    const records = decode(file.replace(/\.(gpx|tcx)$/i, ".fit")).recordMesgs;
    const first = records[0].timestamp.getTime();
    const last = records[records.length - 1].timestamp.getTime();
    return { day: dayText(first), seconds: (last - first) / 1000, km: records[records.length - 1].distance / 1000 };
}

// "matched no event: FILE[ (session N)] (DAY, H:MM:SS, D.DD km, SPORT): why"
function taken(file) {
    const found = [];
    for (const line of lines) {
        if (!line.startsWith("matched no event: " + file + " ")) continue;
        const m = line.match(/\((\d\d-\d\d-\d{4}), (\d+:\d\d:\d\d), ([\d.]+) km, ([a-z ]+)\): /);
        if (m) found.push({ day: m[1], time: m[2], km: m[3], sport: m[4] });
    }
    return found;
}

let failed = 0;
let passed = 0;
const fail = (file, why) => {
    console.log(`FAIL ${file}: ${why}`);
    failed++;
};
for (const file of files) {
    const got = taken(file);
    if (/\.(gpx|tcx)$/i.test(file)) {
        const want = expectedOfConversion(file);
        const [a] = got;
        if (got.length !== 1) fail(file, `${got.length} activities taken, not 1`);
        else if (a.day !== want.day) fail(file, `day ${a.day}, not ${want.day}`);
        else if (Math.abs(a.time.split(":").reduce((n, p) => n * 60 + Number(p), 0) - want.seconds) > 2)
            fail(file, `elapsed ${a.time}, not ${timeText(want.seconds)}`);
        else if (Math.abs(Number(a.km) - want.km) > 0.01 * want.km) fail(file, `${a.km} km, not ${want.km.toFixed(2)}`);
        else passed++;
        continue;
    }
    const want = expectedOfFit(decode(file));
    const same = JSON.stringify(got) === JSON.stringify(want);
    if (same) passed++;
    else fail(file, `the program took ${JSON.stringify(got)}, the Decoder gives ${JSON.stringify(want)}`);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
