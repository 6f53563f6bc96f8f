// What the terminal delivers, fed one input at a time, and the keys the
// program gets from it.
#include "platform/terminal_input/key_decoder.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

namespace se {
namespace {

// One thing the terminal can deliver. The kind says which of the other two fields counts; their
// defaults let the short makers below leave out whatever their kind does not use.
struct Input {
    enum class Kind { Character, Named, Timeout };
    Kind kind;
    char32_t character = 0;
    TerminalKey key = TerminalKey::Other;
};

Input ch(char32_t c) { return Input{Input::Kind::Character, c}; }
// The 0 only fills the place of the character so that the key reaches its own member; decode does
// not read the character of a named key.
Input named(TerminalKey k) { return Input{Input::Kind::Named, 0, k}; }
// Stands for the delay after an Esc running out. It is an input like the others, so the tests wait
// for no real time.
Input pause() { return Input{Input::Kind::Timeout}; }

// Splits a string into one input per character, so an escape sequence reaches the decoder in
// pieces: U"\x1bOq" becomes three inputs, Esc, O and q.
std::vector<Input> text(std::u32string_view characters) {
    std::vector<Input> inputs;
    for (char32_t c : characters) inputs.push_back(ch(c));
    return inputs;
}

// In the lists of what comes out: the decoder asked for the terminal to be
// painted again. It is no key the decoder could hand on (a zero character
// with a zero scan code).
constexpr Key Repaint{0, 0};

// Turns a list of keys into text so that a mismatch prints both lists readably. A key with
// character 97 and scan code 0 reads "{97,0} ".
std::string describe(const std::vector<Key>& keys) {
    std::string out;
    for (Key k : keys)
        out += k == Repaint ? "repaint " : "{" + std::to_string(k.ch) + "," + std::to_string(k.scan) + "} ";
    // An empty list gets a word of its own, since a blank string would be easy to overlook in a
    // failure message.
    return out.empty() ? "nothing" : out;
}

// Runs the inputs through a fresh decoder, so no half-read sequence carries over from one case to
// the next. Keys and repaints go into one list in the order they came out, and waiting reports the
// decoder's state after the last input.
std::vector<Key> decode(const std::vector<Input>& inputs, bool& waiting) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const Input& input : inputs) {
        DecodedInput decoded;
        switch (input.kind) {
            case Input::Kind::Character: decoded = decoder.character(input.character); break;
            case Input::Kind::Named: decoded = decoder.key(input.key); break;
            case Input::Kind::Timeout: decoded = decoder.timeout(); break;
        }
        // One input may give a key, a repaint or neither, but not both: the list has one order,
        // and nothing would say which of the two came first.
        EXPECT_FALSE(decoded.repaint && decoded.key) << "a repaint with a key";
        if (decoded.repaint) keys.push_back(Repaint);
        // No key is an ordinary result. The Esc and the bracket of a sequence give nothing by
        // themselves; the input that settles the sequence does.
        if (decoded.key) keys.push_back(*decoded.key);
    }
    waiting = decoder.waitingForMore();
    return keys;
}

// One row of the table below: what goes in, and the whole list that has to come out.
struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::vector<Key> keys;
};

