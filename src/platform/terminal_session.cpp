#include "platform/terminal_session.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace se::terminal {

namespace {

volatile sig_atomic_t sessionActive = 0;
bool exitHookArmed = false;
// The capability that gives the cursor back the terminal's own shape, when
// the session gave it the underline shape.
const char* cursorShapeReset = nullptr;

// What a signal handler does to give the terminal back: curses may not be
// called from a handler, so the bytes that leave the curses screen and the
// terminal modes found at the start are prepared here in advance.
char restoreBytes[256];
std::size_t restoreLength = 0;
constexpr int TerminalFds[] = {STDIN_FILENO, STDOUT_FILENO};
struct termios savedModes[2];
bool haveSavedModes[2] = {false, false};

// The signals that end the program and after which the terminal must not be
// left in raw mode on the alternate screen. In raw mode the keyboard makes no
// SIGINT or SIGQUIT, but another process may still send them.
constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

void appendCapability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
    for (const char* p = value; *p != '\0'; ++p) {
        // "$<5>" is a delay for slow terminals, not bytes to send.
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        if (restoreLength < sizeof restoreBytes) restoreBytes[restoreLength++] = *p;
    }
}

void writeRestoreBytes() {
    std::size_t done = 0;
    while (done < restoreLength) {
        ssize_t written = ::write(STDOUT_FILENO, restoreBytes + done, restoreLength - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

extern "C" void restoreAndReraise(int signalNumber) {
    if (sessionActive) {
        sessionActive = 0;
        writeRestoreBytes();
        for (int i = 0; i < 2; ++i)
            if (haveSavedModes[i]) ::tcsetattr(TerminalFds[i], TCSANOW, &savedModes[i]);
    }
    // The default action then ends the process as the signal meant to.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void armSignals() {
    struct sigaction action {};
    action.sa_handler = restoreAndReraise;
    sigfillset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signalNumber : EndingSignals) ::sigaction(signalNumber, &action, nullptr);
}

extern "C" void endSessionAtExit() { endSession(); }

const char* stringCapability(const char* name) {
    const char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

// The text screen's cursor is an underline that blinks (shape 3 of the
// cursor-style capability). A terminal without the capability keeps its own
// shape.
void setUnderlineCursor() {
    const char* setShape = stringCapability("Ss");
    const char* resetShape = stringCapability("Se");
    cursorShapeReset = nullptr;
    if (setShape == nullptr || resetShape == nullptr) return;
    constexpr int BlinkingUnderline = 3;
    putp(tiparm(setShape, BlinkingUnderline));
    std::fflush(stdout);  // putp writes through stdio, which curses does not flush
    cursorShapeReset = resetShape;
}

// Box and line characters need a UTF-8 locale. When the environment names
// none at all (the plain C locale), the terminal's encoding is unknown and
// UTF-8 is the only one that can show them.
void setLocale() {
    std::setlocale(LC_CTYPE, "");  // characters only: numbers stay in the C format
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

void startSession() {
    if (sessionActive) return;
    setLocale();
    for (int i = 0; i < 2; ++i) haveSavedModes[i] = ::tcgetattr(TerminalFds[i], &savedModes[i]) == 0;

    if (newterm(nullptr, stdout, stdin) == nullptr)
        throw std::runtime_error("this terminal cannot be used (its type is unknown)");
    sessionActive = 1;

    raw();     // Ctrl+S and Ctrl+Q reach the program instead of stopping output
    noecho();
    nonl();    // Enter arrives as CR
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);
    if (has_colors()) start_color();
    setUnderlineCursor();

    restoreLength = 0;
    appendCapability("sgr0");
    appendCapability("cnorm");
    appendCapability("rmkx");
    if (cursorShapeReset != nullptr) appendCapability("Se");
    appendCapability("rmcup");
    armSignals();
    if (!exitHookArmed) {
        exitHookArmed = true;
        std::atexit(endSessionAtExit);
    }
}

void endSession() {
    if (!sessionActive) return;
    // A signal arriving part-way must not restore the terminal a second time
    // over a half-finished curses ending: it waits until the end is done.
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&ending, signalNumber);
    ::sigprocmask(SIG_BLOCK, &ending, &previous);
    sessionActive = 0;
    if (cursorShapeReset != nullptr) {
        putp(cursorShapeReset);
        std::fflush(stdout);
    }
    endwin();
    std::fflush(stdout);
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace se::terminal
