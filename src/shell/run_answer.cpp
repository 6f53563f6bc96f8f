/*
 * Puts a finished run's answer on the standard streams and settles its exit status.
 */
#include "shell/run_answer.h"

#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>

#include "platform/files_posix/posix_files.h"
#include "text/terminal_text.h"

namespace se {

std::string userCharacterSet() {
    // Without this call the program stays in the C locale and nl_langinfo would name that locale's
    // character set.
    std::setlocale(LC_CTYPE, "");
    return ::nl_langinfo(CODESET);
}

void reportLine(const std::string& line, const std::string& characterSet) {
    if (line.empty()) return;
    const std::string text = terminalText(line + "\n", characterSet);
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

int answerWithoutTheForm(const std::string& out, const std::string& err, int status, const std::string& characterSet) {
    // The flush is part of the test: short output waits in the buffer, and a full disk or closed
    // pipe may show only here.
    const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
    // Kept at once, since the write to standard error may change errno.
    const int writeError = errno;
    std::fwrite(err.data(), 1, err.size(), stderr);
    if (!written) {
        reportLine("Cannot write to standard output: " + posix::reasonOf(writeError), characterSet);
        return 1;
    }
    return status;
}

}  // namespace se