// In "\x1bxy" the Esc gives nothing yet, x completes Alt+x as one UnusedKey, and y is a plain key
// again. An abandoned sequence differs by what ends it: Esc [ and then a pause is one UnusedKey,
// while Esc [ and then Enter leaves Enter alone, with no UnusedKey for the lost part. Likewise two
// Escs are two Esc keys when a pause follows each, but one UnusedKey when they arrive together.
const Case Cases[] = {
    // Characters.
    {"printable characters", text(U"a Z~!0"),
     {charKey('a'), charKey(' '), charKey('Z'), charKey('~'), charKey('!'), charKey('0')}},
    {"Backspace as DEL", {ch(127)}, {charKey(KeyBackspace)}},
    {"Backspace as BS", {ch(8)}, {charKey(KeyBackspace)}},
    {"Backspace from the key table", {named(TerminalKey::Backspace)}, {charKey(KeyBackspace)}},
    {"Tab", {ch(9)}, {charKey(KeyTab)}},
    {"Enter as CR", {ch(13)}, {charKey(KeyEnter)}},
    {"Enter as LF", {ch(10)}, {charKey(KeyEnter)}},
    {"Enter from the key table", {named(TerminalKey::Enter)}, {charKey(KeyEnter)}},
    {"Ctrl+S", {ch(19)}, {charKey(KeyCtrlS)}},
    {"other control characters", {ch(1), ch(17), ch(26), ch(31)}, {charKey(1), charKey(17), charKey(26), charKey(31)}},
    {"a zero character is no start of an extended key", {ch(0), ch('a')}, {UnusedKey, charKey('a')}},

    // Keys from the terminal's key table.
    {"Shift+Tab", {named(TerminalKey::ShiftTab)}, {scanKey(ScanShiftTab)}},
    {"arrows",
     {named(TerminalKey::Up), named(TerminalKey::Down), named(TerminalKey::Left), named(TerminalKey::Right)},
     {scanKey(ScanUp), scanKey(ScanDown), scanKey(ScanLeft), scanKey(ScanRight)}},
    {"Home, End, Ctrl+Home, Ctrl+End",
     {named(TerminalKey::Home), named(TerminalKey::End), named(TerminalKey::CtrlHome), named(TerminalKey::CtrlEnd)},
     {scanKey(ScanHome), scanKey(ScanEnd), scanKey(ScanCtrlHome), scanKey(ScanCtrlEnd)}},
    {"Delete, PageUp, PageDown",
     {named(TerminalKey::Delete), named(TerminalKey::PageUp), named(TerminalKey::PageDown)},
     {scanKey(ScanDelete), scanKey(ScanPageUp), scanKey(ScanPageDown)}},
    {"function keys",
     {named(TerminalKey::F1), named(TerminalKey::F2), named(TerminalKey::F3), named(TerminalKey::F4),
      named(TerminalKey::CtrlF4), named(TerminalKey::F6), named(TerminalKey::F7), named(TerminalKey::F8),
      named(TerminalKey::F10)},
     {scanKey(ScanF1), scanKey(ScanF2), scanKey(ScanF3), scanKey(ScanF4), scanKey(ScanCtrlF4), scanKey(ScanF6),
      scanKey(ScanF7), scanKey(ScanF8), scanKey(ScanF10)}},
    {"an unknown function key", {named(TerminalKey::Other), ch('a')}, {UnusedKey, charKey('a')}},

    // Esc and what may follow it.
    {"Esc alone", {ch(27), pause()}, {charKey(KeyEsc)}},
    {"Esc, then a key after the delay", {ch(27), pause(), ch('a')}, {charKey(KeyEsc), charKey('a')}},
    {"Esc twice, each after the delay", {ch(27), pause(), ch(27), pause()}, {charKey(KeyEsc), charKey(KeyEsc)}},
    {"Alt+letter is one ignored key", text(U"\x1bxy"), {UnusedKey, charKey('y')}},
    {"Alt+Enter", {ch(27), ch(13), ch('a')}, {UnusedKey, charKey('a')}},
    {"Alt+arrow: Esc before a key of the table", {ch(27), named(TerminalKey::Up), ch('a')},
     {UnusedKey, charKey('a')}},
    {"an unknown control sequence is one ignored key", text(U"\x1b[15;5~a"), {UnusedKey, charKey('a')}},
    {"an unknown sequence with letters in it", text(U"\x1b[?1;2cq"), {UnusedKey, charKey('q')}},
    {"an unknown SS3 sequence", text(U"\x1bOZa"), {UnusedKey, charKey('a')}},
    {"Alt+[ alone", {ch(27), ch('['), pause(), ch('a')}, {UnusedKey, charKey('a')}},
    {"Alt+O alone", {ch(27), ch('O'), pause(), ch('a')}, {UnusedKey, charKey('a')}},
    {"Alt in front of a sequence", text(U"\x1b\x1b[Aa"), {UnusedKey, charKey('a')}},
    {"Alt+Esc", {ch(27), ch(27), pause(), ch('a')}, {UnusedKey, charKey('a')}},
    {"a broken sequence gives way to a table key", {ch(27), ch('['), ch('1'), named(TerminalKey::F1)},
     {scanKey(ScanF1)}},
    {"a broken sequence gives way to Enter", {ch(27), ch('['), ch(13)}, {charKey(KeyEnter)}},
    {"a broken sequence gives way to Esc alone", {ch(27), ch('['), ch(27), pause()}, {charKey(KeyEsc)}},

    // The numeric keypad in application mode, NumLock on: its keys mean
    // what the main keyboard's keys of the same name mean.
    {"keypad digits", text(U"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"),
     {charKey('0'), charKey('1'), charKey('2'), charKey('3'), charKey('4'), charKey('5'), charKey('6'),
      charKey('7'), charKey('8'), charKey('9')}},
    {"keypad point and Enter", text(U"\x1bOn\x1bOM"), {charKey('.'), charKey(KeyEnter)}},
    {"keypad operators and comma", text(U"\x1bOj\x1bOk\x1bOl\x1bOm\x1bOo"),
     {charKey('*'), charKey('+'), charKey(','), charKey('-'), charKey('/')}},
    {"a distance typed on the keypad", text(U"\x1bOq\x1bOs\x1bOn\x1bOq\x1bOM"),
     {charKey('1'), charKey('3'), charKey('.'), charKey('1'), charKey(KeyEnter)}},
    {"Alt with a keypad key is one ignored key", text(U"\x1b\x1bOqa"), {UnusedKey, charKey('a')}},
    {"Alt+O, then a keypad letter after the delay", {ch(27), ch('O'), pause(), ch('q')}, {UnusedKey, charKey('q')}},

    // Text outside ASCII arrives as whole characters (see the table of
    // bytes below): each is its code page 437 key, or the key of a
    // character outside the code page.
    {"Alt+a letter outside ASCII", {ch(27), ch(U'é'), ch('a')}, {UnusedKey, charKey('a')}},
    {"a letter outside ASCII ends a broken sequence and counts", text(U"\x1b[1é"), {charKey(0x82)}},
    {"the control characters past ASCII are no text", {ch(0x85), ch(0x9b), ch('a')},
     {UnusedKey, UnusedKey, charKey('a')}},

    // Ctrl+L asks for the terminal to be painted again and is no key; Alt
    // with it is one ignored key.
    {"Ctrl+L", {ch(12), ch('a')}, {Repaint, charKey('a')}},
    {"Ctrl+L twice", {ch(12), ch(12)}, {Repaint, Repaint}},
    {"Ctrl+L ends a broken sequence", text(U"\x1b[1;\x0c"), {Repaint}},
    {"Ctrl+L after Esc O", text(U"\x1bO\x0c"), {Repaint}},
    {"Alt+Ctrl+L", {ch(27), ch(12), ch('a')}, {UnusedKey, charKey('a')}},

    {"a timeout with nothing waiting", {pause(), ch('a'), pause()}, {charKey('a')}},
};

