// The 520-byte record: every member at its offset, little-endian numbers,
// blank-filled texts, and decoding back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "store/event_record.h"

namespace se {
namespace {

// Every member with a value of its own, so a member at a wrong offset or of a
// wrong width shows.
EventRecord distinctRecord() {
    EventRecord r;
    r.status = 'a';
    // The two bytes differ, so a swapped byte order shows: low byte first gives 01 02.
    r.participantNo = 0x0201;
    r.eventName = "Boston Marathon \x82";  // a code-page-437 letter stays one byte
    r.info1 = "Hopkinton to Boston";
    r.info2 = "Start 12:00";
    r.info3 = "Qualifier";
    r.month = 12;
    r.day = 31;
    r.year = 1990;
    // 26.2 has no exact float; the nearest one has the bit pattern 0x41D1999A, stored from 9A up
    // to 41.
    r.distance = 26.2f;
    r.distanceUnit = 'M';
    r.goalHours = 0x01020304;
    // A negative number checks the sign across all four bytes: -2 is FE FF FF FF.
    r.goalMinutes = -2;
    r.goalSeconds = 59;
    r.goalPace = 8.25f;
    r.actualHours = 1000000;
    r.actualMinutes = 7;
    r.actualSeconds = 0x7FFFFFFF;
    r.actualPace = -1.5f;
    r.percentOfGoal = 120.0f;
    r.comment1 = "Heartbreak Hill";
    r.comment2 = "Windy";
    // Fills the member to its full width, so no padding hides a start or an end that is off by
    // one.
    r.comment3 = std::string(60, 'c');
    // comment4 stays all blanks
    return r;
}

// Takes ints because a value such as 0xFE in braces would be a narrowing error where char is
// signed; the cast keeps the low byte.
std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// The width has no field of its own: it is the length of the expected bytes, so texts must be
// listed padded to their full width.
struct Member {
    const char* name;
    std::size_t offset;
    std::string bytes;
};

TEST(EventRecord, EveryMemberLiesAtItsOffset) {
    const EventRecordBytes encoded = encodeEventRecord(distinctRecord());
    // The length is passed because the record holds zero bytes; without it the string would end at
    // the high byte of the month, offset 234.
    const std::string file(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    const std::vector<Member> members = {
        {"status", 0, "a"},
        {"participantNo", 1, bytesOf({0x01, 0x02})},
        {"eventName", 3, fitText("Boston Marathon \x82", 50)},
        {"info1", 53, fitText("Hopkinton to Boston", 60)},
        {"info2", 113, fitText("Start 12:00", 60)},
        {"info3", 173, fitText("Qualifier", 60)},
        {"month", 233, bytesOf({12, 0})},
        {"day", 235, bytesOf({31, 0})},
        {"year", 237, bytesOf({0xC6, 0x07})},
        {"distance", 239, bytesOf({0x9A, 0x99, 0xD1, 0x41})},  // 26.2f
        {"distanceUnit", 243, "M"},
        {"goalHours", 244, bytesOf({0x04, 0x03, 0x02, 0x01})},
        {"goalMinutes", 248, bytesOf({0xFE, 0xFF, 0xFF, 0xFF})},
        {"goalSeconds", 252, bytesOf({59, 0, 0, 0})},
        {"goalPace", 256, bytesOf({0x00, 0x00, 0x04, 0x41})},  // 8.25f
        {"actualHours", 260, bytesOf({0x40, 0x42, 0x0F, 0x00})},
        {"actualMinutes", 264, bytesOf({7, 0, 0, 0})},
        {"actualSeconds", 268, bytesOf({0xFF, 0xFF, 0xFF, 0x7F})},
        {"actualPace", 272, bytesOf({0x00, 0x00, 0xC0, 0xBF})},     // -1.5f
        {"percentOfGoal", 276, bytesOf({0x00, 0x00, 0xF0, 0x42})},  // 120f
        {"comment1", 280, fitText("Heartbreak Hill", 60)},
        {"comment2", 340, fitText("Windy", 60)},
        {"comment3", 400, std::string(60, 'c')},
        {"comment4", 460, blanks(60)},
    };
    // The end of the member before, which must be the offset of the next: status ends at 1,
    // participantNo at 1 + 2 = 3, where eventName starts. The table must therefore stay in offset
    // order.
    std::size_t covered = 0;
    for (const Member& m : members) {
        EXPECT_EQ(file.substr(m.offset, m.bytes.size()), m.bytes) << m.name << " at offset " << m.offset;
        EXPECT_EQ(m.offset, covered) << m.name << " does not follow the member before it";
        covered = m.offset + m.bytes.size();
    }
    // The last member ends at 460 + 60 = 520; this catches a record with bytes after comment4.
    EXPECT_EQ(covered, EventRecordSize);
}

// A round trip alone would miss a mistake that encoder and decoder share, such as two swapped
// members; the offsets test above covers that.
TEST(EventRecord, DecodesBackToTheSameRecord) {
    const EventRecord original = distinctRecord();
    const EventRecordBytes encoded = encodeEventRecord(original);
    EXPECT_EQ(decodeEventRecord(encoded.data()), original);
}

// Told from the status and the participant's number alone, as the
// exports' reader tells which records to decode.
TEST(EventRecord, AnActiveEventOfTheParticipant) {
    struct Row {
        char status;
        std::int16_t stored;
        std::int16_t asked;
        bool active;
    };
    // The pairs 258 and 2 (02 01 against 02 00) and -1 and 255 (FF FF against FF 00) agree in the
    // low byte only, so a comparison of one byte would fail here. 'A' shows that case counts, and
    // the last row that equal numbers do not make up for a blank status.
    const Row rows[] = {
        {'a', 1, 1, true},     {'d', 1, 1, false},   {'A', 1, 1, false},
        {'a', 2, 1, false},    {'a', 258, 258, true}, {'a', 258, 2, false},
        {'a', -1, -1, true},   {'a', -1, 255, false}, {' ', 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.status) + " " + std::to_string(row.stored) + " " + std::to_string(row.asked));
        EventRecord record;
        record.status = row.status;
        record.participantNo = row.stored;
        EXPECT_EQ(isActiveEventOf(encodeEventRecord(record).data(), row.asked), row.active);
    }
}

TEST(EventRecord, ATextLongerThanItsMemberIsCutAtTheMemberWidth) {
    EventRecord r;
    // Uncut, the five extra letters would land on offsets 53 to 57, the start of info1.
    const std::string longName = std::string(50, 'n').append("OVERF");  // 55 characters
    r.eventName = longName;
    r.info1 = "next member";
    const EventRecordBytes encoded = encodeEventRecord(r);
    const std::string file(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    EXPECT_EQ(file.substr(3, 50), std::string(50, 'n'));
    // The neighbour must come through whole, whichever of the two members is encoded first.
    EXPECT_EQ(file.substr(53, 11), "next member");
}

}  // namespace
}  // namespace se
