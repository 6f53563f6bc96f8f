// UTF-8 fed one byte at a time: the characters it comes to, and U+FFFD for
// each byte or unfinished start that cannot stand where it is.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace se {
namespace {

std::string describe(const std::u32string& characters) {
    std::string out;
    for (char32_t c : characters) out += "U+" + std::to_string(static_cast<unsigned long>(c)) + " ";
    return out.empty() ? "nothing" : out;
}

TEST(Utf8Decoder, DecodesByteByByteAndReplacesWhatCannotStand) {
    constexpr char32_t Bad = ReplacementCharacter;
    const struct {
        const char* what;
        std::string bytes;
        std::u32string characters;  // with what finish() gives at the end
    } rows[] = {
        {"ASCII", "a~\x7f", U"a~\x7f"},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", U"\u00e9\u20ac\U0001F600"},
        {"the edges of the ranges", "\xc2\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf", U"\u0080\uffff\U0010FFFF"},
        {"bytes that start no character", "\x80\xbf\xc0\xc1\xf5\xff", {Bad, Bad, Bad, Bad, Bad, Bad}},
        {"an over-long form of two bytes", "\xc0\xaf", {Bad, Bad}},
        {"an over-long form of three bytes: caught at its second byte", "\xe0\x80\xaf", {Bad, Bad, Bad}},
        {"an over-long form of four bytes", "\xf0\x8f\xbf\xbf", {Bad, Bad, Bad, Bad}},
        {"a surrogate", "\xed\xa0\x80", {Bad, Bad, Bad}},
        {"past U+10FFFF", "\xf4\x90\x80\x80", {Bad, Bad, Bad, Bad}},
        {"a start broken off by ASCII, which counts", "\xe2\x82" "a", {Bad, U'a'}},
        {"a start broken off by another start", "\xf0\x9f\x98\xc3\xa9", {Bad, U'\u00e9'}},
        {"Latin-1 letters: each breaks off the one before", "Caf\xe9 M\xfcller",
         {U'C', U'a', U'f', Bad, U' ', U'M', Bad, U'l', U'l', U'e', U'r'}},
        {"an unfinished character at the end", "ab\xe2\x82", {U'a', U'b', Bad}},
    };
    for (const auto& row : rows) {
        Utf8Decoder decoder;
        std::u32string characters;
        for (char b : row.bytes) characters += decoder.byte(static_cast<std::uint8_t>(b));
        if (const std::optional<char32_t> last = decoder.finish()) characters += *last;
        EXPECT_EQ(describe(characters), describe(row.characters)) << row.what;
        EXPECT_FALSE(decoder.unfinished()) << row.what;
    }
}

TEST(Utf8Decoder, WaitsForTheRestOfACharacterBegun) {
    Utf8Decoder decoder;
    EXPECT_EQ(decoder.byte(0xf0), U"");
    EXPECT_TRUE(decoder.unfinished());
    EXPECT_EQ(decoder.byte(0x9f), U"");
    EXPECT_EQ(decoder.byte(0x98), U"");
    EXPECT_TRUE(decoder.unfinished());
    EXPECT_EQ(decoder.byte(0x80), U"\U0001F600");
    EXPECT_FALSE(decoder.unfinished());
    EXPECT_EQ(decoder.finish(), std::nullopt);  // nothing left to give up
}

// Counting and cutting read the characters as utf8CharacterAt does: a
// byte that starts no character is one of its own.
TEST(Utf8Text, CountsCharactersAndCutsBetweenThem) {
    struct Row {
        std::string_view text;
        std::size_t characters;
        std::size_t maxBytes;
        std::size_t prefix;  // bytes of whole characters within maxBytes
    };
    const Row rows[] = {
        {"", 0, 5, 0},
        {"plain", 5, 3, 3},
        {"a\u00fcb", 3, 2, 1},           // the two bytes of the u-umlaut are not split
        {"a\u00fcb", 3, 3, 3},
        {"\U0001F600x", 2, 3, 0},        // four bytes, or none of them
        {"\U0001F600x", 2, 4, 4},
        {"\xe2\x82", 2, 2, 2},           // a cut-off character: each byte alone
        {"\x80\x80z", 3, 2, 2},          // continuation bytes on their own
        {"\xc3\xa9\xc3\xa9", 2, 9, 4},  // the whole text fits
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.text)));
        EXPECT_EQ(utf8CharacterCount(row.text), row.characters);
        EXPECT_EQ(utf8PrefixWithin(row.text, row.maxBytes), row.prefix);
    }
}

}  // namespace
}  // namespace se