TEST(KeyDecoder, DecodesWhatTheTerminalDelivers) {
    for (const Case& c : Cases) {
        bool waiting = false;
        std::vector<Key> keys = decode(c.inputs, waiting);
        // Comparing the descriptions covers number, order and content of the keys at once. EXPECT
        // lets the remaining rows run after a mismatch, and the name tells which row it was.
        EXPECT_EQ(describe(keys), describe(c.keys)) << c.name;
    }
}

// Looks at the waiting flag alone. It is true while an Esc could still turn into something longer:
// in "\x1b[1;5X" the digits and the semicolon keep the sequence open and X closes it. A pause
// closes it as well.
TEST(KeyDecoder, WaitsForWhatFollowsAnEscOnly) {
    const struct {
        const char* name;
        std::vector<Input> inputs;
        bool waiting;
    } cases[] = {
        {"nothing yet", {}, false},
        {"a character", {ch('a')}, false},
        {"Esc", {ch(27)}, true},
        {"Esc [", text(U"\x1b["), true},
        {"Esc [ 1 ;", text(U"\x1b[1;"), true},
        {"Esc O", text(U"\x1bO"), true},
        {"Esc Esc", text(U"\x1b\x1b"), true},
        {"Alt+letter", text(U"\x1bx"), false},
        {"a whole sequence", text(U"\x1b[1;5X"), false},
        {"Esc, then the delay", {ch(27), pause()}, false},
    };
    for (const auto& c : cases) {
        bool waiting = false;
        // The keys are dropped here; the test above compares them.
        decode(c.inputs, waiting);
        EXPECT_EQ(waiting, c.waiting) << c.name;
    }
}

