// A file of the store that reaches for the terminal. The store is given the
// files and nothing else of the platform: built as a file of the store's
// library it must not compile. Built as a file of the screen kit, which is
// given the terminal and the store, it compiles.
#include "store/event_record.h"
#include "platform/terminal/terminal.h"
