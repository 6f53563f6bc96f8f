/*
 * Turns calendar text into the code page 437 of the events file, counting characters rather than
 * bytes, and takes the first line of a text.
 */
#include "sync/calendar_text.h"

#include <optional>

#include "text/cp437.h"
#include "text/utf8.h"

namespace se {

StoredCalendarText storedTextOfCalendarText(std::string_view utf8, std::size_t width) {
    StoredCalendarText out;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character read = utf8CharacterAt(utf8, at);
        at += read.length;
        // Tested only after a further character has been read, so a text of exactly width
        // characters does not count as cut: with width 3, "abc" passes whole and "abcd" gives
        // "abc" with cut set.
        if (characters == width) {
            out.cut = true;
            break;
        }
        ++characters;
        const char32_t c = read.valid ? read.character : ReplacementCharacter;
        if (c == '\n' || c == '\r' || c == '\t') {
            out.text += ' ';
            continue;
        }
        if (const std::optional<std::uint8_t> code = cp437CodeOf(c)) {
            out.text += static_cast<char>(*code);
            continue;
        }
        out.text += '?';
        std::string shown;
        appendUtf8(shown, c < 0x20 || c == 0x7F ? ReplacementCharacter : c);
        if (out.lacking.find(shown) == std::string::npos) out.lacking += shown;
    }
    return out;
}

std::string_view firstLineOf(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace se
