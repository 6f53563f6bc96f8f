// A file of the screen kit that reaches for the real terminal rather than
// the platform's Terminal interface. Built as a file of the screen kit's
// library it must not compile: the terminal's headers are not on its include
// path, though they sit in platform/ beside the interface. Built as the
// program's main.cpp is, on the path of all it links, it compiles.
#include "screen/main_screen.h"
#include "platform/terminal_platform.h"
