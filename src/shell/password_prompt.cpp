#include "shell/password_prompt.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include "platform/files_posix/unique_fd.h"
#include "text/terminal_text.h"

namespace se {

namespace {

// The signals that end a run from the keyboard or from outside: held back
// while the terminal does not echo, so that the modes are given back before
// one of them ends the program.
sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) sigaddset(&set, signal);
    return set;
}

void writeAll(int fd, const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const ssize_t written = ::write(fd, text.data() + at, text.size() - at);
        if (written <= 0) return;
        at += static_cast<std::size_t>(written);
    }
}

bool signalWaiting(const sigset_t& set) {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0) return false;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP})
        if (sigismember(&set, signal) && sigismember(&pending, signal)) return true;
    return false;
}

}  // namespace

std::optional<std::string> askPasswordOnTerminal(const std::string& user, const std::string& url,
                                                const std::string& characterSet) {
    if (!::isatty(STDIN_FILENO)) return std::nullopt;
    const posix::UniqueFd tty(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!tty) return std::nullopt;
    termios old{};
    if (::tcgetattr(tty.get(), &old) != 0) return std::nullopt;

    const sigset_t held = endingSignals();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &held, &before);
    // The user and the URL come from the settings file: terminal text, so
    // that no character of theirs can send the terminal a control sequence.
    writeAll(tty.get(), terminalText("Password for " + (user.empty() ? std::string("the calendar") : user) + " at " +
                                         url + ": ",
                                     characterSet));
    termios quiet = old;
    quiet.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
    ::tcsetattr(tty.get(), TCSAFLUSH, &quiet);

    std::string password;
    bool whole = false;
    bool interrupted = false;
    while (!whole && !interrupted) {
        pollfd wait{tty.get(), POLLIN, 0};
        const int ready = ::poll(&wait, 1, 100);
        if (signalWaiting(held)) {
            interrupted = true;
            break;
        }
        if (ready <= 0) continue;
        char c = 0;
        const ssize_t got = ::read(tty.get(), &c, 1);
        if (got <= 0) break;
        if (c == '\n' || c == '\r') whole = true;
        else if (password.size() < 4096) password += c;
    }
    ::tcsetattr(tty.get(), TCSAFLUSH, &old);
    writeAll(tty.get(), "\n");
    // A signal that came meanwhile is let through now, with the terminal
    // as it was.
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (!whole) return std::nullopt;
    return password;
}

}  // namespace se
