#pragma once
// The curses session on the controlling terminal: started once, and ended on
// every way out of the program - a normal end, a fatal end, a termination
// signal - so the user's terminal is always left as it was found.
namespace se::terminal {

// Sets the locale, enters curses (alternate screen, raw keys, no echo, key
// tables on, short Esc delay, colours, an underline cursor) and arms the
// signal handlers.
// Throws std::runtime_error when the terminal cannot be used.
void startSession();

// Leaves curses and gives the terminal back its own modes and screen. Safe to
// call more than once and when no session was started.
void endSession();

}  // namespace se::terminal
