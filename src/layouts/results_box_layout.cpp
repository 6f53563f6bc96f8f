/*
 * Supplies the empty frame of the results box and the two hints whose arrows are outside ASCII.
 * Each is converted to code page 437 on its first call and kept in a function-local static, so
 * later calls return a reference to the same text. The headings, result rows and prediction lines
 * are not in the frame; their places in the header must match its blank rows.
 */
#include "layouts/results_box_layout.h"

namespace se {

namespace {

// Two borders around 76 blanks, the ResultsInnerWidth; a change of width has to be made here, in
// the rule and in both border lines alike.
constexpr std::string_view EmptyLine =
    "║                                                                            ║";
constexpr std::string_view Rule =
    "╟────────────────────────────────────────────────────────────────────────────╢";

}  // namespace

// The order of the lines fixes the rows: the heading line is row 3, the 15 blank lines between the
// rules are rows 5 to 19, and the two after the second rule are rows 21 and 22. Showing more
// results means adding blank lines here and changing ResultsVisibleRows, the prediction rows and
// the box height with them.
const LayoutScript& resultsBoxFrame() {
    static const LayoutScript script = layoutScriptOfUtf8({
        {'a', "╔═════════════════════════════════ Results ══════════════════════════════════╗"},
        {'a', EmptyLine},
        {'a', Rule},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', Rule},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', "╚════════════════════════════════════════════════════════════════════════════╝"},
    });
    return script;
}

// Thirteen cells once converted, so from column 33 it covers columns 33 to 45 of the bottom
// border. The UTF-8 source is longer, as each arrow takes three bytes there.
const std::string& resultsScrollMarkText() {
    static const std::string text = cp437OfUtf8("[ ↑↓ Scroll ]");
    return text;
}

// Seventeen cells once converted: from column 62 the hint ends at column 78, within the 80 columns
// of the status row. A longer wording would need an earlier ResultsEnterColumn.
const std::string& resultsEnterText() {
    static const std::string text = cp437OfUtf8("◄─┘ Set Goal Time");
    return text;
}

}  // namespace se
