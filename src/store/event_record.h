#pragma once
// The 520-byte record of the special-events file and its constants.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "text/fixed_text.h"

namespace se {

constexpr std::size_t EventRecordSize = 520;
constexpr int MaxEvents = 50;
constexpr std::int32_t EmptyDateKey = 99999999;
// The largest key of an event: every date at or past the empty rows' key
// (only damaged records have one) gets it.
constexpr std::int32_t LatestDateKey = EmptyDateKey - 1;
// A record's number in the events file, 1 for its first 520 bytes. The
// index keeps it in 16 bits: the file holds at most MaxRecordNo records.
using RecordNo = std::int16_t;
constexpr RecordNo MaxRecordNo = 32767;

// The record number of the file's position'th record (1 for the first);
// nothing past MaxRecordNo, or for a position before the first.
constexpr std::optional<RecordNo> recordNoOf(std::int64_t position) {
    if (position < 1 || position > MaxRecordNo) return std::nullopt;
    return static_cast<RecordNo>(position);
}

struct EventRecord {
    char status = 'a';  // "a" active, "d" (or anything else) deleted
    std::int16_t participantNo = 0;
    FixedText<50> eventName;
    FixedText<60> info1;
    FixedText<60> info2;
    FixedText<60> info3;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t year = 0;
    float distance = 0;
    char distanceUnit = ' ';
    std::int32_t goalHours = 0;
    std::int32_t goalMinutes = 0;
    std::int32_t goalSeconds = 0;
    float goalPace = 0;
    std::int32_t actualHours = 0;
    std::int32_t actualMinutes = 0;
    std::int32_t actualSeconds = 0;
    float actualPace = 0;
    float percentOfGoal = 0;
    FixedText<60> comment1;
    FixedText<60> comment2;
    FixedText<60> comment3;
    FixedText<60> comment4;

    bool operator==(const EventRecord&) const = default;
};

using EventRecordBytes = std::array<std::uint8_t, EventRecordSize>;

// Little-endian integers, IEEE single-precision floats, blank-padded texts.
EventRecordBytes encodeEventRecord(const EventRecord& record);
EventRecord decodeEventRecord(const std::uint8_t* bytes);

// Whether the record's bytes hold an active event of the participant, told
// from its first three bytes (the status and the participant's number)
// without decoding the rest. Inline: every reader of the whole file asks it
// of every record, and most records are passed over on it.
inline bool isActiveEventOf(const std::uint8_t* bytes, std::int16_t participantNo) {
    // The status byte, then the participant's number, little-endian.
    const auto number = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[1] | (bytes[2] << 8)));
    return bytes[0] == 'a' && number == participantNo;
}
// The same of a decoded record: status "a" and the participant's number.
bool isActiveEventOf(const EventRecord& event, std::int16_t participantNo);

// The sort key of a date: year * 10000 + month * 100 + day (4 July 1989 is
// 19890704), at most LatestDateKey.
std::int32_t dateKeyOf(std::int16_t year, std::int16_t month, std::int16_t day);
// The same key of a date from the clock, whether or not it is a real day.
std::int32_t dateKeyOf(const std::chrono::year_month_day& date);

}  // namespace se
