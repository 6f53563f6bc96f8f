// The UID of a calendar entry: readable participant and record numbers and a
// digest of the participant's name as stored, so that the entries of two
// people, or of two products, never share a UID.
#include "export/event_uid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace se {
namespace {

TEST(EventUid, NumbersAndTheDigestOfTheStoredName) {
    struct Row {
        const char* what;
        std::int16_t participantNo;
        RecordNo recordNo;
        std::string lastName;
        std::string firstName;
        std::string uid;
    };
    // The digests are FNV-1a (64 bits) of the names' lengths and bytes,
    // worked out apart from the program.
    const Row rows[] = {
        {"blank-filled as stored", 1, 2, "Walker              ", "Alex           ",
         "p1-r2-d6223ad803299f15@special-events"},
        {"without the blanks", 1, 2, "Walker", "Alex", "p1-r2-d6223ad803299f15@special-events"},
        {"another record", 1, 5, "Walker", "Alex", "p1-r5-d6223ad803299f15@special-events"},
        {"another person, the same numbers", 1, 1, "Smith", "John", "p1-r1-417214149c1112c4@special-events"},
        {"another participant number", 2, 1, "Lee", "Ann", "p2-r1-e8cd3efc345552ac@special-events"},
        {"code page 437 bytes", 1, 12, "M\x81ller", "J\x94rg", "p1-r12-70161d4b91c0d8b1@special-events"},
        {"no name", 1, 1, "", "", "p1-r1-08328807b4eb6fed@special-events"},
        {"the same letters, split otherwise", 1, 1, "AB", "C", "p1-r1-466bc50f0bf8a7f6@special-events"},
        {"the other split", 1, 1, "A", "BC", "p1-r1-663295cc8263f47c@special-events"},
        {"the largest numbers", 32767, 32767, "Smith", "John", "p32767-r32767-417214149c1112c4@special-events"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(eventUid(row.participantNo, row.recordNo, row.lastName, row.firstName), row.uid) << row.what;
}

// Participants of one family, each first in their own product: the first
// event of each has record 1 and participant 1, and still a UID of its own.
TEST(EventUid, DiffersForEveryPersonWithTheSameNumbers) {
    std::set<std::string> uids;
    for (const char* first : {"Alex", "Sam", "Jo", "Alexa", "alex"}) uids.insert(eventUid(1, 1, "Walker", first));
    EXPECT_EQ(uids.size(), 5u);
}

}  // namespace
}  // namespace se
