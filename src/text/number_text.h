#pragma once
// The number texts of the system: how numbers are shown in fields and on
// printed pages, and how a keyed field text is read back as a number.
#include <cstdint>
#include <string>
#include <string_view>

namespace se {

// A whole number with at least two characters: 5 is "05", 12 is "12".
std::string twoDigitText(long value);

// A number with at most seven significant digits (the seventh rounded), no
// exponent, no trailing zeros after the point and no point without digits
// after it; no sign position and no leading blank: 26.2 is "26.2", 5 is "5",
// 0 is "0", -1.5 is "-1.5".
std::string plainNumberText(double value);

// plainNumberText without the zero before the point of a value below 1:
// 26.2 is "26.2", 10 is "10", 0.5 is ".5", 0 is "0".
std::string shortNumberText(double value);

// The number rounded to one decimal, halves away from zero, as a text with
// exactly one decimal and no padding: 7.25 is "7.3", 0 is "0.0". The number is
// first taken at seven significant digits, as plainNumberText shows it.
std::string oneDecimalText(double value);

// The number rounded to hundredths, halves away from zero, with one decimal
// when its hundredths are 0 and two otherwise: 10.04 is "10.04", 10 is
// "10.0", 26.2 is "26.2", 9.996 is "10.0". Taken first at seven significant
// digits, as plainNumberText shows it.
std::string upToHundredthsText(double value);

// The one-decimal field format: five characters, right-aligned ("  7.3").
// A value too wide for five characters is "%" followed by its one-decimal text,
// which then runs past the field ("%1234.5").
std::string oneDecimalField(double value);

// A field text read as a decimal number: blanks anywhere are skipped; digits,
// an optional point and more digits are taken; reading stops at the first
// character that cannot continue the number; no digits read as 0.
// "1 5" is 15, " 7.5 " is 7.5, "1.2.3" is 1.2.
double readFieldNumber(std::string_view text);

// The nearest whole number, halves to the even neighbour (2.5 is 2, 3.5 is 4),
// held within the range of the member it is stored in.
std::int16_t roundToInt16(double value);
std::int32_t roundToInt32(double value);

}  // namespace se
