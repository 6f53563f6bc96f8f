#include "text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace se {

namespace {

// The decimal digits of |value| at seven significant digits, and the power of
// ten of the first one: 26.2 gives "2620000" and 1.
struct SevenDigits {
    bool negative = false;
    std::string digits;  // exactly 7 digits, or empty for zero
    int exponent = 0;
};

SevenDigits sevenDigits(double value) {
    SevenDigits out;
    if (value == 0 || !std::isfinite(value)) return out;
    out.negative = value < 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(value));
    // buffer: d.dddddde[+-]XX
    out.digits = std::string(1, buffer[0]) + std::string(buffer + 2, 6);
    out.exponent = std::atoi(buffer + 9);
    return out;
}

// Fixed notation of a digit string whose first digit has the given power of
// ten, with trailing zeros after the point removed.
std::string fixedNotation(bool negative, const std::string& digits, int exponent) {
    std::string whole, fraction;
    int count = static_cast<int>(digits.size());
    if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i) whole += i < count ? digits[i] : '0';
        if (exponent + 1 < count) fraction = digits.substr(exponent + 1);
    } else {
        whole = "0";
        fraction = std::string(-exponent - 1, '0') + digits;
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string text = (negative ? "-" : "") + whole;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

}  // namespace

std::string twoDigitText(long value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, "0");
    return text;
}

std::string plainNumberText(double value) {
    SevenDigits seven = sevenDigits(value);
    if (seven.digits.empty()) return "0";
    return fixedNotation(seven.negative, seven.digits, seven.exponent);
}

std::string shortNumberText(double value) {
    std::string text = plainNumberText(value);
    std::size_t zero = text[0] == '-' ? 1 : 0;
    if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
    return text;
}

namespace {

// The number rounded to the given places after the point, halves away from
// zero, with exactly that many decimals; taken first at seven significant
// digits, as plainNumberText shows it.
std::string roundedText(double value, std::size_t places) {
    std::string text = plainNumberText(value);
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    std::size_t point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    bool roundUp = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(places, '0');
    // Digits of whole and fraction as one number, rounded half away from zero.
    std::string digits = whole + fraction;
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0) digits.insert(0, "1");
        else ++digits[i];
    }
    std::string result = digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
    bool isZero = result.find_first_not_of("0.") == std::string::npos;
    return (negative && !isZero ? "-" : "") + result;
}

}  // namespace

std::string oneDecimalText(double value) { return roundedText(value, 1); }

std::string upToHundredthsText(double value) {
    std::string text = roundedText(value, 2);
    if (text.back() == '0') text.pop_back();
    return text;
}

std::string oneDecimalField(double value) {
    std::string text = oneDecimalText(value);
    if (text.size() > 5) return "%" + text;
    return std::string(5 - text.size(), ' ') + text;
}

double readFieldNumber(std::string_view text) {
    std::string number;
    bool point = false;
    for (char c : text) {
        if (c == ' ') continue;
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    if (number.find_first_of("0123456789") == std::string::npos) return 0;
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);  // the same in every locale
    return value;
}

std::int16_t roundToInt16(double value) {
    double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min())) return std::numeric_limits<std::int16_t>::min();
    if (rounded > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(rounded);
}

std::int32_t roundToInt32(double value) {
    double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (rounded > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

}  // namespace se
