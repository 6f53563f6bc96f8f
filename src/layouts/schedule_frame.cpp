/*
 * Holds the box, border, rail and bar texts of the schedule list as constant pictures. Each
 * function converts its text from UTF-8 on its first call and keeps the result in a static, so
 * later calls return the same object and the reference stays valid.
 */
#include "layouts/schedule_frame.h"

namespace se {

namespace {

// Shared by the frame and scheduleBottomBorder(), so painting the border again restores exactly
// what the scroll mark covered.
constexpr std::string_view BottomBorder = "╚════════════════════════════════════════════════════════════════════════╝";
constexpr std::string_view EmptyLine = "║                                                                        ║";

}  // namespace

const LayoutScript& scheduleFrame() {
    // The line order fixes the screen rows: painted from row 3, the column titles fall on row 9
    // and the bottom border on row 22.
    static const LayoutScript script = layoutScriptOfUtf8({
        {'a', "╔════════════════════════════════════════════════════════════════════════╗"},
        {'a', "║                               Schedule of                              ║"},
        {'a', "║                      S P E C I A L     E V E N T S                     ║"},
        {'a', EmptyLine},
        {'a', EmptyLine},
        {'a', "╠════════════════════════════════════════════════════════════════════════╣"},
        {'a', "║       Date------    Name---------------------------------------------- ║"},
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
        {'a', BottomBorder},
    });
    return script;
}

const LayoutScript& scheduleBottomBorder() {
    static const LayoutScript script = layoutScriptOfUtf8({{'a', BottomBorder}});
    return script;
}

const LayoutScript& selectRail() {
    // From row 10, the ten middle pieces stand beside list rows 11 to 20.
    static const LayoutScript script = layoutScriptOfUtf8({
        {NoTag, "╔═══"},
        {NoTag, "║ "},
        {NoTag, "║ "},
        {NoTag, "║ "},
        {NoTag, "║ "},
        {NoTag, "║ "},
        {NoTag, "║ "},
        {NoTag, "║ "},
        {NoTag, "║ "},
        {NoTag, "║ "},
        {NoTag, "║ "},
        {NoTag, "╚═══ "},
    });
    return script;
}

const std::string& scrollMarkText() {
    static const std::string text = cp437OfUtf8("[ ↑↓ Scroll ]");
    return text;
}

const std::string& selectEnterText() {
    // Twelve characters, so from column 69 the text ends exactly at column 80.
    static const std::string text = cp437OfUtf8("◄─┘ Select  ");
    return text;
}

}  // namespace se
