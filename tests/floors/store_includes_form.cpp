// A file of the store that reaches up to the form. Built as a file of the
// store's library it must not compile: the form is not on the store's
// include path. Built as a file of the form's library it compiles, which
// shows that the header is there and the file is sound.
#include "store/event_record.h"
#include "form/event_form.h"
