#include "text/terminal_text.h"

#include <iconv.h>

#include <cstdint>
#include <optional>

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

// "UTF-8", whatever its case and with or without the hyphen.
bool isUtf8(std::string_view characterSet) {
    std::string name;
    for (char c : characterSet)
        if (c != '-') name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name == "UTF8";
}

}  // namespace

std::string terminalText(std::string_view utf8, const std::string& characterSet) {
    const bool asUtf8 = isUtf8(characterSet);
    std::optional<Conversion> toSet;
    std::optional<Conversion> fromSet;
    if (!asUtf8) {
        toSet.emplace(characterSet, "UTF-8");
        fromSet.emplace("UTF-8", characterSet);
        if (!toSet->made()) {
            toSet.emplace("ANSI_X3.4-1968", "UTF-8");
            fromSet.emplace("UTF-8", "ANSI_X3.4-1968");
        }
    }
    // A single byte as the terminal takes it: a control code from 0x80 to
    // 0x9F, whatever the set makes of it, or one of its printable characters.
    const auto isPrintableByte = [&](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
        if (code < 0x80) return true;
        const std::string unicode = fromSet->convert(std::string_view(&byte, 1));
        if (unicode.empty()) return false;
        const Utf8Character read = utf8CharacterAt(unicode, 0);
        return read.valid && read.length == unicode.size() && !isControlCharacter(read.character);
    };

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
            out += !asUtf8 && isPrintableByte(bytes[0]) ? bytes[0] : '?';
        } else if (read.character == '\n') {
            out += '\n';
        } else if (isControlCharacter(read.character)) {
            out += '?';
        } else if (read.character < 0x80 || asUtf8) {
            out += bytes;
        } else {
            const std::string converted = toSet->convert(bytes);
            const bool controlByte = converted.size() == 1 && !isPrintableByte(converted[0]);
            out += converted.empty() || controlByte ? std::string("?") : converted;
        }
    }
    return out;
}

}  // namespace se
