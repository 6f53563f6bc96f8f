#pragma once
// The terminal's key codes and what they mean to the program.
#include <unordered_map>

#include "platform/key_decoder.h"

namespace se::terminal {

// Which curses key code is which key. Built once the session is running:
// the codes curses gives from the terminal's own key table, the Ctrl+Home
// and Ctrl+End of its extended table, and the common xterm sequences that
// the table lacks, which are added to curses' key table here.
std::unordered_map<int, TerminalKey> prepareKeyCodes();

}  // namespace se::terminal
