// The two help texts as data: their length, the width of every line, the
// places of the fixed headings, the two blank lines the viewer never scrolls
// to, and the facts they state about the program, the key bar's keys among
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/event_form.h"
#include "layouts/help_texts.h"
#include "print/print_options.h"
#include "store/event_record.h"

namespace se {
namespace {

struct LineStart {
    int line;  // from 1
    std::string_view text;
};

struct TextShape {
    const char* name;
    std::span<const std::string_view> lines;
    std::size_t count;
    // Lines that begin with the given text: headings, numbered steps, keys.
    std::vector<LineStart> starts;
};

std::vector<TextShape> shapes() {
    return {
        {"ScreenHelpText",
         ScreenHelpText,
         179,
         {{40, "Required fields:                        "},
          {52, "Optional fields:                        "},
          {25, "1. "},
          {29, "2. "},
          {33, "3. "},
          {96, "The key bar "},
          {104, "F1 "},
          {107, "F2 "},
          {111, "F3 "},
          {116, "F4 "},
          {131, "Ctrl + F4 "},
          {136, "F6 "},
          {148, "F7 "},
          {156, "F8 "},
          {164, "F10 "}}},
        {"PrintHelpText",
         PrintHelpText,
         26,
         {{1, "Print option:                           "}}},
    };
}

TEST(HelpTexts, LengthWidthHeadingsAndTheBlankEnd) {
    for (const TextShape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        ASSERT_EQ(shape.lines.size(), shape.count);
        for (std::size_t i = 0; i < shape.lines.size(); ++i) {
            const int lineNo = static_cast<int>(i + 1);
            const std::string_view line = shape.lines[i];
            SCOPED_TRACE("line " + std::to_string(lineNo) + ": \"" + std::string(line) + "\"");
            EXPECT_EQ(line.size(), HelpLineWidth);
            for (char c : line) EXPECT_TRUE(c >= ' ' && c <= '~') << "not a printable ASCII character";
        }
        // The viewer stops scrolling before the last two lines: they are
        // blank, so nothing is hidden.
        for (std::size_t i = shape.lines.size() - 2; i < shape.lines.size(); ++i)
            EXPECT_EQ(shape.lines[i].find_first_not_of(' '), std::string_view::npos) << "line " << i + 1;
        for (const LineStart& start : shape.starts) {
            EXPECT_EQ(shape.lines[static_cast<std::size_t>(start.line - 1)].substr(0, start.text.size()), start.text)
                << "line " << start.line;
        }
    }
}

// The text with its lines joined and every run of blanks made one blank, so
// that a phrase can be found across a line break.
std::string runningText(std::span<const std::string_view> lines) {
    std::istringstream words{[&] {
        std::string all;
        for (std::string_view line : lines) (all += line) += ' ';
        return all;
    }()};
    std::string out, word;
    while (words >> word) (out += word) += ' ';
    return out;
}

// The keys the key bar labels, in its order: "F1", "F2", ... "F10".
std::vector<std::string> keyBarKeys() {
    std::vector<std::string> found;
    std::istringstream words{std::string(KeyBarText)};
    std::string word;
    while (words >> word) found.push_back(word.substr(0, word.find('-')));
    return found;
}

TEST(HelpTexts, SayWhichKeysTheKeyBarShowsAndWhichHaveNoLabelThere) {
    const std::vector<std::string> labelled = keyBarKeys();
    ASSERT_EQ(labelled.size(), 7u);
    std::string list;
    for (std::size_t i = 0; i < labelled.size(); ++i)
        list += (i == 0 ? "" : i + 1 == labelled.size() ? " and " : ", ") + labelled[i];
    const std::string help = runningText(ScreenHelpText);
    EXPECT_NE(help.find("The key bar at the top of the screen shows " + list + ";"), std::string::npos)
        << "the help does not list the key bar's keys as " << list;
    // The command keys without a label: F6, and Ctrl+F4 with its stand-in.
    EXPECT_EQ(std::count(labelled.begin(), labelled.end(), "F6"), 0);
    EXPECT_NE(help.find("F6 and Ctrl + F4 (Shift + F4 on the Linux console) work without a label there"),
              std::string::npos);
}

TEST(HelpTexts, StateTheProgramsLimitsKeysAndDefaults) {
    const PrintOptions defaults;
    struct Phrase {
        std::span<const std::string_view> text;
        std::string phrase;
    };
    const Phrase phrases[] = {
        {ScreenHelpText, "at most " + std::to_string(MaxEvents) + " events"},
        {ScreenHelpText, "four digits and is greater than 1899"},
        {ScreenHelpText, "m for miles or k for kilometres"},
        {ScreenHelpText, "either as a time (hours, minutes and seconds) or as an average"},
        {ScreenHelpText, "(Ctrl + S) to save"},
        {ScreenHelpText, "Linux console press Shift + F4"},
        {PrintHelpText, "top margin may be 0 to 18 lines"},
        {PrintHelpText, "page length 66 to 112 lines"},
        {PrintHelpText, "(" + std::to_string(defaults.topMargin) + " and " + std::to_string(defaults.pageLength) + ")"},
    };
    for (const Phrase& p : phrases) {
        EXPECT_NE(runningText(p.text).find(p.phrase), std::string::npos) << "\"" << p.phrase << "\" is not said";
    }
}

}  // namespace
}  // namespace se
