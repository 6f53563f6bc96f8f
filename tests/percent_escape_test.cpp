/*
 * Checks that the escapes written for all 256 byte values read back as the same byte, and that
 * cut-off or malformed ones yield no value.
 */
#include "text/percent_escape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace se {
namespace {

TEST(PercentEscape, EveryByteComesBack) {
    for (int byte = 0; byte <= 255; ++byte) {
        std::string text;
        appendPercentEscape(text, static_cast<std::uint8_t>(byte));
        ASSERT_EQ(text.size(), 3u);
        EXPECT_EQ(percentEscapedByte(text, 0), std::optional<std::uint8_t>(static_cast<std::uint8_t>(byte))) << text;
    }
    // Reading accepts lower-case digits too, so the round trip above cannot tell which case is
    // written; this pins it.
    std::string escaped;
    appendPercentEscape(escaped, 0xAB);
    EXPECT_EQ(escaped, "%AB");  // upper-case digits
}

TEST(PercentEscape, OnlyAWholeEscapeIsOne) {
    struct Row {
        const char* text;
        std::size_t at;
        std::optional<std::uint8_t> byte;
    };
    // Position 3 of "%20" is the end of the text and must give no byte.
    const Row rows[] = {
        {"%2f", 0, 0x2F},      {"a%20b", 1, 0x20},  {"%4", 0, std::nullopt}, {"a%2", 1, std::nullopt},
        {"%g0", 0, std::nullopt}, {"%0g", 0, std::nullopt}, {"x20", 0, std::nullopt}, {"%20", 3, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(percentEscapedByte(row.text, row.at), row.byte);
    }
}

}  // namespace
}  // namespace se
