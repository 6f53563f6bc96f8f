/*
 * Supplies the fixed picture of the print options dialog, converted on first use and shared by
 * reference afterwards; the values keyed and the error lines are not part of it.
 */
#include "layouts/print_options_box.h"

namespace se {

// The marks have to line up with the field constants. The fourth line is row 8 and the sixth is
// row 10, and on both the marks begin at column 34, one before OptionFieldColumn. The four marks
// cover columns 34 to 37 around the 2-cell margin, the five cover 34 to 38 around the 3-cell
// length. The seventh line, row 11, stays blank for the error texts.
const LayoutScript& printOptionsBox() {
    static const LayoutScript script = layoutScriptOfUtf8({
        {'a', "╔═════════════════════════════════════════╗"},
        {'a', "║                                         ║"},
        {'a', "║                                         ║"},
        {'a', "║     TOP PAGE MARGIN <<<<  LINES         ║"},
        {'a', "║                                         ║"},
        {'a', "║     PAGE LENGTH     <<<<< LINES         ║"},
        {'a', "║                                         ║"},
        {'a', "║                                         ║"},
        {'a', "╚═════════════════════════════════════════╝"},
    });
    return script;
}

}  // namespace se
