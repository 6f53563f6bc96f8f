/*
 * Builds the bytes of a product's data files in memory and writes each file whole into one folder.
 * The sample events start as plain records and, where they have times, pass through the goal and
 * then the actual computation before they are encoded. makeProductDirectory creates the folder
 * first, then writes the hand-off and participant files, and after them the parts that the
 * contents ask for. A failed write throws, which leaves the files written before it in place.
 */
#include "product_maker.h"

#include <fstream>
#include <stdexcept>

#include "arith/computations.h"
#include "shell/hand_off.h"
#include "text/fixed_text.h"

namespace se::product {

namespace {

// Binary mode keeps the record bytes and the "\r\n" of the configuration as they are on every
// platform. A file that could not be opened is caught by the same test after the write, because
// the stream stays failed.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// An event with a goal time and, when actualMinutes is not 0, an actual
// time, completed as a save completes it.
EventRecord timedEvent(const Participant& participant, const char* name, int month, int day, int year, float distance,
                       char unit, int goalMinutes, int actualMinutes, int actualSeconds, const char* info) {
    EventRecord e = sampleEvent(1, name, month, day, year, distance, unit);
    e.info1 = info;
    // Whole minutes are split into hours and minutes: a goal of 225 is stored as 3 hours 45.
    e.goalHours = goalMinutes / 60;
    e.goalMinutes = goalMinutes % 60;
    e.actualHours = actualMinutes / 60;
    e.actualMinutes = actualMinutes % 60;
    e.actualSeconds = actualMinutes > 0 ? actualSeconds : 0;

    // The basis comes from the participant and not from the event's own unit, so a 10 K event of a
    // runner who counts in miles is still worked out on the participant's terms.
    const PaceBasis basis = paceBasisOf(participantCountingOf(participant.type, participant.unit));
    // The goal must be computed first, since computeActual works on the record that computeGoal
    // returns.
    return computeActual(computeGoal(e, basis, true), basis);
}

}  // namespace

std::vector<EventRecord> sampleEvents(const Participant& first, bool secondParticipant) {
    std::vector<EventRecord> events;
    events.push_back(
        timedEvent(first, "City Marathon", 3, 14, 2027, 26.2f, 'M', 225, 0, 0, "Start 7:00 at the City Hall steps"));
    events.push_back(
        timedEvent(first, "Turkey Trot 5K", 11, 26, 2026, 3.1f, 'M', 25, 24, 10, "Family run, costumes welcome"));
    events.push_back(timedEvent(first, "Harbour 10K", 9, 12, 2026, 10, 'K', 55, 53, 20,
                                "Flat course along the harbour wall"));
    // back() is the Harbour 10K only while this line directly follows its push_back.
    events.back().comment1 = "Windy on the way back; negative split.";
    if (secondParticipant) events.push_back(sampleEvent(2, "Charity Walk", 6, 1, 2027, 20, 'K'));
    events.push_back(timedEvent(first, "Riverside Half Marathon", 5, 2, 2027, 13.1f, 'M', 118, 0, 0,
                                "Out and back on the river path"));
    return events;
}

std::string participantRecordBytes(const Participant& participant) {
    std::string bytes;
    bytes += participant.type;
    bytes += participant.unit;
    bytes += fitText(participant.lastName, 20);
    bytes += fitText(participant.firstName, 15);
    // The fields before this take 1 + 1 + 20 + 15 = 37 bytes; the other 737 are filled with
    // blanks, not zero bytes.
    bytes.resize(774, ' ');
    return bytes;
}

std::string configText(char displayKind) {
    return std::string("\"1\",\"2\",\"3\",\"") + displayKind + "\",\"1\"\r\n";
}

EventRecord sampleEvent(std::int16_t participantNo, std::string_view name, int month, int day, int year,
                        float distance, char unit) {
    EventRecord event;
    event.status = 'a';
    event.participantNo = participantNo;
    event.eventName = name;
    // The record keeps dates as 16-bit numbers, so callers must pass values that fit.
    event.month = static_cast<std::int16_t>(month);
    event.day = static_cast<std::int16_t>(day);
    event.year = static_cast<std::int16_t>(year);
    event.distance = distance;
    event.distanceUnit = unit;
    return event;
}

void writeEventsFile(const std::filesystem::path& file, const std::vector<EventRecord>& events) {
    std::string bytes;
    for (const EventRecord& event : events) {
        // Records follow each other with no separator or header, so a record's position in the
        // list alone sets its place in the file.
        EventRecordBytes record = encodeEventRecord(event);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    writeFile(file, bytes);
}

void makeProductDirectory(const std::filesystem::path& folder, const ProductContents& contents) {
    std::filesystem::create_directories(folder);
    writeFile(folder / "tlx.ovl", se::handOffLine(contents.handOff));
    std::string participants;
    for (const Participant& participant : contents.participants) participants += participantRecordBytes(participant);
    writeFile(folder / "tlx.db2", participants);
    // Without a display kind or events, the matching file is not touched: one already in the
    // folder stays there.
    if (contents.displayKind) writeFile(folder / "tlx.cnf", configText(*contents.displayKind));
    if (!contents.events.empty()) writeEventsFile(folder / "tlxse.db2", contents.events);
    if (contents.vornFolder) std::filesystem::create_directories(folder / "vorn");
}

}  // namespace se::product
