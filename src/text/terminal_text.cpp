#include "text/terminal_text.h"

#include <iconv.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "text/utf8.h"

namespace se {

namespace {

// A conversion between two character sets that closes itself; one that
// iconv cannot make converts nothing.
class Conversion {
public:
    Conversion(const std::string& to, const std::string& from) : cd_(::iconv_open(to.c_str(), from.c_str())) {}
    ~Conversion() {
        if (made()) ::iconv_close(cd_);
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    bool made() const { return cd_ != reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1)); }

    // The bytes of one whole character converted; nothing when the target
    // set lacks it or the bytes are no whole character of the source set.
    std::string convert(std::string_view character) {
        if (!made()) return {};
        char* in = const_cast<char*>(character.data());  // iconv takes its input through a char**
        std::size_t inLeft = character.size();
        char buffer[16];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = ::iconv(cd_, &in, &inLeft, &out, &outLeft);
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // the next character starts afresh
        // A conversion counted as not reversible wrote a stand-in, not the
        // character.
        if (done != 0 || inLeft != 0) return {};
        return std::string(buffer, static_cast<std::size_t>(out - buffer));
    }

private:
    iconv_t cd_;
};

bool isControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The characters that set the direction of the text after them: marks,
// embeddings, overrides and isolates. A name holding one could show the
// rest of its line reversed, or in another order than the bytes hold it.
bool isDirectionControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// "UTF-8", whatever its case and with or without the hyphen.
bool isUtf8(std::string_view characterSet) {
    std::string name;
    for (char c : characterSet)
        if (c != '-') name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name == "UTF8";
}

// The characters of a set other than UTF-8 (ASCII for one iconv does not
// know), one at a time, both ways.
class SingleCharacters {
public:
    explicit SingleCharacters(const std::string& characterSet)
        : toSet_(std::in_place, characterSet, "UTF-8"), fromSet_(std::in_place, "UTF-8", characterSet) {
        if (!toSet_->made()) {
            toSet_.emplace("ANSI_X3.4-1968", "UTF-8");
            fromSet_.emplace("UTF-8", "ANSI_X3.4-1968");
        }
    }

    // A single byte as a terminal of the set takes it: a control code from
    // 0x80 to 0x9F, whatever the set makes of it, else what the set has.
    bool isPrintableByte(char byte) {
        const auto code = static_cast<unsigned char>(byte);
        if (isControlCharacter(code)) return false;
        if (code < 0x80) return true;
        const std::string unicode = fromSet_->convert(std::string_view(&byte, 1));
        if (unicode.empty()) return false;
        const Utf8Character read = utf8CharacterAt(unicode, 0);
        return read.valid && read.length == unicode.size() && !isControlCharacter(read.character);
    }

    // The bytes of a character given in UTF-8, or "?" when the set lacks it
    // or writes it as a control code.
    std::string characterOf(std::string_view utf8) {
        std::string converted = toSet_->convert(utf8);
        if (converted.empty() || (converted.size() == 1 && !isPrintableByte(converted[0]))) return "?";
        return converted;
    }

private:
    std::optional<Conversion> toSet_;
    std::optional<Conversion> fromSet_;
};

}  // namespace

std::string terminalText(std::string_view utf8, const std::string& characterSet) {
    const bool asUtf8 = isUtf8(characterSet);
    std::optional<SingleCharacters> set;
    if (!asUtf8) set.emplace(characterSet);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Character read = utf8CharacterAt(utf8, i);
        const std::string_view bytes = utf8.substr(i, read.length);
        i += read.length;
        if (!read.valid) {
            // A text from elsewhere (lp's message, an argument) may be in
            // the terminal's own set already: a byte that is a printable
            // character of it stays.
            out += set && set->isPrintableByte(bytes[0]) ? bytes[0] : '?';
        } else if (read.character == '\n') {
            out += '\n';
        } else if (isControlCharacter(read.character) || isDirectionControl(read.character)) {
            out += '?';
        } else if (read.character < 0x80 || asUtf8) {
            out += bytes;
        } else {
            out += set->characterOf(bytes);
        }
    }
    return out;
}

}  // namespace se
