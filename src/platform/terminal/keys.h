#pragma once
// Keys as the program sees them: a character, or a zero character followed
// by a scan code for an extended key (function keys, arrows, ...).
#include <cstdint>

namespace se {

struct Key {
    std::uint8_t ch = 0;    // the character; 0 for an extended key
    std::uint8_t scan = 0;  // the scan code of an extended key; 0 otherwise

    bool isExtended() const { return ch == 0; }
    bool operator==(const Key&) const = default;
};

constexpr Key charKey(std::uint8_t c) { return Key{c, 0}; }
constexpr Key scanKey(std::uint8_t s) { return Key{0, s}; }

// Characters.
constexpr std::uint8_t KeyBackspace = 8;
constexpr std::uint8_t KeyTab = 9;
constexpr std::uint8_t KeyEnter = 13;
constexpr std::uint8_t KeyCtrlS = 19;
constexpr std::uint8_t KeyEsc = 27;

// Scan codes of extended keys.
constexpr std::uint8_t ScanShiftTab = 15;
constexpr std::uint8_t ScanF1 = 59;
constexpr std::uint8_t ScanF2 = 60;
constexpr std::uint8_t ScanF3 = 61;
constexpr std::uint8_t ScanF4 = 62;
constexpr std::uint8_t ScanF6 = 64;
constexpr std::uint8_t ScanF7 = 65;
constexpr std::uint8_t ScanF8 = 66;
constexpr std::uint8_t ScanF10 = 68;
constexpr std::uint8_t ScanHome = 71;
constexpr std::uint8_t ScanUp = 72;
constexpr std::uint8_t ScanPageUp = 73;
constexpr std::uint8_t ScanLeft = 75;
constexpr std::uint8_t ScanRight = 77;
constexpr std::uint8_t ScanEnd = 79;
constexpr std::uint8_t ScanDown = 80;
constexpr std::uint8_t ScanPageDown = 81;
constexpr std::uint8_t ScanDelete = 83;
constexpr std::uint8_t ScanCtrlF4 = 97;
constexpr std::uint8_t ScanCtrlEnd = 117;
constexpr std::uint8_t ScanCtrlHome = 119;
// Any other extended key: F5, Insert, Alt with a key, a control character
// without a use, a sequence the terminal's tables do not know. It still
// reaches the program as a key press (it clears the MessageArea, say), and
// nothing acts on it.
constexpr std::uint8_t ScanUnusedKey = 255;
constexpr Key UnusedKey = scanKey(ScanUnusedKey);
// A character typed that code page 437 lacks (Chinese, an emoji, a
// combining mark, ...): no field can hold it. A text field refuses it with a
// beep; everywhere else it is a key press that nothing acts on, as
// UnusedKey is. A character the code page holds arrives as a character key
// with its code page 437 code (128-255 for the letters outside ASCII).
constexpr std::uint8_t ScanOutsideCodePage = 254;
constexpr Key OutsideCodePageKey = scanKey(ScanOutsideCodePage);

}  // namespace se
