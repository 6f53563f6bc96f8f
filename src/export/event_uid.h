#pragma once
// The UID of an event in a calendar: the same for the event whatever is
// edited in it, however often it is saved or exported, and wherever the
// product's directory is copied or moved; different for every participant
// of every product, so that the calendars of two people imported into one
// calendar keep all their entries.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/event_record.h"

namespace se {

// The 64-bit FNV-1a digest of bytes given piece by piece.
class Fnv1aDigest {
public:
    Fnv1aDigest();
    void add(std::uint8_t byte);
    void add(std::string_view bytes);
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_;
};

// A digest in 16 lower-case hex digits.
std::string digestText(std::uint64_t value);

// "p1-r12-3f9a0c1e5b7d2a64@special-events": the participant's number, the
// event's record number and, in 16 lower-case hex digits, the 64-bit FNV-1a
// digest of the participant's name as the participant file stores it (code
// page 437, the last name and the first name without their trailing blanks,
// each after its length in one byte). The name is what tells two products
// apart; renaming the participant changes the UIDs of all their events.
std::string eventUid(std::int16_t participantNo, RecordNo recordNo, std::string_view lastName,
                     std::string_view firstName);

}  // namespace se
