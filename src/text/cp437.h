#pragma once
// Code page 437, the character set of every screen text, stored text and
// printed line, and its Unicode glyphs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace se {

char32_t unicodeOfCp437(std::uint8_t ch);
std::string utf8OfCp437(std::string_view cp437);
// Texts written in UTF-8 in the source (box lines, arrows) as code page 437;
// a character outside the code page becomes "?".
std::string cp437OfUtf8(std::string_view utf8);
// The code of a Unicode character among the printable characters of the
// code page (codes 32-126 and 128-255): what a text member stores for it.
// Nothing for any other character, the glyphs shown for the control codes
// 1-31 and 127 included.
std::optional<std::uint8_t> cp437CodeOf(char32_t unicode);
// A text given in UTF-8 (a name, say) as the code-page-437 text a record
// holds; nothing when it has a character that is no printable character of
// the code page (codes 32-126 and 128-255), or is not whole UTF-8.
std::optional<std::string> cp437TextOfUtf8(std::string_view utf8);
// A message of another program (the spooler's reason for a failed job) as
// the screen can show it in code page 437, one character a cell: it is read
// as UTF-8, and a byte that starts no whole UTF-8 character as a letter of
// Latin-1, as a Latin-1 locale writes it. A character the code page lacks
// shows as its plain form when it is a typographic quote, dash, blank or
// the ellipsis ("n’existe" as "n'existe"), else as "?"; so does a control
// character.
std::string cp437OfMessageText(std::string_view text);

}  // namespace se
