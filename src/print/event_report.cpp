#include "print/event_report.h"

namespace se {

void printEventReport(ProgramState&) {}

}  // namespace se
