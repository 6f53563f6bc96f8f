#pragma once
// The answer of a run without the form on the standard streams, shared by
// special-events and by special-events-helper, which makes the runs with the
// network and calendar libraries (companion_runs.h).
//
// Every line for standard error is terminal text: written in the character
// set of the user's locale, with no control character in it, whatever a
// stored name or a reason holds.
#include <string>

namespace se {

// The character set of the user's locale for characters, as the environment
// sets it (LC_ALL, LC_CTYPE, LANG): "ANSI_X3.4-1968" in the C locale.
std::string userCharacterSet();

// A line for standard error, as terminal text; nothing for an empty line.
void reportLine(const std::string& line, const std::string& characterSet);

// A run that answers without the form writes to a pipe as to a file: a
// reader that has gone is a failed write, reported, not a silent end by
// SIGPIPE.
void ignoreBrokenPipes();

// The answer of a run without the form: out to standard output whole, then
// err (terminal text already) to standard error, then the report of a write
// to standard output that failed, which makes the status 1. The status to
// end with.
int answerWithoutTheForm(const std::string& out, const std::string& err, int status, const std::string& characterSet);

}  // namespace se
