// A file of the store that includes what the store's own files include: the
// store, the platform's files and the fixed-width texts. Built as a file of
// the store's library it compiles.
#include "store/event_record.h"
#include "platform/files/files.h"
#include "text/fixed_text.h"
