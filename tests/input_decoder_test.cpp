// The bytes a terminal sends, fed one at a time as separate reads deliver
// them, with the keys of its key tables and the timeouts between, and the
// keys the program gets from them.
#include "platform/terminal_input/input_decoder.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>
#include <string_view>
#include <vector>

namespace se {
namespace {

struct Input {
    // Chooses the decoder method that decode calls: byte once for each byte, key for a key from
    // the tables, timeout for a delay that passed.
    enum class Kind { Bytes, Named, Timeout };
    Kind kind;
    std::string bytes;
    // Read only for Named, as bytes is read only for Bytes; the other kinds leave the default.
    TerminalKey key = TerminalKey::Other;
};

// The literals are split in places, as in "\xa9" "a", because a hex escape takes in each hex digit
// that follows: written together, the "a" would become part of the number.
Input bytes(std::string_view b) { return Input{Input::Kind::Bytes, std::string(b)}; }
Input named(TerminalKey k) { return Input{Input::Kind::Named, {}, k}; }
Input pause() { return Input{Input::Kind::Timeout, {}}; }

// A repaint request in the lists of what comes out (no key is a zero
// character with a zero scan code).
constexpr Key Repaint{0, 0};
// Expected once for a character the code page lacks and once for each broken or refused piece of
// input, however many bytes that piece had.
constexpr Key Outside = OutsideCodePageKey;

// Both lists are compared as text so that a failure prints readable keys. An empty list becomes
// "nothing", which keeps it visible in the message.
std::string describe(const std::vector<Key>& keys) {
    std::string out;
    for (Key k : keys)
        out += k == Repaint ? "repaint " : "{" + std::to_string(k.ch) + "," + std::to_string(k.scan) + "} ";
    return out.empty() ? "nothing" : out;
}

// One call to the decoder may bring out no input, one or several, so they are appended to one
// running list. That list shows order and number but not which byte brought out which key.
void collect(const DecodedInputs& inputs, std::vector<Key>& keys) {
    for (const DecodedInput& input : inputs) {
        // Each input is either a repaint or a key. The next line relies on it and reads the key
        // whenever there is no repaint.
        EXPECT_FALSE(input.repaint && input.key) << "a repaint with a key";
        keys.push_back(input.repaint ? Repaint : *input.key);
    }
}

// The decoder belongs to the caller and keeps its state, so a test can ask afterwards whether it
// still waits for something.
std::vector<Key> decode(InputDecoder& decoder, const std::vector<Input>& inputs) {
    std::vector<Key> keys;
    for (const Input& input : inputs) {
        switch (input.kind) {
            case Input::Kind::Bytes:
                // A plain char may be signed; the cast makes the byte 0xc3 arrive as 195 either
                // way.
                for (char b : input.bytes) collect(decoder.byte(static_cast<std::uint8_t>(b)), keys);
                break;
            case Input::Kind::Named: collect(decoder.key(input.key), keys); break;
            case Input::Kind::Timeout: collect(decoder.timeout(), keys); break;
        }
    }
    return keys;
}

// One key for each byte, taken as code page 437: "Caf\x82" is four keys, the last being the
// accented e that came in as the two bytes c3 a9.
std::vector<Key> text(std::string_view cp437) {
    std::vector<Key> keys;
    for (char c : cp437) keys.push_back(charKey(static_cast<std::uint8_t>(c)));
    return keys;
}

// Lets an expected list be put together around an Outside in the middle of a text. The left list
// is taken by value and extended, so neither argument changes.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::vector<Key> keys;
};

// In a UTF-8 locale. Every byte is a read of its own; a timeout between two
// of them is the Esc delay passing with nothing more.
const Case Utf8Cases[] = {
    {"a name with accents, byte by byte", {bytes("Caf\xc3\xa9 M\xc3\xbcller")}, text("Caf\x82 M\x81ller")},
    {"a letter of three bytes and one of four", {bytes("\xe2\x95\x90\xf0\x9f\x98\x80")}, {charKey(0xcd), Outside}},
    {"a whole character, then the delay", {bytes("\xc3\xa9"), pause(), bytes("a")}, text("\x82" "a")},
    {"a character cut by the delay is given up, and so is its rest", {bytes("\xc3"), pause(), bytes("\xa9" "a")},
     {Outside, Outside, charKey('a')}},
    {"three bytes of four, then the delay", {bytes("\xf0\x9f\x98"), pause(), bytes("b")}, {Outside, charKey('b')}},
    {"a byte that is no UTF-8 is refused alone", {bytes("X\xff" "abc")}, text("X") + std::vector<Key>{Outside} + text("abc")},
    {"a Latin-1 letter: the blank after it is kept", {bytes("Caf\xe9 M")},
     text("Caf") + std::vector<Key>{Outside} + text(" M")},
    {"a lone continuation byte", {bytes("\xa9" "e")}, {Outside, charKey('e')}},
    {"a character broken off by another", {bytes("\xe2\x82\xc3\xbc")}, {Outside, charKey(0x81)}},
    {"a character broken off by Enter", {bytes("\xc3\r")}, {Outside, charKey(KeyEnter)}},
    {"a character broken off by a key of the tables", {bytes("\xc3"), named(TerminalKey::Up), bytes("a")},
     {Outside, scanKey(ScanUp), charKey('a')}},
    {"a character broken off by Esc, which still waits", {bytes("\xc3\x1b"), pause()}, {Outside, charKey(KeyEsc)}},
    {"a character broken off by an Alt+letter", {bytes("\xc3\x1bx" "a")}, {Outside, UnusedKey, charKey('a')}},
    {"a character broken off by Ctrl+L", {bytes("\xc3\x0c")}, {Outside, Repaint}},
    {"Alt+a letter of two bytes is one ignored key", {bytes("\x1b\xc3\xa9" "a")}, {UnusedKey, charKey('a')}},
    {"Alt with a character cut by the delay", {bytes("\x1b\xc3"), pause(), bytes("a")}, {UnusedKey, charKey('a')}},
    {"a sequence broken off by a character of two bytes", {bytes("\x1b[1\xc3\xa9")}, {charKey(0x82)}},
    {"a sequence with a character cut in it", {bytes("\x1b[\xc3"), pause()}, {Outside}},
    {"a keypad digit after a character cut by the delay", {bytes("\xc3"), pause(), bytes("\x1bOq")},
     {Outside, charKey('1')}},
    {"a control character past ASCII", {bytes("\xc2\x85" "a")}, {UnusedKey, charKey('a')}},
    {"a timeout with nothing waiting", {pause(), bytes("a"), pause()}, text("a")},
};

// Two cases traced: in e2 82 c3 bc the c3 cannot continue the character begun by e2, so the first
// two bytes give one Outside and c3 bc gives 0x81. In "Caf\xe9 M" the e9 opens a character of
// three bytes, the blank cannot continue it, and the blank must still come out as a key.
TEST(InputDecoder, DecodesTheBytesOfAUtf8Terminal) {
    for (const Case& c : Utf8Cases) {
        // A new decoder for each case, so that bytes held back by one cannot reach the next.
        InputDecoder decoder(KeyboardEncoding::Utf8);
        EXPECT_EQ(describe(decode(decoder, c.inputs)), describe(c.keys)) << c.name;
        // Equal keys alone would not show a byte still held inside the decoder.
        EXPECT_FALSE(decoder.waitingForMore()) << c.name;
    }
}

// The locale's own encoding, through the C library, in the locale given for
// as long as the object lives (the thread's own).
class InLocale {
public:
    // Takes only the character type part of the locale, the one that governs how bytes become
    // characters. A locale that is not installed gives a null handle, and the thread's locale is
    // then left alone.
    explicit InLocale(const char* name)
        : locale_(newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) {
        if (locale_ != static_cast<locale_t>(nullptr)) previous_ = uselocale(locale_);
    }
    // The previous locale goes back first, because a locale must not be freed while the thread
    // still uses it.
    ~InLocale() {
        if (locale_ == static_cast<locale_t>(nullptr)) return;
        uselocale(previous_);
        freelocale(locale_);
    }
    // A copy would restore and free the same handle a second time.
    InLocale(const InLocale&) = delete;
    InLocale& operator=(const InLocale&) = delete;
    // To be checked before decoding: without it a missing locale would let the test run in
    // whatever locale the thread had before.
    bool found() const { return locale_ != static_cast<locale_t>(nullptr); }

private:
    locale_t locale_;
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

// The same byte means different things here: e9 is a whole letter at once in Latin-1, but in UTF-8
// it opens a character of three bytes and is given up when a blank follows.
TEST(InputDecoder, DecodesTheLocalesOwnEncoding) {
    const struct {
        const char* locale;
        Case c;
    } cases[] = {
        {"en_US.ISO-8859-1", {"Latin-1: one byte, one letter", {bytes("Caf\xe9 M\xfcller")}, text("Caf\x82 M\x81ller")}},
        {"en_US.ISO-8859-1", {"Latin-1: y diaeresis is a letter there", {bytes("\xff" "a")}, text("\x98" "a")}},
        {"en_US.ISO-8859-1", {"Latin-1: the currency sign, which the code page lacks", {bytes("\xa4")}, {Outside}}},
        {"en_US.ISO-8859-1", {"Latin-1: a control character past ASCII", {bytes("\x85")}, {UnusedKey}}},
        {"en_US.ISO-8859-1", {"Latin-1: Alt+a letter", {bytes("\x1b\xe9" "a")}, {UnusedKey, charKey('a')}}},
        // The C library's UTF-8, as an encoding of the locale like any other.
        {"C.UTF-8", {"UTF-8 by the C library, byte by byte", {bytes("Caf\xc3\xa9 M\xc3\xbcller")}, text("Caf\x82 M\x81ller")}},
        {"C.UTF-8", {"a byte that is no UTF-8, then letters", {bytes("X\xff" "ab")},
                     text("X") + std::vector<Key>{Outside} + text("ab")}},
        {"C.UTF-8", {"a character broken off by a blank", {bytes("\xe9 M")}, std::vector<Key>{Outside} + text(" M")}},
        {"C.UTF-8", {"a character broken off by another", {bytes("\xe2\x82\xc3\xbc")}, {Outside, charKey(0x81)}}},
        {"C.UTF-8", {"a character cut by the delay", {bytes("\xc3"), pause(), bytes("a")}, {Outside, charKey('a')}}},
        {"C.UTF-8", {"a character broken off by a key of the tables", {bytes("\xc3"), named(TerminalKey::F1)},
                     {Outside, scanKey(ScanF1)}}},
    };
    for (const auto& row : cases) {
        // Declared before the decoder, so the locale is in force when the decoder is made and is
        // restored only after it is gone.
        InLocale locale(row.locale);
        ASSERT_TRUE(locale.found()) << "the locale " << row.locale << " is missing (scripts/setup.sh generates it)";
        InputDecoder decoder(KeyboardEncoding::Locale);
        EXPECT_EQ(describe(decode(decoder, row.c.inputs)), describe(row.c.keys)) << row.c.name;
        EXPECT_FALSE(decoder.waitingForMore()) << row.c.name;
    }
}

TEST(InputDecoder, WaitsForTheRestOfACharacterAsForWhatFollowsAnEsc) {
    const struct {
        const char* name;
        KeyboardEncoding encoding;
        std::vector<Input> inputs;
        // Whether bytes are held back at the end of the inputs. In the rows below the other two
        // flags are true only together with this one, and never both at once.
        bool waiting;
        bool characterUnfinished;  // the wait is a character's, not only an Esc's
        // Only Esc bytes wait: curses has waited after them already, and
        // the Esc key needs no further wait; all else waits the full delay.
        bool onlyEscape;
    } cases[] = {
        {"the first byte of two", KeyboardEncoding::Utf8, {bytes("\xc3")}, true, true, false},
        {"three bytes of four", KeyboardEncoding::Utf8, {bytes("\xf0\x9f\x98")}, true, true, false},
        {"a whole character", KeyboardEncoding::Utf8, {bytes("\xc3\xbc")}, false, false, false},
        {"a byte that is no UTF-8", KeyboardEncoding::Utf8, {bytes("\xff")}, false, false, false},
        {"a character cut by the delay", KeyboardEncoding::Utf8, {bytes("\xc3"), pause()}, false, false, false},
        {"Esc, then the first byte of a character", KeyboardEncoding::Utf8, {bytes("\x1b\xc3")}, true, true, false},
        {"Esc", KeyboardEncoding::Utf8, {bytes("\x1b")}, true, false, true},
        {"Esc Esc", KeyboardEncoding::Utf8, {bytes("\x1b\x1b")}, true, false, true},
        {"Esc [ of a sequence begun", KeyboardEncoding::Utf8, {bytes("\x1b[")}, true, false, false},
        {"the front of a mouse report", KeyboardEncoding::Utf8, {bytes("\x1b[<0;5")}, true, false, false},
        {"Esc O of a keypad key", KeyboardEncoding::Utf8, {bytes("\x1bO")}, true, false, false},
        {"the first byte of two, by the C library", KeyboardEncoding::Locale, {bytes("\xc3")}, true, true, false},
    };
    // Needed for the last row, whose decoder takes its encoding from the locale.
    InLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.found());
    for (const auto& c : cases) {
        InputDecoder decoder(c.encoding);
        // The keys that come out are ignored here; only the state the decoder is left in counts.
        decode(decoder, c.inputs);
        EXPECT_EQ(decoder.waitingForMore(), c.waiting) << c.name;
        EXPECT_EQ(decoder.characterUnfinished(), c.characterUnfinished) << c.name;
        // An Esc followed by the first byte of a character must give false: the c3 waits as well,
        // so the full delay applies. The same holds for Esc with "[" or "O", where a sequence has
        // begun although no character is unfinished.
        EXPECT_EQ(decoder.onlyEscapeWaits(), c.onlyEscape) << c.name;
    }
}

}  // namespace
}  // namespace se