// Whatever comes before or after it, Ctrl+L never reaches the program as a
// key: it is a repaint, or with Alt one ignored key. Random inputs from the
// characters that make sequences, keys of the table and pauses.
TEST(KeyDecoder, CtrlLNeverReachesTheProgram) {
    // Ctrl+L is listed twice among the 13 entries, so it is drawn about twice as often as any
    // other input and meets the decoder in more of its states.
    const std::vector<Input> alphabet = {ch(12), ch(12),  ch(27), ch('['), ch('O'),   ch('1'),
                                         ch(';'), ch('a'), ch('~'), ch(13),  ch(U'é'), named(TerminalKey::F1),
                                         pause()};
    // The fixed seed gives the same 2000 runs each time, so a failure can be repeated. The
    // remainder is used below instead of a library distribution, whose results may differ between
    // standard libraries.
    std::mt19937 random(12);
    for (int run = 0; run < 2000; ++run) {
        std::vector<Input> inputs;
        for (int n = 0; n < 12; ++n) inputs.push_back(alphabet[random() % alphabet.size()]);
        // The closing pause settles an Esc or a sequence the random inputs left open. Without it a
        // run that ends in Esc would still be waiting, and the last check of the loop would fail.
        inputs.push_back(pause());
        bool waiting = false;
        const std::vector<Key> keys = decode(inputs, waiting);
        // The input is printed nowhere, so the message shows the keys that came out of the failing
        // run.
        EXPECT_EQ(std::count(keys.begin(), keys.end(), charKey(12)), 0) << describe(keys);
        // Each Ctrl+L outside a sequence is one repaint.
        const auto repaints = std::count(keys.begin(), keys.end(), Repaint);
        const auto ctrlLs = std::count_if(inputs.begin(), inputs.end(), [](const Input& input) {
            return input.kind == Input::Kind::Character && input.character == 12;
        });
        // An upper bound, not an equality, because Alt takes some of them away: Esc, Ctrl+L,
        // Ctrl+L holds two Ctrl+L but gives one UnusedKey and one repaint.
        EXPECT_LE(repaints, ctrlLs);
        // ASSERT leaves the test at the first run that ends waiting, instead of repeating the
        // failure for the runs after it.
        ASSERT_FALSE(waiting);
    }
}

// The characters that bytes typed in a locale's encoding come to, decoded
// as the C library decodes them (mbrtowc in the locale). The locale is the
// thread's own for the call only.
std::u32string charactersOf(const std::string& bytes, const char* localeName) {
    // Only the character classification and encoding part of the locale is needed for mbrtowc. The
    // result is null when the machine does not have the locale.
    locale_t locale = newlocale(LC_CTYPE_MASK, localeName, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        // Records the failure without ending the test. The empty text returned then yields no
        // keys, so the caller's comparison fails too, and this message explains why.
        ADD_FAILURE() << "the locale " << localeName << " is missing (scripts/setup.sh generates it)";
        return {};
    }
    // uselocale returns the locale the thread had before, which has to be kept to be put back at
    // the end.
    const locale_t previous = uselocale(locale);
    std::u32string characters;
    // A zeroed state is the start of a text, with no character half read.
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < bytes.size()) {
        wchar_t c = 0;
        // The length is the number of bytes this character took: 2 for "\xc3\xbc" in UTF-8, 1 for
        // "\xfc" in Latin-1.
        const std::size_t length = std::mbrtowc(&c, bytes.data() + at, bytes.size() - at, &state);
        // mbrtowc reports an invalid or incomplete character as (size_t)-1 or -2, both larger than
        // the bytes left, so one comparison catches them. A zero character gives length 0, which
        // would keep the loop on the same byte for ever.
        if (length == 0 || length > bytes.size() - at) {
            ADD_FAILURE() << "not whole characters in " << localeName << ": " << bytes;
            break;
        }
        characters += static_cast<char32_t>(c);
        at += length;
    }
    // The thread must stop using the locale before it is freed. The break above also ends up here,
    // so both steps are done after bad bytes as well.
    uselocale(previous);
    freelocale(locale);
    return characters;
}

