#include "print/schedule_report.h"

namespace se {

void printScheduleReport(ProgramState&) {}

}  // namespace se
