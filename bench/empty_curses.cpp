// The least a full-screen curses program does: set the terminal up, paint
// an empty screen, give the terminal back. The start-up benchmark
// (startup_benchmark.py) measures the form's start against it.
#include <curses.h>

int main() {
    initscr();
    refresh();
    endwin();
    return 0;
}
