// A file of the screen kit that reaches for the real terminal rather than
// the Terminal interface it is given. Built as a file of the screen kit's
// library it must not compile: the real terminal's floor is not on its
// include path. Built as the program's main.cpp is, on the path of all it
// links, it compiles.
#include "screen/main_screen.h"
#include "platform/terminal_curses/terminal_platform.h"
