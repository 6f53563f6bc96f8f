#include "platform/terminal_curses/terminal_session.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace se::terminal {

namespace {

volatile sig_atomic_t sessionActive = 0;
bool exitHookArmed = false;
// The bytes that give the cursor back the terminal's own default shape
// (cursor style 0), when the session gave it the underline shape. The
// terminal's "Se" would not do: xterm's tables make it a steady block,
// whatever shape the user chose.
char cursorShapeReset[32];
bool cursorShapeSet = false;

// What a signal handler does to give the terminal back: curses may not be
// called from a handler, so the bytes that leave the curses screen and the
// terminal modes found at the start are prepared here in advance.
char restoreBytes[256];
std::size_t restoreLength = 0;
constexpr int TerminalFds[] = {STDIN_FILENO, STDOUT_FILENO};
struct termios savedModes[2];
bool haveSavedModes[2] = {false, false};

// Signals whose default action ends the process are let in at any time:
// the terminal is given back first, then the signal ends the program as it
// meant to. The faults come from the instruction that runs, so they are
// never held back; the others come from outside (kill, timers, limits, an
// abort) and are held back while the terminal is being given back by the
// program itself, so that it is never given back twice over. In raw mode
// the keyboard makes no SIGQUIT, but another process may still send it.
constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr int OutsideSignals[] = {
    SIGQUIT, SIGABRT, SIGALRM,   SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPIPE,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};
sigset_t outsideSet;  // OutsideSignals, the real-time signals and the stop
// Signals that end the run, acted on only while the program waits for a
// key: until then they are held back (blocked), so that a file being
// written and the screen being drawn are finished first.
constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t endingSignalNumber = 0;
sigset_t endingSet;
sigset_t maskWhileWaiting;  // the signal mask found at the start
bool endingSignalsBlocked = false;
// Set when the program was continued after a stop: the terminal's modes and
// screen are then unknown, and the key wait takes the terminal again.
volatile sig_atomic_t continuedAfterStop = 0;
// The bytes that give the cursor the underline shape again.
char underlineShape[32];
// Mouse reporting, where the terminal's type has a mouse (kmous): xterm's
// normal tracking (1000: presses and releases; Shift with a drag still
// selects text, as the terminal keeps that for itself) with the
// coordinates as decimal numbers (SGR, 1006), which no column or row can
// overflow. Switched off again on every way the terminal is given back,
// and on again after a continue.
constexpr char MouseReportingOn[] = "\033[?1000h\033[?1006h";
constexpr char MouseReportingOff[] = "\033[?1006l\033[?1000l";
bool mouseReporting = false;

void appendBytes(const char* value) {
    if (value == nullptr) return;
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

const char* stringCapability(const char* name) {
    const char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<const char*>(-1) ? nullptr : value;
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

// Gives the terminal back from a signal handler: only what a handler may
// call (write, tcsetattr).
void giveBackFromHandler() {
    if (!sessionActive) return;
    writeRestoreBytes();
    for (int i = 0; i < 2; ++i)
        if (haveSavedModes[i]) ::tcsetattr(TerminalFds[i], TCSANOW, &savedModes[i]);
}

extern "C" void restoreAndReraise(int signalNumber) {
    giveBackFromHandler();
    sessionActive = 0;
    // The default action then ends the process as the signal meant to, once
    // this handler returns and the signal is let in again.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

extern "C" void noteEndingSignal(int signalNumber) {
    if (endingSignalNumber == 0) endingSignalNumber = signalNumber;
}

extern "C" void noteContinued(int) { continuedAfterStop = 1; }

// A stop asked for from the keyboard's side (SIGTSTP, sent by another
// process, as raw mode makes none from the keyboard): the terminal is given
// back while the program is stopped, as the shell needs it, and taken again
// at the key wait once the program is continued.
extern "C" void stopAfterGivingBack(int signalNumber) {
    const int savedErrno = errno;
    giveBackFromHandler();
    struct sigaction stop {}, handler {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(signalNumber, &stop, &handler);
    sigset_t only, previous;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    ::sigprocmask(SIG_UNBLOCK, &only, &previous);
    ::raise(signalNumber);  // stopped here until continued
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    ::sigaction(signalNumber, &handler, nullptr);
    continuedAfterStop = 1;
    errno = savedErrno;
}

// Whether the program was started with the signal ignored.
bool isIgnored(int signalNumber) {
    struct sigaction found {};
    return ::sigaction(signalNumber, nullptr, &found) == 0 && found.sa_handler == SIG_IGN;
}

// A signal that a parent had the program ignore stays ignored.
void setUnlessIgnored(int signalNumber, const struct sigaction& action) {
    if (!isIgnored(signalNumber)) ::sigaction(signalNumber, &action, nullptr);
}

void armSignals() {
    struct sigaction action {};
    sigfillset(&action.sa_mask);
    action.sa_flags = 0;
    action.sa_handler = restoreAndReraise;
    for (int signalNumber : FaultSignals) setUnlessIgnored(signalNumber, action);
    sigemptyset(&outsideSet);
    for (int signalNumber : OutsideSignals) {
        sigaddset(&outsideSet, signalNumber);
        setUnlessIgnored(signalNumber, action);
    }
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
        sigaddset(&outsideSet, signalNumber);
        setUnlessIgnored(signalNumber, action);
    }
    // A write past the file-size limit then fails with EFBIG, and the file
    // operation ends the run through its report, instead of the limit's
    // signal killing the program with the save half done.
    ::signal(SIGXFSZ, SIG_IGN);

    action.sa_handler = stopAfterGivingBack;
    sigaddset(&outsideSet, SIGTSTP);
    setUnlessIgnored(SIGTSTP, action);
    // No restart: a continue ends the wait for a key at once.
    action.sa_handler = noteContinued;
    ::sigaction(SIGCONT, &action, nullptr);

    // One the program was started with ignored (nohup, trap '' HUP) stays
    // ignored, and is never held back or waited for.
    sigemptyset(&endingSet);
    for (int signalNumber : EndingSignals)
        if (!isIgnored(signalNumber)) sigaddset(&endingSet, signalNumber);
    ::sigprocmask(SIG_BLOCK, &endingSet, &maskWhileWaiting);
    for (int signalNumber : EndingSignals) sigdelset(&maskWhileWaiting, signalNumber);
    endingSignalsBlocked = true;
    // No restart: the signal ends the wait for a key at once.
    action.sa_handler = noteEndingSignal;
    for (int signalNumber : EndingSignals) setUnlessIgnored(signalNumber, action);
}

extern "C" void endSessionAtExit() { endSession(); }

// The text screen's cursor is an underline that blinks (shape 3 of the
// cursor-style capability). A terminal without the capability keeps its own
// shape.
void setUnderlineCursor() {
    cursorShapeSet = false;
    const char* setShape = stringCapability("Ss");
    if (setShape == nullptr) return;
    constexpr int TerminalDefault = 0;
    constexpr int BlinkingUnderline = 3;
    // Each sequence is kept whole with its terminating zero, or not at all.
    const auto keep = [](char* into, std::size_t room, const char* sequence) {
        if (sequence == nullptr) return false;
        const std::size_t length = std::strlen(sequence);
        if (length >= room) return false;
        std::memcpy(into, sequence, length + 1);
        return true;
    };
    if (!keep(cursorShapeReset, sizeof cursorShapeReset, tiparm(setShape, TerminalDefault))) return;
    if (!keep(underlineShape, sizeof underlineShape, tiparm(setShape, BlinkingUnderline))) return;
    putp(underlineShape);
    std::fflush(stdout);  // putp writes through stdio, which curses does not flush
    cursorShapeSet = true;
}

// Whether the mouse's reports are asked for: where the terminal's type has a
// mouse (kmous), except inside GNU screen, which its environment tells (STY,
// which screen sets for its windows). With reporting on, screen holds a lone
// Esc back until the next key comes and then sends both together, so that
// Esc would act only at the next key; there the keyboard alone serves.
bool mouseWanted() {
    const char* insideScreen = std::getenv("STY");
    if (insideScreen != nullptr && *insideScreen != '\0') return false;
    return stringCapability("kmous") != nullptr;
}

// Asks for the mouse's reports (or that they stop), where the terminal
// has a mouse.
void reportMouse(bool on) {
    if (!mouseReporting) return;
    putp(on ? MouseReportingOn : MouseReportingOff);
    std::fflush(stdout);  // putp writes through stdio, which curses does not flush
}

// The locale's character set decides how the box and line characters are
// drawn: as themselves where it has them (UTF-8), else with the terminal's
// line-drawing set (see terminal_glyphs.h). When the environment names no
// locale at all (the plain C locale), the terminal's encoding is unknown and
// UTF-8 is taken, the only one that has every character.
void setLocale() {
    std::setlocale(LC_CTYPE, "");  // characters only: numbers stay in the C format
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The form needs a terminal whose type is known and that can place the
// cursor; on any other (a "dumb" one, an unknown type, none named) the
// program would draw a garbled screen. Nothing is written to the terminal
// here.
void checkTerminal() {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0')
        throw std::runtime_error("TERM is not set, so the terminal's type is unknown");
    int error = 0;
    bool placesCursor = false;
    if (setupterm(nullptr, STDOUT_FILENO, &error) == OK) {
        placesCursor = stringCapability("cup") != nullptr;
        del_curterm(cur_term);
    } else if (error != 1) {  // 1: a hard-copy terminal, which cannot place the cursor either
        throw std::runtime_error(std::string("the terminal type \"") + type + "\" is unknown");
    }
    if (!placesCursor)
        throw std::runtime_error(std::string("the terminal \"") + type +
                                 "\" cannot show the form (it cannot place the cursor)");
}

}  // namespace

void startSession() {
    if (sessionActive) return;
    // The size is the terminal's own, asked of it now and at every resize
    // (followTerminalSize): LINES and COLUMNS left in the environment (by a
    // shell, or from another terminal) would give a size the terminal does
    // not have.
    use_env(FALSE);
    use_tioctl(TRUE);
    checkTerminal();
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
    set_escdelay(static_cast<int>(SequenceDelay.count()));
    wtimeout(stdscr, 0);  // keys are read without waiting; waitForInput waits
    if (has_colors()) start_color();
    setUnderlineCursor();
    mouseReporting = mouseWanted();
    reportMouse(true);

    restoreLength = 0;
    if (mouseReporting) appendBytes(MouseReportingOff);
    appendBytes(stringCapability("sgr0"));
    appendBytes(stringCapability("cnorm"));
    appendBytes(stringCapability("rmkx"));
    if (cursorShapeSet) appendBytes(cursorShapeReset);
    appendBytes(stringCapability("rmcup"));
    armSignals();
    if (!exitHookArmed) {
        exitHookArmed = true;
        std::atexit(endSessionAtExit);
    }
}

namespace {

// The reports are off once the terminal has taken in the request: what it
// sent before that (a release behind the press that ended the run) is
// waited for, briefly, while the terminal is still raw, and dropped.
void dropInputAfterPress() {
    if (!mouseReporting) return;
    ::tcdrain(STDOUT_FILENO);
    struct pollfd input {};
    input.fd = STDIN_FILENO;
    input.events = POLLIN;
    ::poll(&input, 1, static_cast<int>(SequenceDelay.count()));
    ::tcflush(STDIN_FILENO, TCIFLUSH);
}

}  // namespace

void endSession(InputLeft left) {
    if (!sessionActive) return;
    // A signal from outside arriving part-way must not give the terminal
    // back a second time over a half-finished curses ending.
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &outsideSet, &previous);
    sessionActive = 0;
    reportMouse(false);
    if (left == InputLeft::DroppedAfterPress) dropInputAfterPress();
    if (cursorShapeSet) {
        putp(cursorShapeReset);
        std::fflush(stdout);
    }
    endwin();
    std::fflush(stdout);
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    // The termination signals may come in again; one that came meanwhile is
    // noted, and passOnEndingSignal acts on it.
    if (endingSignalsBlocked) {
        endingSignalsBlocked = false;
        ::sigprocmask(SIG_UNBLOCK, &endingSet, nullptr);
    }
}

void waitForInput(int timeoutMs) {
    if (endingSignalNumber != 0) return;
    struct pollfd input {};
    input.fd = STDIN_FILENO;
    input.events = POLLIN;
    struct timespec limit {};
    struct timespec* until = nullptr;
    if (timeoutMs >= 0) {
        limit.tv_sec = timeoutMs / 1000;
        limit.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L;
        until = &limit;
    }
    // The held-back signals come in during this wait only.
    ::ppoll(&input, 1, until, endingSignalsBlocked ? &maskWhileWaiting : nullptr);
}

int endingSignal() { return endingSignalNumber; }

void followTerminalSize() {
    if (!sessionActive) return;
    // Curses, told to leave LINES and COLUMNS alone, keeps the size it found
    // at the start when the terminal is resized: the terminal is asked here.
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    if (size.ws_row != LINES || size.ws_col != COLS) resize_term(size.ws_row, size.ws_col);
}

bool takeTerminalAfterStop() {
    if (!continuedAfterStop || !sessionActive) return false;
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &outsideSet, &previous);
    continuedAfterStop = 0;
    // Whatever ran meanwhile (the shell, another program) may have changed
    // the terminal's modes, left the alternate screen, changed the keypad
    // mode and the cursor. Curses leaves, and its next refresh enters
    // again as at the start: the program's modes, the alternate screen, the
    // keypad, the cursor's visibility, every cell sent anew.
    endwin();
    if (cursorShapeSet) {
        putp(underlineShape);
        std::fflush(stdout);
    }
    reportMouse(true);
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    return true;
}

int pollWithEndingSignals(struct pollfd* watched, nfds_t count, int timeoutMs) {
    if (endingSignalNumber != 0) {
        errno = EINTR;
        return -1;
    }
    struct timespec limit {};
    limit.tv_sec = timeoutMs / 1000;
    limit.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L;
    return ::ppoll(watched, count, timeoutMs >= 0 ? &limit : nullptr,
                   endingSignalsBlocked ? &maskWhileWaiting : nullptr);
}

void passOnEndingSignal() {
    const int signalNumber = endingSignalNumber;
    if (signalNumber == 0 || sessionActive) return;
    ::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signalNumber);
}

}  // namespace se::terminal
