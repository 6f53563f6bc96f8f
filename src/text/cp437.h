#pragma once
// Code page 437, the character set of every screen text, stored text and
// printed line, and its Unicode glyphs.
#include <cstdint>
#include <string>
#include <string_view>

namespace se {

char32_t unicodeOfCp437(std::uint8_t ch);
std::string utf8OfCp437(std::string_view cp437);
// Texts written in UTF-8 in the source (box lines, arrows) as code page 437;
// a character outside the code page becomes "?".
std::string cp437OfUtf8(std::string_view utf8);

}  // namespace se
