#include "export/event_uid.h"

#include <array>

namespace se {

namespace {

constexpr std::uint64_t FnvOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

void addByte(std::uint64_t& digest, std::uint8_t byte) {
    digest ^= byte;
    digest *= FnvPrime;
}

// The name without its trailing blanks, after its length, so that no two
// pairs of names give the same bytes.
void addName(std::uint64_t& digest, std::string_view name) {
    const std::size_t last = name.find_last_not_of(' ');
    name = name.substr(0, last == std::string_view::npos ? 0 : last + 1);
    addByte(digest, static_cast<std::uint8_t>(name.size()));
    for (char c : name) addByte(digest, static_cast<std::uint8_t>(c));
}

std::string hexText(std::uint64_t value) {
    constexpr std::array<char, 16> Digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string text(16, '0');
    for (std::size_t i = 16; i-- > 0; value >>= 4) text[i] = Digits[value & 0xF];
    return text;
}

}  // namespace

std::string eventUid(std::int16_t participantNo, std::int32_t recordNo, std::string_view lastName,
                     std::string_view firstName) {
    std::uint64_t digest = FnvOffsetBasis;
    addName(digest, lastName);
    addName(digest, firstName);
    return "p" + std::to_string(participantNo) + "-r" + std::to_string(recordNo) + "-" + hexText(digest) +
           "@special-events";
}

}  // namespace se
