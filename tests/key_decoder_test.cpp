// What the terminal delivers, fed one input at a time, and the keys the
// program gets from it.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace se {
namespace {

struct Input {
    enum class Kind { Character, Named, Timeout };
    Kind kind;
    char32_t character = 0;
    TerminalKey key = TerminalKey::Other;
};

Input ch(char32_t c) { return Input{Input::Kind::Character, c}; }
Input named(TerminalKey k) { return Input{Input::Kind::Named, 0, k}; }
Input pause() { return Input{Input::Kind::Timeout}; }

std::vector<Input> text(std::u32string_view characters) {
    std::vector<Input> inputs;
    for (char32_t c : characters) inputs.push_back(ch(c));
    return inputs;
}

std::string describe(const std::vector<Key>& keys) {
    std::string out;
    for (Key k : keys) out += "{" + std::to_string(k.ch) + "," + std::to_string(k.scan) + "} ";
    return out.empty() ? "nothing" : out;
}

std::vector<Key> decode(const std::vector<Input>& inputs, bool& waiting) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const Input& input : inputs) {
        std::optional<Key> key;
        switch (input.kind) {
            case Input::Kind::Character: key = decoder.character(input.character); break;
            case Input::Kind::Named: key = decoder.key(input.key); break;
            case Input::Kind::Timeout: key = decoder.timeout(); break;
        }
        if (key) keys.push_back(*key);
    }
    waiting = decoder.waitingForMore();
    return keys;
}

struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::vector<Key> keys;
};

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

    // Text outside ASCII arrives as whole characters, each one key without a use.
    {"a UTF-8 character", {ch(U'é'), ch('a')}, {UnusedKey, charKey('a')}},
    {"a box character", {ch(U'═')}, {UnusedKey}},
    {"Alt+a UTF-8 character", {ch(27), ch(U'é'), ch('a')}, {UnusedKey, charKey('a')}},

    {"a timeout with nothing waiting", {pause(), ch('a'), pause()}, {charKey('a')}},
};

TEST(KeyDecoder, DecodesWhatTheTerminalDelivers) {
    for (const Case& c : Cases) {
        bool waiting = false;
        std::vector<Key> keys = decode(c.inputs, waiting);
        EXPECT_EQ(describe(keys), describe(c.keys)) << c.name;
    }
}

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
        decode(c.inputs, waiting);
        EXPECT_EQ(waiting, c.waiting) << c.name;
    }
}

}  // namespace
}  // namespace se