constexpr const char* Utf8 = "C.UTF-8";
constexpr const char* Latin1 = "en_US.ISO-8859-1";

// Follows typed bytes through the locale's decoding to the key. The u umlaut is two bytes in UTF-8
// and one in Latin-1, yet both come out as key 0x81, its place in code page 437. Characters are
// counted one by one: e with a combining accent is two characters, hence the key 'e' and then the
// outside key.
TEST(KeyDecoder, TypedTextIsItsCodePage437CharactersAndNothingOutsideTheCodePage) {
    const Key outside = OutsideCodePageKey;
    const struct {
        const char* what;
        const char* locale;
        std::string bytes;
        std::vector<Key> keys;
    } cases[] = {
        {"a name with an umlaut", Utf8, "M\xc3\xbcller",
         {charKey('M'), charKey(0x81), charKey('l'), charKey('l'), charKey('e'), charKey('r')}},
        {"an acute accent", Utf8, "Caf\xc3\xa9", {charKey('C'), charKey('a'), charKey('f'), charKey(0x82)}},
        {"n tilde, sharp s, pound, A ring", Utf8, "\xc3\xb1\xc3\x9f\xc2\xa3\xc3\x85",
         {charKey(0xa4), charKey(0xe1), charKey(0x9c), charKey(0x8f)}},
        {"Greek and mathematics of the code page", Utf8, "\xce\xb1\xcf\x80\xe2\x88\x9e",
         {charKey(0xe0), charKey(0xe3), charKey(0xec)}},
        {"a box line and the no-break space", Utf8, "\xe2\x95\x90\xc2\xa0", {charKey(0xcd), charKey(0xff)}},
        {"a Chinese character", Utf8, "\xe4\xb8\xad", {outside}},
        {"an emoji", Utf8, "\xf0\x9f\x98\x80", {outside}},
        {"a combining accent after its letter", Utf8, "e\xcc\x81", {charKey('e'), outside}},
        {"the euro sign, a letter the code page lacks", Utf8, "\xe2\x82\xac\xc5\x81", {outside, outside}},
        {"the glyphs shown for control codes", Utf8, "\xe2\x98\xba\xe2\x8c\x82", {outside, outside}},
        {"a control character past ASCII", Utf8, "\xc2\x85", {UnusedKey}},
        {"Latin-1: a name with an umlaut", Latin1, "M\xfcller",
         {charKey('M'), charKey(0x81), charKey('l'), charKey('l'), charKey('e'), charKey('r')}},
        {"Latin-1: e acute, sharp s", Latin1, "\xe9\xdf", {charKey(0x82), charKey(0xe1)}},
        {"Latin-1: the currency sign, which the code page lacks", Latin1, "\xa4", {outside}},
        {"Latin-1: a control character past ASCII", Latin1, "\x85", {UnusedKey}},
    };
    for (const auto& c : cases) {
        bool waiting = false;
        const std::vector<Key> keys = decode(text(charactersOf(c.bytes, c.locale)), waiting);
        EXPECT_EQ(describe(keys), describe(c.keys)) << c.what;
        // Plain text contains no Esc, so it must not leave the decoder expecting more.
        EXPECT_FALSE(waiting) << c.what;
    }
}

}  // namespace
}  // namespace se
