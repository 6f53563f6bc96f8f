/*
 * Fills lines greedily, word by word, and cuts the list only after the whole text is wrapped,
 * since a surplus line is what shows that the mark is needed.
 */
#include "text/wrapped_text.h"

namespace se {

namespace {

constexpr std::string_view MoreMark = "...";

// The words are views into text, valid only as long as its characters are.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// The last line of a text cut short, with the mark that more was there.
std::string withMoreMark(std::string line, std::size_t width) {
    if (width <= MoreMark.size()) return std::string(MoreMark.substr(0, width));
    const std::size_t room = width - MoreMark.size();
    if (line.size() > room) {
        // Searching from room itself keeps a word that ends exactly there: at width 10 room is 7,
        // and "one two do" becomes "one two...".
        const std::size_t blank = line.rfind(' ', room);
        line.resize(blank != std::string::npos && blank > 0 ? blank : room);
    }
    return line + std::string(MoreMark);
}

}  // namespace

std::vector<std::string> wrappedLines(std::string_view text, std::size_t width, std::size_t maxLines) {
    std::vector<std::string> lines;
    if (width == 0 || maxLines == 0) return lines;
    std::string line;
    for (std::string_view word : wordsOf(text)) {
        // A word that does not fit first sends off the current line, then is tried again on an
        // empty one.
        while (!word.empty()) {
            const std::size_t gap = line.empty() ? 0 : 1;
            if (line.size() + gap + word.size() <= width) {
                if (gap != 0) line += ' ';
                line += word;
                word = {};
            } else if (line.empty()) {
                // Too long for any line: a line of it, the rest on the next.
                lines.emplace_back(word.substr(0, width));
                // The rest can share its line with later words: at width 4, "abcdef g" gives
                // "abcd" and "ef g".
                word.remove_prefix(width);
            } else {
                lines.push_back(std::move(line));
                // A moved-from string has no specified content, so it is emptied before reuse.
                line.clear();
            }
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    if (lines.size() > maxLines) {
        lines.resize(maxLines);
        lines.back() = withMoreMark(std::move(lines.back()), width);
    }
    return lines;
}

}  // namespace se
