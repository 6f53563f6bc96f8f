#include "product_maker.h"

#include <fstream>
#include <stdexcept>

#include "shell/hand_off.h"
#include "text/fixed_text.h"

namespace se::product {

namespace {

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::string participantRecordBytes(const Participant& participant) {
    std::string bytes;
    bytes += participant.type;
    bytes += participant.unit;
    bytes += fitText(participant.lastName, 20);
    bytes += fitText(participant.firstName, 15);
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
        EventRecordBytes record = encodeEventRecord(event);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    writeFile(file, bytes);
}

void makeProductDirectory(const std::filesystem::path& folder, const ProductSpec& spec) {
    std::filesystem::create_directories(folder);
    writeFile(folder / "tlx.ovl", se::handOffLine(spec.handOff));
    std::string participants;
    for (const Participant& participant : spec.participants) participants += participantRecordBytes(participant);
    writeFile(folder / "tlx.db2", participants);
    if (spec.displayKind) writeFile(folder / "tlx.cnf", configText(*spec.displayKind));
    if (!spec.events.empty()) writeEventsFile(folder / "tlxse.db2", spec.events);
    if (spec.vornFolder) std::filesystem::create_directories(folder / "vorn");
}

}  // namespace se::product
