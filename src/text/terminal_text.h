#pragma once
// Text for the user's terminal: the agenda and every line for standard
// error. The program makes them in UTF-8; a terminal shows the bytes of its
// locale's character set, and in a set of one byte a character takes, the
// bytes 0x80 to 0x9F are control codes there (0x9B starts a control
// sequence in a Latin-1 xterm), so a stored name could clear the screen or
// hide the cursor if it were written as it is.
#include <string>
#include <string_view>

namespace se {

// A UTF-8 text in the character set named as nl_langinfo(CODESET) names
// the locale's ("UTF-8", "ISO-8859-1", "ANSI_X3.4-1968" in the C and POSIX
// locales): each character as that set has
// it, and "?" for one the set lacks, for every control character (C0,
// DEL, C1) except the line feed, which ends the program's lines, and for
// every character that sets the direction of the text after it (U+061C,
// U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069). A character
// the set writes as one byte from 0x80 to 0x9F, which a terminal of that set
// takes as a control code, is "?" too. A byte that is not UTF-8 is "?",
// unless the set is not UTF-8 and has it as a printable character of its
// own: a text from elsewhere, such as lp's message in a Latin-1 locale, is
// in the terminal's set already. A set iconv does not know is taken as
// ASCII. Every character set a locale can have writes ASCII as ASCII.
std::string terminalText(std::string_view utf8, const std::string& characterSet);

}  // namespace se
