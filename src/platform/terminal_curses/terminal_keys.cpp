#include "platform/terminal_curses/terminal_keys.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include <initializer_list>
#include <iterator>

namespace se::terminal {

namespace {

struct CodeMeaning {
    int code;
    TerminalKey key;
};

// The codes curses names for itself. F(n + 24) is Ctrl+F(n) in the xterm
// family's tables. Find and Select sit where Home and End are on the
// keyboards of the vt220 family. The keypad's corner codes (A1, A3, C1, C3)
// are left out: in application mode they are its digits 7, 9, 1 and 3,
// which the key decoder reads itself.
const CodeMeaning StandardCodes[] = {
    {KEY_BACKSPACE, TerminalKey::Backspace},
    {KEY_ENTER, TerminalKey::Enter},
    {KEY_BTAB, TerminalKey::ShiftTab},
    {KEY_UP, TerminalKey::Up},
    {KEY_DOWN, TerminalKey::Down},
    {KEY_LEFT, TerminalKey::Left},
    {KEY_RIGHT, TerminalKey::Right},
    {KEY_HOME, TerminalKey::Home},
    {KEY_END, TerminalKey::End},
    {KEY_FIND, TerminalKey::Home},
    {KEY_SELECT, TerminalKey::End},
    {KEY_DC, TerminalKey::Delete},
    {KEY_PPAGE, TerminalKey::PageUp},
    {KEY_NPAGE, TerminalKey::PageDown},
    {KEY_F(1), TerminalKey::F1},
    {KEY_F(2), TerminalKey::F2},
    {KEY_F(3), TerminalKey::F3},
    {KEY_F(4), TerminalKey::F4},
    {KEY_F(28), TerminalKey::CtrlF4},
    {KEY_F(6), TerminalKey::F6},
    {KEY_F(7), TerminalKey::F7},
    {KEY_F(8), TerminalKey::F8},
    {KEY_F(10), TerminalKey::F10},
};

// Extended capabilities: Ctrl+Home and Ctrl+End.
struct CapabilityMeaning {
    const char* name;
    TerminalKey key;
};
const CapabilityMeaning ExtendedCapabilities[] = {
    {"kHOM5", TerminalKey::CtrlHome},
    {"kEND5", TerminalKey::CtrlEnd},
};

// What xterm-compatible terminals (and tmux, whatever its TERM inside) send,
// in both cursor-key modes, whether the terminal's table lists it or not.
struct SequenceMeaning {
    const char* sequence;
    TerminalKey key;
};
const SequenceMeaning XtermSequences[] = {
    {"\033[A", TerminalKey::Up},         {"\033OA", TerminalKey::Up},
    {"\033[B", TerminalKey::Down},       {"\033OB", TerminalKey::Down},
    {"\033[C", TerminalKey::Right},      {"\033OC", TerminalKey::Right},
    {"\033[D", TerminalKey::Left},       {"\033OD", TerminalKey::Left},
    {"\033[H", TerminalKey::Home},       {"\033OH", TerminalKey::Home},
    {"\033[1~", TerminalKey::Home},      {"\033[7~", TerminalKey::Home},
    {"\033[F", TerminalKey::End},        {"\033OF", TerminalKey::End},
    {"\033[4~", TerminalKey::End},       {"\033[8~", TerminalKey::End},
    {"\033[1;5H", TerminalKey::CtrlHome}, {"\033[7^", TerminalKey::CtrlHome},
    {"\033[1;5F", TerminalKey::CtrlEnd},  {"\033[8^", TerminalKey::CtrlEnd},
    {"\033[3~", TerminalKey::Delete},
    {"\033[5~", TerminalKey::PageUp},
    {"\033[6~", TerminalKey::PageDown},
    {"\033OP", TerminalKey::F1},         {"\033[11~", TerminalKey::F1},
    {"\033OQ", TerminalKey::F2},         {"\033[12~", TerminalKey::F2},
    {"\033OR", TerminalKey::F3},         {"\033[13~", TerminalKey::F3},
    {"\033OS", TerminalKey::F4},         {"\033[14~", TerminalKey::F4},
    {"\033[1;5S", TerminalKey::CtrlF4},  {"\033[14;5~", TerminalKey::CtrlF4},
    {"\033[17~", TerminalKey::F6},
    {"\033[18~", TerminalKey::F7},
    {"\033[19~", TerminalKey::F8},
    {"\033[21~", TerminalKey::F10},
    {"\033[Z", TerminalKey::ShiftTab},
};

// The Linux console has no Ctrl+F4: there Shift+F4, which it sends as its
// F14, opens the list of all events. Everywhere else F14 is another key
// (Shift+F2 in the xterm family) and stays unused.
const SequenceMeaning LinuxConsoleSequences[] = {
    {"\033[26~", TerminalKey::CtrlF4},
};

// Codes for the sequences added here: far above the codes curses hands out
// for the capabilities of a terminal's table.
constexpr int AddedCodeBase = 0x1000;

// The numeric keypad in application mode, whose digits a terminal's table
// may list as keypad keys (xterm's lists 7, 9, 5, 1, 3 and Enter): taken
// out of curses' table, so that every one of them reaches the key decoder
// as the characters it sends, "Esc O" and one more.
void leaveKeypadToDecoder() {
    char sequence[] = "\033OM";
    define_key(sequence, 0);
    for (char last = 'j'; last <= 'y'; ++last) {
        sequence[2] = last;
        define_key(sequence, 0);
    }
}

// The mouse reports begin with what a terminal's table names its mouse key
// (kmous: "Esc [ M" or "Esc [ <"): taken out of curses' table too, so that
// each report reaches the key decoder whole, as the characters it sends,
// and none is cut into a key and stray characters.
void leaveMouseReportsToDecoder() {
    if (const char* mouseKey = tigetstr("kmous"); mouseKey != nullptr && mouseKey != reinterpret_cast<const char*>(-1))
        define_key(mouseKey, 0);
    for (const char* begun : {"\033[M", "\033[<"}) define_key(begun, 0);
}

// Gives each sequence its meaning: the code curses has for it when the
// terminal's table lists it, else a code added here.
void addSequences(std::unordered_map<int, TerminalKey>& codes, const SequenceMeaning* first,
                  const SequenceMeaning* last, bool tableMeaningStands) {
    for (const SequenceMeaning* entry = first; entry != last; ++entry) {
        int code = key_defined(entry->sequence);
        if (code > 0) {
            // Already in the table: the table's meaning stands where it has
            // one, unless this meaning is to win; a code it gives for a key
            // not listed above gets this one.
            if (tableMeaningStands) codes.emplace(code, entry->key);
            else codes[code] = entry->key;
            continue;
        }
        if (code < 0) continue;  // a prefix of a longer sequence in the table
        code = AddedCodeBase + static_cast<int>(entry->key);
        if (define_key(entry->sequence, code) == OK) codes[code] = entry->key;
    }
}

}  // namespace

bool isLinuxConsole(std::string_view terminalName) { return terminalName.starts_with("linux"); }

std::unordered_map<int, TerminalKey> prepareKeyCodes(std::string_view terminalName) {
    std::unordered_map<int, TerminalKey> codes;
    for (const CodeMeaning& entry : StandardCodes) codes.emplace(entry.code, entry.key);
    leaveKeypadToDecoder();
    leaveMouseReportsToDecoder();

    for (const CapabilityMeaning& entry : ExtendedCapabilities) {
        const char* sequence = tigetstr(entry.name);
        if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) continue;
        int code = key_defined(sequence);
        if (code > 0) codes[code] = entry.key;
    }

    addSequences(codes, std::begin(XtermSequences), std::end(XtermSequences), true);
    if (isLinuxConsole(terminalName))
        addSequences(codes, std::begin(LinuxConsoleSequences), std::end(LinuxConsoleSequences), false);
    return codes;
}

}  // namespace se::terminal
