#pragma once
// The terminal's key codes and what they mean to the program.
#include <string_view>
#include <unordered_map>

#include "platform/terminal_input/key_decoder.h"

namespace se::terminal {

// The Linux console, by its terminal name ("linux", "linux-16color", ...):
// it sends no Ctrl+F4, and Shift+F4 stands in for it there.
bool isLinuxConsole(std::string_view terminalName);

// Which curses key code is which key. Built once the session is running:
// the codes curses gives from the terminal's own key table, the Ctrl+Home
// and Ctrl+End of its extended table, and the common xterm sequences that
// the table lacks, which are added to curses' key table here; on the Linux
// console also Shift+F4. The keypad's application sequences and the mouse
// reports are taken out of the table and left to the key decoder.
std::unordered_map<int, TerminalKey> prepareKeyCodes(std::string_view terminalName);

}  // namespace se::terminal
