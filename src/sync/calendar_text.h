#pragma once
// Texts that come from a calendar (an entry's summary, location and
// description, in UTF-8) as the events file stores them: code page 437, cut
// to the width of their member.
#include <cstddef>
#include <string>
#include <string_view>

namespace se {

struct StoredCalendarText {
    std::string text;  // code page 437, at most the width given, not blank-filled
    bool cut = false;  // the text had more characters than that
    // Each character of the text that code page 437 lacks, once, in UTF-8:
    // stored as "?". A byte that is no UTF-8 counts as U+FFFD.
    std::string lacking;
};

// A line break or a tab becomes a blank, any other control character "?",
// as does a character the code page lacks.
StoredCalendarText storedTextOfCalendarText(std::string_view utf8, std::size_t width);

// A text up to its first line break.
std::string_view firstLineOf(std::string_view text);

}  // namespace se
