/*
 * Runs tables of cases through writeOver, which changes a line in place, and markedCut, which
 * returns the fitted text, comparing each result exactly.
 */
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
    // Columns count from 1: at column 8 of the ten cells only three are left, so "abcdef" gives
    // "abc", and column 11 changes nothing.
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
        // Made anew for each row, as writeOver would otherwise build on the previous row's result.
        std::string line = "..........";
        writeOver(line, row.column, row.text);
        EXPECT_EQ(line, row.result);
    }
}

TEST(FixedText, AMarkedCutSaysThatTheTextWasCut) {
    struct Row {
        const char* text;
        std::size_t width;
        const char* result;
    };
    // The mark takes one cell of the width: twelve characters in 11 keep ten and "~", while width
    // 0 has no room even for the mark.
    const Row rows[] = {
        {"Lakeside 10K", 22, "Lakeside 10K"},
        {"exactly five", 12, "exactly five"},
        {"one too long", 11, "one too lo~"},
        {"Autumn Half Marathon", 6, "Autum~"},
        {"ab", 1, "~"},
        {"ab", 0, ""},
        {"", 3, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(markedCut(row.text, row.width), row.result);
    }
}

}  // namespace
}  // namespace se
