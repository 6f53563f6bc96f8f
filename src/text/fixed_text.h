#pragma once
// A fixed-width text: exactly N code-page-437 characters, left-aligned and
// filled on the right with blanks, no terminator. A longer text is cut to N.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace se {

// s cut or blank-filled to exactly width characters.
inline std::string fitText(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, std::min(s.size(), width)));
    out.resize(width, ' ');
    return out;
}

inline std::string blanks(std::size_t width) { return std::string(width, ' '); }

// Writes text over the characters of line from column (counted from 1) on;
// the line keeps its length, and what would fall beyond its end is dropped.
inline void writeOver(std::string& line, std::size_t column, std::string_view text) {
    if (column < 1 || column > line.size()) return;
    std::size_t first = column - 1;
    std::size_t count = std::min(text.size(), line.size() - first);
    line.replace(first, count, text.substr(0, count));
}

// As much of s as fits in width cells: s cut to width, never filled.
inline std::string_view cutText(std::string_view s, std::size_t width) { return s.substr(0, std::min(s.size(), width)); }

// The mark in the last cell of a text cut to fit. It is ASCII, so every
// terminal shows it whatever its character set (the ellipsis is in neither
// code page 437 nor Latin-1), and it is the mark the code page's own systems
// put in a shortened name (PROGRA~1).
constexpr char CutMark = '~';

// As much of s as fits in width cells, never filled: s itself when it fits,
// else its first width - 1 characters and CutMark, so that a text that
// was cut says so.
inline std::string markedCut(std::string_view s, std::size_t width) {
    if (s.size() <= width) return std::string(s);
    if (width == 0) return {};
    return std::string(s.substr(0, width - 1)) + CutMark;
}

template <std::size_t N>
class FixedText {
public:
    FixedText() { chars_.fill(' '); }
    FixedText(std::string_view s) { assign(s); }  // NOLINT: texts convert freely

    void assign(std::string_view s) {
        chars_.fill(' ');
        std::copy_n(s.begin(), std::min(s.size(), N), chars_.begin());
    }
    FixedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }

    static constexpr std::size_t width() { return N; }
    std::string_view view() const { return {chars_.data(), N}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }  // NOLINT

    char& operator[](std::size_t i) { return chars_[i]; }
    char operator[](std::size_t i) const { return chars_[i]; }
    char* data() { return chars_.data(); }
    const char* data() const { return chars_.data(); }

    bool isBlank() const {
        return std::all_of(chars_.begin(), chars_.end(), [](char c) { return c == ' '; });
    }
    // The text without its trailing blanks.
    std::string_view trimmed() const {
        std::size_t n = N;
        while (n > 0 && chars_[n - 1] == ' ') --n;
        return {chars_.data(), n};
    }

    bool operator==(const FixedText&) const = default;
    bool operator==(std::string_view s) const { return view() == s; }

private:
    std::array<char, N> chars_{};
};

}  // namespace se
