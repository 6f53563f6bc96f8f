#pragma once
// The calendar server's password, asked on the terminal without echo when
// the sync runs at one and the server wants one that ~/.netrc did not give.
#include <optional>
#include <string>

namespace se {

// Asks for the user's password on the controlling terminal, while standard
// input is a terminal: the prompt names the user and the calendar's URL, what
// is typed is not shown, and the terminal's modes come back as they were,
// also when a signal ends the program meanwhile. Nothing when there is no
// terminal to ask on, or the input ends before a line does.
std::optional<std::string> askPasswordOnTerminal(const std::string& user, const std::string& url,
                                                const std::string& characterSet);

}  // namespace se
