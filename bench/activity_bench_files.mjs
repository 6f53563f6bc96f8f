// The files of bench/activity_benchmark.py, written straight from the FIT
// protocol with the SDK's CRC (the Encoder would hold the whole file in
// memory):
//   node activity_bench_files.mjs year DIR   365 days of training: 1,000 runs
//                                            of 20 to 90 minutes, a record
//                                            every second (about 60 MB)
//   node activity_bench_files.mjs day FILE   24 hours recorded every second,
//                                            each record with developer
//                                            fields: about 100 MB
import { CrcCalculator } from "@garmin/fitsdk";
import * as fs from "node:fs";
import * as path from "node:path";

const FitEpochSeconds = Date.UTC(1989, 11, 31) / 1000;

// A FIT file written in pieces: the header's data size and CRC are filled in
// at the end.
class FitWriter {
    constructor(file) {
        this.fd = fs.openSync(file, "w");
        this.buffer = Buffer.alloc(1 << 20);
        this.used = 0;
        this.size = 0;
        this.crc = new CrcCalculator();
        this.header = Buffer.from([14, 0x20, 0x08, 0x08, 0, 0, 0, 0, 0x2e, 0x46, 0x49, 0x54, 0, 0]);
        fs.writeSync(this.fd, this.header);
    }
    bytes(list) {
        for (const b of list) this.u8(b);
    }
    u8(v) {
        if (this.used === this.buffer.length) this.flush();
        this.buffer[this.used++] = v & 0xff;
        this.size++;
    }
    u16(v) {
        this.u8(v);
        this.u8(v >> 8);
    }
    u32(v) {
        this.u16(v & 0xffff);
        this.u16(Math.floor(v / 65536));
    }
    flush() {
        const part = this.buffer.subarray(0, this.used);
        this.crc.addBytes(part, 0, part.length);
        fs.writeSync(this.fd, part);
        this.used = 0;
    }
}

function writeActivity(file, startUnix, seconds, extraBytes) {
    const w = new FitWriter(file);
    const t0 = startUnix - FitEpochSeconds;
    w.bytes([0x40, 0, 0, 0, 0, 2, 0, 1, 0x00, 4, 4, 0x86]);
    w.u8(0);
    w.u8(4);
    w.u32(t0);
    const developer = [];
    for (let left = extraBytes, n = 0; left > 0; n++, left -= 250) developer.push([n, Math.min(250, left)]);
    if (developer.length > 0) {
        w.bytes([0x41, 0, 0, 207, 0, 1, 3, 1, 0x02]);
        w.bytes([1, 0]);
        w.bytes([0x42, 0, 0, 206, 0, 3, 0, 1, 0x02, 1, 1, 0x02, 2, 1, 0x02]);
        for (const [n] of developer) w.bytes([2, 0, n, 0x0d]);
    }
    // Records: timestamp, latitude, longitude, distance, altitude, speed,
    // heart rate, cadence.
    const fields = [[253, 4, 0x86], [0, 4, 0x85], [1, 4, 0x85], [5, 4, 0x86], [2, 2, 0x84], [6, 2, 0x84], [3, 1, 0x02],
        [4, 1, 0x02]];
    w.bytes([developer.length > 0 ? 0x63 : 0x43, 0, 0, 20, 0, fields.length, ...fields.flat()]);
    if (developer.length > 0) {
        w.u8(developer.length);
        for (const [n, size] of developer) w.bytes([n, size, 0]);
    }
    const fill = Buffer.alloc(250, 0x5a);
    for (let s = 0; s <= seconds; s++) {
        w.u8(3);
        w.u32(t0 + s);
        w.u32(644245094 + s * 100);
        w.u32(119304647);
        w.u32(s * 300);
        w.u16(2600);
        w.u16(3000);
        w.u8(140 + (s % 20));
        w.u8(85);
        for (const [, size] of developer) for (let i = 0; i < size; i++) w.u8(fill[i]);
    }
    w.bytes([0x44, 0, 0, 19, 0, 4, 253, 4, 0x86, 2, 4, 0x86, 7, 4, 0x86, 9, 4, 0x86]);
    w.u8(4);
    w.u32(t0 + seconds);
    w.u32(t0);
    w.u32(seconds * 1000);
    w.u32(seconds * 300);
    w.bytes([0x45, 0, 0, 18, 0, 5, 253, 4, 0x86, 2, 4, 0x86, 7, 4, 0x86, 9, 4, 0x86, 5, 1, 0x00]);
    w.u8(5);
    w.u32(t0 + seconds);
    w.u32(t0);
    w.u32(seconds * 1000);
    w.u32(seconds * 300);
    w.u8(1);
    w.flush();
    w.header.writeUInt32LE(w.size, 4);
    w.header.writeUInt16LE(CrcCalculator.calculateCRC(w.header, 0, 12), 12);
    fs.writeSync(w.fd, w.header, 0, 14, 0);
    // The file's CRC covers the header and the data: read back in pieces.
    fs.closeSync(w.fd);
    const crc = new CrcCalculator();
    const fd = fs.openSync(file, "r");
    const piece = Buffer.alloc(1 << 20);
    for (let got; (got = fs.readSync(fd, piece, 0, piece.length, null)) > 0;) crc.addBytes(piece, 0, got);
    fs.closeSync(fd);
    fs.appendFileSync(file, Buffer.from([crc.crc & 0xff, crc.crc >> 8]));
}

const [kind, where] = process.argv.slice(2);
if (kind === "year") {
    fs.mkdirSync(where, { recursive: true });
    const first = Date.UTC(2026, 0, 1, 6) / 1000;
    for (let i = 0; i < 1000; i++) {
        const start = first + Math.floor((i * 365) / 1000) * 86400 + (i % 3) * 3600;
        writeActivity(path.join(where, `run${String(i).padStart(4, "0")}.fit`), start, 1200 + ((i * 37) % 4200), 0);
    }
} else if (kind === "day") {
    writeActivity(where, Date.UTC(2026, 5, 20, 0) / 1000, 86400, 1130);
} else {
    console.error("usage: node activity_bench_files.mjs year DIR | day FILE");
    process.exit(2);
}
