// Decodes a FIT file with the SDK's own Decoder, as its README shows, and
// prints the sessions' total elapsed time: the reference of the 100 MB
// benchmark (bench/activity_benchmark.py).
import { Decoder, Stream } from "@garmin/fitsdk";
import * as fs from "node:fs";

const decoder = new Decoder(Stream.fromBuffer(fs.readFileSync(process.argv[2])));
const { messages, errors } = decoder.read();
if (errors.length > 0) {
    console.error(errors.join("; "));
    process.exit(1);
}
console.log((messages.sessionMesgs ?? []).map((s) => s.totalElapsedTime).join(" "));
