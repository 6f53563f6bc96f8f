#pragma once
// A LayoutScript: a built-in picture as an ordered list of lines, each with an
// optional one-letter tag ("a" to "d") that chooses its colour pair. The texts
// are code-page-437 bytes, printed exactly as stored, trailing blanks included.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp437.h"

namespace se {

// The tag of a line that has none.
constexpr char NoTag = ' ';

struct LayoutLine {
    char tag = NoTag;
    std::string text;  // code page 437
};

using LayoutScript = std::vector<LayoutLine>;

// A line as written in the source: its tag and its text in UTF-8.
struct LayoutSourceLine {
    char tag;
    std::string_view utf8;
};

// The script of lines written in UTF-8, converted once to code page 437.
inline LayoutScript layoutScriptOfUtf8(std::initializer_list<LayoutSourceLine> lines) {
    LayoutScript script;
    script.reserve(lines.size());
    for (const LayoutSourceLine& line : lines) script.push_back({line.tag, cp437OfUtf8(line.utf8)});
    return script;
}

}  // namespace se
