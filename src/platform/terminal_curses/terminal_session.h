#pragma once
// The curses session on the controlling terminal: started once, and ended on
// every way out of the program - a normal end, a fatal end, a termination
// signal, a terminal that went away - so the user's terminal is always left
// as it was found.
#include <poll.h>

#include <chrono>

namespace se::terminal {

// How long the rest of a key's sequence is awaited from its last byte. Over
// a slow link (ssh on a mobile connection) a sequence can arrive in pieces
// some tens of milliseconds apart; curses waits this long for each byte of
// the sequences of its key tables, and the key decoder as long for those it
// reads itself (mouse reports, the keys the tables do not know, the bytes
// of a character). A lone Esc is the Esc key once this wait has passed.
constexpr std::chrono::milliseconds SequenceDelay{100};

// Checks that the terminal can show the form (its type is known and it can
// place the cursor), sets the locale, enters curses (alternate screen, raw
// keys, no echo, key tables on, the Esc delay SequenceDelay, colours, an underline
// cursor, the size asked of the terminal alone, the mouse's reports where
// the terminal's type has a mouse) and arms the signal handlers. Throws std::runtime_error with a one-line reason, before
// anything is drawn, when the terminal cannot be used.
//
// The signals: every one whose default ends the process gives the terminal
// back first and then ends it by that signal (SIGTERM, SIGHUP and SIGINT
// at the key wait only, see below); SIGXFSZ is ignored, so that a write past
// the file-size limit fails as any other write does; SIGTSTP gives the
// terminal back while the program is stopped; after a continue the key wait
// takes the terminal again (takeTerminalAfterStop). A signal the program
// was started with ignored (nohup, trap '' HUP) stays ignored, these
// included.
void startSession();

// What becomes of the input not read yet when the session ends.
enum class InputLeft {
    Kept,  // for whoever reads the terminal next (the shell's type-ahead)
    // A button was pressed and its release is not read yet (a click that
    // ends the run, with press and release sent together, as tap-to-click
    // and automation send them): the release, a report the program asked
    // for, must never reach the shell. Once the reports are off, what the
    // terminal has sent meanwhile is dropped, after a wait of up to
    // SequenceDelay for it to come.
    DroppedAfterPress,
};

// Leaves curses and gives the terminal back its own modes, cursor shape and
// screen, without the mouse's reports. Safe to call more than once and when
// no session was started.
void endSession(InputLeft left = InputLeft::Kept);

// Termination (SIGTERM), hang-up (SIGHUP) and interrupt (SIGINT) are held
// back while the program works and let in only while it waits for a key, so
// that they never cut a file write or a screen update short. waitForInput
// is that wait: it returns when input arrives, when timeoutMs have passed
// (-1: no limit), or when a signal came.
void waitForInput(int timeoutMs);
// The termination signal that came, or 0.
int endingSignal();
// After the terminal was resized: curses takes the terminal's size.
void followTerminalSize();
// After the program was stopped and continued: sets the terminal's modes
// again (the mouse's reports too) and makes curses enter its screen anew at
// the next refresh, and
// returns true; the caller then draws every cell. Returns false when the
// program was not continued since the last call.
bool takeTerminalAfterStop();
// The same wait on other descriptors, as poll(2) does: for a wait that is
// not for a key (the print spooler at work) but that a termination signal
// must end all the same.
int pollWithEndingSignals(struct pollfd* watched, nfds_t count, int timeoutMs);
// After the terminal is given back: ends the process by the termination
// signal that came, as that signal ends a program; returns when none came.
void passOnEndingSignal();

}  // namespace se::terminal
