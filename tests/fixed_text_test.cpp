#include "text/fixed_text.h"

#include <gtest/gtest.h>

namespace se {
namespace {

TEST(FixedText, WriteOverKeepsTheLineLength) {
    struct Row {
        const char* what;
        std::size_t column;
        const char* text;
        const char* result;
    };
    const Row rows[] = {
        {"inside", 3, "ab", "..ab......"},
        {"from column 1", 1, "abc", "abc......."},
        {"cut at the end", 8, "abcdef", ".......abc"},
        {"on the last column", 10, "xy", ".........x"},
        {"beyond the end", 11, "xy", ".........."},
        {"an empty text", 4, "", ".........."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string line = "..........";
        writeOver(line, row.column, row.text);
        EXPECT_EQ(line, row.result);
    }
}

}  // namespace
}  // namespace se
