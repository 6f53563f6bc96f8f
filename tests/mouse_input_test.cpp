// The mouse as the terminal reports it: the reports' bytes, fed to the
// decoders as the terminal delivers them, become mouse events and never
// keys; and the presses of a double click, told apart by their times.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_input/click_counter.h"
#include "platform/terminal_input/input_decoder.h"
#include "platform/terminal_input/key_decoder.h"

namespace se {
namespace {

// Feeds mouse reports to the decoders and compares what comes out, written as one text, with the
// text expected, so that a missing, extra or misplaced event or key shows as a different string.
// The same kinds of report go in at two levels: as whole characters with named keys and timeouts
// between them, and as raw bytes grouped into reads. A decoder carries its state from one input to
// the next within a case, and a new one is made for the next case. The last test hands mouse
// events with made-up times to a click counter and compares the count returned for each of them.
std::string buttonName(MouseButton b) {
    switch (b) {
        case MouseButton::Left: return "left";
        case MouseButton::Middle: return "middle";
        case MouseButton::Right: return "right";
        case MouseButton::WheelUp: return "wheel-up";
        case MouseButton::WheelDown: return "wheel-down";
        case MouseButton::Other: return "other";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler that checks switches can point out an enumerator added later.
    return "?";
}

// Row comes before column here, while a report carries the column first: "\x1b[<0;10;5M" reads as
// "press left 5,10". Shift, Alt and Ctrl share the one word "modified", so the texts cannot tell
// them apart.
std::string describe(const MouseEvent& m) {
    const char* action = m.action == MouseAction::Press ? "press" : m.action == MouseAction::Release ? "release" : "drag";
    return std::string(action) + " " + buttonName(m.button) + " " + std::to_string(m.row) + "," +
           std::to_string(m.col) + (m.modified ? " modified" : "");
}

// A result with none of the three parts set adds nothing to the text, which is how input that is
// dropped silently appears. Each part ends in a space, so that texts can simply be joined.
std::string describe(const DecodedInput& d) {
    std::string out;
    if (d.key) out += "{" + std::to_string(d.key->ch) + "," + std::to_string(d.key->scan) + "} ";
    if (d.mouse) out += "[" + describe(*d.mouse) + "] ";
    if (d.repaint) out += "repaint ";
    return out;
}

// What comes out, in order, as one text: "{ch,scan}" for a key, "[press
// left row,col]" for a mouse event.
std::string key(Key k) { return "{" + std::to_string(k.ch) + "," + std::to_string(k.scan) + "} "; }
// Must match, with its brackets and the space at its end, what describe writes for a decoded mouse
// event; otherwise every comparison fails.
std::string mouse(std::string_view what) { return "[" + std::string(what) + "] "; }
// One key that stands for a whole sequence the decoder does not know. A malformed mouse report
// gives no key at all, and the cases depend on that difference.
const std::string Unused = key(UnusedKey);
const std::string Nothing;

// --- The key decoder, fed whole characters ------------------------------------

struct Input {
    // Selects which method of the decoder the input goes to; character and key are each read for
    // their own kind only, and a timeout uses neither.
    enum class Kind { Character, Named, Timeout };
    Kind kind;
    char32_t character = 0;
    TerminalKey key = TerminalKey::Other;
};
Input named(TerminalKey k) { return Input{Input::Kind::Named, 0, k}; }
Input pause() { return Input{Input::Kind::Timeout}; }
// One input for each code point, so é is a single input here; putting it together from its bytes
// is left to the tests of the input decoder.
std::vector<Input> text(std::u32string_view characters) {
    std::vector<Input> inputs;
    for (char32_t c : characters) inputs.push_back(Input{Input::Kind::Character, c});
    return inputs;
}
// Takes the left side by value and appends to that copy, so typed text, pauses and named keys can
// be chained in one expression.
std::vector<Input> operator+(std::vector<Input> a, const std::vector<Input>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One decoder takes all the inputs, so a sequence may begin in one and end in a later one.
std::string decodeCharacters(const std::vector<Input>& inputs, bool& waiting) {
    KeyDecoder decoder;
    std::string out;
    for (const Input& input : inputs) {
        switch (input.kind) {
            case Input::Kind::Character: out += describe(decoder.character(input.character)); break;
            case Input::Kind::Named: out += describe(decoder.key(input.key)); break;
            case Input::Kind::Timeout: out += describe(decoder.timeout()); break;
        }
    }
    // Asked after the last input with no timeout added, so inputs that stop inside a sequence
    // leave this true unless they end with a pause of their own.
    waiting = decoder.waitingForMore();
    return out;
}

// The letter after a malformed or cut off report shows that the decoder took exactly the report
// and is back to typing. In the older encoding "\x1b[M!ab" gives '!' 33 - 32 = 1, the middle
// button, 'a' 97 - 32 = column 65 and 'b' 98 - 32 = row 66, hence "press middle 66,65" and no
// letters typed.
TEST(MouseReports, AreMouseEventsAndNeverKeys) {
    const struct {
        const char* name;
        std::vector<Input> inputs;
        std::string out;
    } cases[] = {
        // SGR coordinates: "Esc [ < button ; column ; row" and M for a
        // press, m for a release.
        {"a press of the left button", text(U"\x1b[<0;10;5M"), mouse("press left 5,10")},
        {"its release", text(U"\x1b[<0;10;5m"), mouse("release left 5,10")},
        {"the middle and the right button", text(U"\x1b[<1;1;1M\x1b[<2;80;25M"),
         mouse("press middle 1,1") + mouse("press right 25,80")},
        {"the wheel, one notch each way", text(U"\x1b[<64;3;4M\x1b[<65;3;4M"),
         mouse("press wheel-up 4,3") + mouse("press wheel-down 4,3")},
        {"the wheel tilted, a button past the third", text(U"\x1b[<66;3;4M\x1b[<128;3;4M"),
         mouse("press other 4,3") + mouse("press other 4,3")},
        {"a drag with the left button", text(U"\x1b[<32;11;5M"), mouse("drag left 5,11")},
        {"Shift, Alt and Ctrl held", text(U"\x1b[<4;2;2M\x1b[<8;2;2M\x1b[<16;2;2M"),
         mouse("press left 2,2 modified") + mouse("press left 2,2 modified") + mouse("press left 2,2 modified")},
        {"a cell far past the screen", text(U"\x1b[<0;300;120M"), mouse("press left 120,300")},
        {"typing goes on after a report", text(U"a\x1b[<0;10;5Mb"), key(charKey('a')) + mouse("press left 5,10") + key(charKey('b'))},
        {"two reports back to back", text(U"\x1b[<0;7;8M\x1b[<0;7;8m"), mouse("press left 8,7") + mouse("release left 8,7")},
        // Malformed: nothing at all, and what follows counts.
        {"two numbers only", text(U"\x1b[<0;10Ma"), key(charKey('a'))},
        {"four numbers", text(U"\x1b[<0;10;5;7Ma"), key(charKey('a'))},
        {"a number left out", text(U"\x1b[<;10;5Ma"), key(charKey('a'))},
        {"nothing after the last separator", text(U"\x1b[<0;10;Ma"), key(charKey('a'))},
        {"column 0", text(U"\x1b[<0;0;5Ma"), key(charKey('a'))},
        {"a number of six digits", text(U"\x1b[<0;123456;5Ma"), key(charKey('a'))},
        {"another character of a sequence in it", text(U"\x1b[<0;1?;5Ma"), key(charKey('a'))},
        {"another final character: a sequence the program does not know", text(U"\x1b[<0;1;1xq"),
         Unused + key(charKey('q'))},
        // Cut off.
        {"cut off by the delay", text(U"\x1b[<0;10") + std::vector<Input>{pause()} + text(U"a"), key(charKey('a'))},
        {"cut off right after its start", text(U"\x1b[<") + std::vector<Input>{pause()}, Nothing},
        {"cut off by a key of the tables", text(U"\x1b[<0;1") + std::vector<Input>{named(TerminalKey::F1)},
         key(scanKey(ScanF1))},
        {"cut off by Enter", text(U"\x1b[<0;1\r"), key(charKey(KeyEnter))},
        {"cut off by Esc, which waits on", text(U"\x1b[<0;1\x1b") + std::vector<Input>{pause()}, key(charKey(KeyEsc))},
        {"cut off by a letter outside ASCII", text(U"\x1b[<0;1é"), key(charKey(0x82))},
        {"Alt in front of a report: one ignored key", text(U"\x1b\x1b[<0;1;1Ma"), Unused + key(charKey('a'))},

        // The older encoding: "Esc [ M" and three characters, each 32 more
        // than its number; a release names no button.
        {"older: a press of the left button", text(U"\x1b[M *%"), mouse("press left 5,10")},
        {"older: a release", text(U"\x1b[M#*%"), mouse("release other 5,10")},
        {"older: the wheel", text(U"\x1b[M`*%\x1b[Ma*%"), mouse("press wheel-up 5,10") + mouse("press wheel-down 5,10")},
        {"older: a drag, and Ctrl held", text(U"\x1b[M@*%\x1b[M0*%"),
         mouse("drag left 5,10") + mouse("press left 5,10 modified")},
        {"older: the characters of a report that look like text", text(U"\x1b[M!ab"), mouse("press middle 66,65")},
        {"older: column 0", text(U"\x1b[M  %a"), key(charKey('a'))},
        {"older: a character that could not be read", text(U"\x1b[M \xfffd%a"), key(charKey('a'))},
        {"older: cut off by the delay", text(U"\x1b[M *") + std::vector<Input>{pause()} + text(U"a"), key(charKey('a'))},
        {"older: cut off by Enter", text(U"\x1b[M \r"), key(charKey(KeyEnter))},
        {"Esc [ M alone is a sequence the program does not know", text(U"\x1b[M") + std::vector<Input>{pause()}, Unused},

        // What stays as it was.
        {"Alt+[ alone", text(U"\x1b[") + std::vector<Input>{pause()}, Unused},
        {"Alt+[ then < after the delay", text(U"\x1b[") + std::vector<Input>{pause()} + text(U"<"),
         Unused + key(charKey('<'))},
        {"an unknown sequence", text(U"\x1b[15;5~a"), Unused + key(charKey('a'))},
    };
    for (const auto& c : cases) {
        bool waiting = false;
        EXPECT_EQ(decodeCharacters(c.inputs, waiting), c.out) << c.name;
        // Matching output is not enough: a decoder still inside a sequence would take the user's
        // next key as part of it. This is why cases that end in an open sequence, or in a lone
        // Esc, finish with a pause.
        EXPECT_FALSE(waiting) << c.name;
    }
}

// The beginnings cover both encodings, before, within and between the numbers. The decoded text is
// ignored, as only the waiting state matters here.
TEST(MouseReports, WaitForTheirRestAsASequenceDoes) {
    for (const std::u32string_view begun : {U"\x1b[<", U"\x1b[<0;1", U"\x1b[<0;12;3", U"\x1b[M", U"\x1b[M *"}) {
        bool waiting = false;
        decodeCharacters(text(begun), waiting);
        // The conversion to char loses nothing, because these beginnings are all ASCII.
        EXPECT_TRUE(waiting) << std::string(begun.begin(), begun.end());
    }
}

// Whatever text is typed between them, every report comes out as its mouse
// event, in order, and every character typed as its key: no report leaves
// a character behind, and none swallows one.
TEST(MouseReports, LeaveNoCharacterBehindAmongTypedText) {
    // The generator's sequence is fixed by the C++ standard, and the remainders below avoid the
    // library's distributions, whose results may differ between implementations. The run number in
    // a failure therefore leads back to the same input.
    std::mt19937 random(21);
    // Mostly characters that reports are made of, so a decoder that confuses typing with a report
    // is caught. Esc is left out: typed right before a report it would turn that report into one
    // ignored key, and the expected text would no longer hold.
    const std::u32string typable = U"abcMm<;[0123456789 é";
    for (int run = 0; run < 2000; ++run) {
        std::vector<Input> inputs;
        std::string expected;
        for (int n = 0; n < 8; ++n) {
            if (random() % 2 == 0) {
                const char32_t c = typable[random() % typable.size()];
                inputs.push_back(Input{Input::Kind::Character, c});
                // é is expected as the code page's byte 0x82; the other characters are ASCII and
                // keep their value.
                expected += key(charKey(c == U'é' ? std::uint8_t{0x82} : static_cast<std::uint8_t>(c)));
                continue;
            }
            const int button = static_cast<int>(random() % 3);
            // Columns run from 1 to 250 and rows from 1 to 90. Zero must not occur, since a report
            // with a 0 coordinate is dropped and would give no event.
            const int col = 1 + static_cast<int>(random() % 250);
            const int row = 1 + static_cast<int>(random() % 90);
            const bool release = random() % 2 == 0;
            std::string report = "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" +
                                 std::to_string(row) + (release ? "m" : "M");
            // The report is pure ASCII, so widening it char by char gives the right code points.
            inputs = inputs + text(std::u32string(report.begin(), report.end()));
            const char* names[] = {"left", "middle", "right"};
            expected += mouse(std::string(release ? "release " : "press ") + names[button] + " " +
                              std::to_string(row) + "," + std::to_string(col));
        }
        bool waiting = false;
        ASSERT_EQ(decodeCharacters(inputs, waiting), expected) << "run " << run;
    }
}

// --- The input decoder, fed the bytes as separate reads deliver them ------------

struct Read {
    std::string bytes;  // empty: the delay passed with nothing more
};

// The caller owns the decoder, so it can still ask afterwards whether a sequence is open.
std::string decodeBytes(InputDecoder& decoder, const std::vector<Read>& reads) {
    std::string out;
    for (const Read& read : reads) {
        // Only an empty read stands for the delay. Reads that follow each other directly cause no
        // timeout, so "\x1b" and then "[<0" remain one report.
        if (read.bytes.empty()) {
            for (const DecodedInput& d : decoder.timeout()) out += describe(d);
            continue;
        }
        // Where char is signed, 0xC3 is held as -61; the cast hands the decoder 195. One byte may
        // yield several results, and they are added in order.
        for (char b : read.bytes)
            for (const DecodedInput& d : decoder.byte(static_cast<std::uint8_t>(b))) out += describe(d);
    }
    return out;
}

// 0xC3 followed by Esc is an unfinished character: it gives a key of its own, and the report after
// it must still be whole. In the older encoding column 95 is sent as 95 + 32 = 127, the last value
// UTF-8 holds in one byte. 0xE0 would be column 192 but begins a longer character, so that report
// yields nothing and only the 'a' after it is a key.
TEST(MouseReports, AreWholeFromTheBytesOfSeparateReads) {
    const Read delay{""};
    const struct {
        const char* name;
        std::vector<Read> reads;
        std::string out;
    } cases[] = {
        {"a press in one read", {{"\x1b[<0;10;5M"}}, mouse("press left 5,10")},
        {"a press split across reads", {{"\x1b"}, {"[<0"}, {";1"}, {"0;5"}, {"M"}}, mouse("press left 5,10")},
        {"a press and its release in one read", {{"\x1b[<0;10;5M\x1b[<0;10;5m"}},
         mouse("press left 5,10") + mouse("release left 5,10")},
        {"a report between letters of two bytes", {{"\xc3\xa9\x1b[<0;2;3M\xc3\xbc"}},
         key(charKey(0x82)) + mouse("press left 3,2") + key(charKey(0x81))},
        {"a report breaks off a character begun", {{"\xc3\x1b[<0;2;3M"}},
         key(OutsideCodePageKey) + mouse("press left 3,2")},
        {"a report cut off by the delay: what follows is typing", {{"\x1b[<0;10;"}, delay, {"5Ma"}}, key(charKey('5')) + key(charKey('M')) + key(charKey('a'))},
        {"a report cut off, then a whole one", {{"\x1b[<0;1"}, delay, {"\x1b[<0;4;4M"}}, mouse("press left 4,4")},
        {"older: a report split across reads", {{"\x1b[M"}, {" "}, {"*%"}}, mouse("press left 5,10")},
        {"older: past column 95, where UTF-8 cannot carry the byte", {{"\x1b[M \xe0%a"}}, key(charKey('a'))},
    };
    for (const auto& c : cases) {
        InputDecoder decoder(KeyboardEncoding::Utf8);
        EXPECT_EQ(decodeBytes(decoder, c.reads), c.out) << c.name;
        EXPECT_FALSE(decoder.waitingForMore()) << c.name;
    }
}

// --- Double clicks -------------------------------------------------------------

TEST(ClickCounter, CountsTheSecondPressOnTheSameCellInTimeAsADoubleClick) {
    using std::chrono::milliseconds;
    // Despite its name it also carries releases and drags, which the counter is given as well.
    struct Press {
        int ms;  // when, from the start
        MouseEvent event;
    };
    const auto at = [](int row, int col, MouseButton button = MouseButton::Left,
                       MouseAction action = MouseAction::Press) {
        MouseEvent e;
        e.row = row;
        e.col = col;
        e.button = button;
        e.action = action;
        return e;
    };
    // Built apart from the others because the helper has no parameter for held modifiers.
    MouseEvent shifted = at(5, 10);
    shifted.modified = true;
    const struct {
        const char* name;
        std::vector<Press> events;
        // Releases and drags have an entry too, and it is 1, so a double click with its release
        // reads 1, 1, 2. The cases fix the limit as inclusive: 400 ms after the first press still
        // counts as 2, 401 ms as 1. A press of another button, of the wheel or with a modifier
        // breaks the pair, while a release or a drag leaves it.
        std::vector<int> clicks;  // of each event, in order
    } cases[] = {
        {"one click", {{0, at(5, 10)}}, {1}},
        {"a double click", {{0, at(5, 10)}, {80, at(5, 10, MouseButton::Left, MouseAction::Release)}, {200, at(5, 10)}},
         {1, 1, 2}},
        {"the second press just in time", {{0, at(5, 10)}, {400, at(5, 10)}}, {1, 2}},
        {"the second press too late", {{0, at(5, 10)}, {401, at(5, 10)}}, {1, 1}},
        {"the second press on the next cell", {{0, at(5, 10)}, {100, at(5, 11)}}, {1, 1}},
        {"the second press on the next row", {{0, at(5, 10)}, {100, at(6, 10)}}, {1, 1}},
        {"a third press begins anew", {{0, at(5, 10)}, {100, at(5, 10)}, {200, at(5, 10)}, {300, at(5, 10)}},
         {1, 2, 1, 2}},
        {"the right button between", {{0, at(5, 10)}, {50, at(5, 10, MouseButton::Right)}, {100, at(5, 10)}},
         {1, 1, 1}},
        {"the wheel between", {{0, at(5, 10)}, {50, at(5, 10, MouseButton::WheelDown)}, {100, at(5, 10)}},
         {1, 1, 1}},
        {"a press with Shift between", {{0, at(5, 10)}, {50, shifted}, {100, at(5, 10)}}, {1, 1, 1}},
        {"a drag between leaves it", {{0, at(5, 10)}, {50, at(5, 10, MouseButton::Left, MouseAction::Drag)}, {100, at(5, 10)}},
         {1, 1, 2}},
    };
    for (const auto& c : cases) {
        ClickCounter counter;
        // The times are computed from a fixed point and passed in, so nothing sleeps and the 400
        // and 401 ms cases are exact.
        const ClickCounter::Clock::time_point start{};
        std::vector<int> clicks;
        // Events go in one by one in time order, because each count depends on the presses the
        // same counter saw before.
        for (const Press& p : c.events) clicks.push_back(counter.count(p.event, start + milliseconds(p.ms)).clicks);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

}  // namespace
}  // namespace se
