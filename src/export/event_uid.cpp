/*
 * Joins the participant and record numbers with a running digest of the two names. The digest
 * depends on the order of its bytes, so a change to the order of the names, the trimming or the
 * length byte would give existing events new UIDs, and a calendar importing them again would
 * double its entries.
 */
#include "export/event_uid.h"

#include <array>

namespace se {

namespace {

constexpr std::uint64_t FnvOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

// The name without its trailing blanks, after its length, so that no two
// pairs of names give the same bytes.
void addName(Fnv1aDigest& digest, std::string_view name) {
    const std::size_t last = name.find_last_not_of(' ');
    name = name.substr(0, last == std::string_view::npos ? 0 : last + 1);
    // "AB" and "C" add 2 A B 1 C, while "A" and "BC" add 1 A 2 B C.
    digest.add(static_cast<std::uint8_t>(name.size()));
    digest.add(name);
}

}  // namespace

Fnv1aDigest::Fnv1aDigest() : value_(FnvOffsetBasis) {}

void Fnv1aDigest::add(std::uint8_t byte) {
    value_ ^= byte;
    value_ *= FnvPrime;
}

void Fnv1aDigest::add(std::string_view bytes) {
    for (char c : bytes) add(static_cast<std::uint8_t>(c));
}

std::string digestText(std::uint64_t value) {
    constexpr std::array<char, 16> Digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string text(16, '0');
    // Fills from the last digit back, so 0x2f gives fourteen zeros and then "2f".
    for (std::size_t i = 16; i-- > 0; value >>= 4) text[i] = Digits[value & 0xF];
    return text;
}

std::string eventUid(std::int16_t participantNo, RecordNo recordNo, std::string_view lastName,
                     std::string_view firstName) {
    Fnv1aDigest digest;
    addName(digest, lastName);
    addName(digest, firstName);
    return "p" + std::to_string(participantNo) + "-r" + std::to_string(recordNo) + "-" + digestText(digest.value()) +
           "@special-events";
}

}  // namespace se
