#include "help/help_viewer.h"

namespace se {

void showHelp(ProgramState& state, HelpText) {
    while (!(state.platform.waitKey() == charKey(KeyEsc))) {
    }
}

}  // namespace se
