// A file that reaches another folder by a path relative to its own: the
// include path plays no part in finding it. Built as a file of the exports
// (which are not given the screen kit) it must not compile, and nor as a
// file of the printed reports, which are: a floor's files are compiled in
// the build tree's folder of that floor alone, with no folder beside it.
// Where the screen kit's folder does sit beside it, as in src/, the same
// file compiles as a file of the printed reports.
#include "../screen/modal.h"
