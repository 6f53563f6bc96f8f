// A text over the few fixed-width lines a box has for it: where the lines
// break, and how a text that needs more lines is cut.
#include "text/wrapped_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace se {
namespace {

using Lines = std::vector<std::string>;

// Each row is one call of wrappedLines: the text, the width in characters, the most lines allowed,
// and the exact lines expected back. Blanks are dropped at a break and at both ends, so a text of
// blanks alone gives no line at all, not one empty line.
TEST(WrappedLines, BreakAtBlanksAndCutWithAMark) {
    struct Row {
        const char* what;
        std::string text;
        std::size_t width, maxLines;
        Lines lines;
    };
    // The mark "..." counts towards the width. With width 9 and one line, "aaaa bbbb" fills the
    // line, and the mark would make it 12, so the cut goes back to "aaaa...". A single word leaves
    // no blank to go back to: 9 - 3 = 6 of its letters stay, giving "abcdef...".
    const Row rows[] = {
        {"a text that fits", "lp: not found", 20, 4, {"lp: not found"}},
        {"exactly the width", "aaaa bbbb", 9, 2, {"aaaa bbbb"}},
        {"a break at the last blank that fits", "aaaa bbbb cc", 9, 2, {"aaaa bbbb", "cc"}},
        {"blanks between words count as one, none at the ends", "  aa   bb  ", 9, 2, {"aa bb"}},
        {"only blanks", "   ", 9, 2, {}},
        {"empty", "", 9, 2, {}},
        {"a word longer than a line starts its own and breaks at the width", "ab cdefghijklmn op", 6, 4,
         {"ab", "cdefgh", "ijklmn", "op"}},
        {"a long word first", "abcdefghij", 4, 4, {"abcd", "efgh", "ij"}},
        {"a long word after a line with one cell left", "abcd ghijklmn", 6, 4, {"abcd", "ghijkl", "mn"}},
        {"more text than lines: the mark after the last word", "aa bb cc dd ee", 5, 2, {"aa bb", "cc..."}},
        {"the mark fits after the whole last line", "aaaa bb cc", 7, 1, {"aaaa..."}},
        {"the last word that fits with the mark", "aaaa bbbb cccc", 9, 1, {"aaaa..."}},
        {"one word fills the last line: cut inside it", "abcdefghijkl mn", 9, 1, {"abcdef..."}},
        {"a long word running on past the last line", "abcdefghijklmnop", 6, 2, {"abcdef", "ghi..."}},
    };
    // EXPECT, unlike ASSERT, lets the later rows run after a mismatch, and the row's description
    // tells which one failed.
    for (const Row& row : rows) {
        EXPECT_EQ(wrappedLines(row.text, row.width, row.maxLines), row.lines) << row.what;
        for (const std::string& line : wrappedLines(row.text, row.width, row.maxLines))
            EXPECT_LE(line.size(), row.width) << row.what;
    }
}

}  // namespace
}  // namespace se
