/*
 * Builds the printed schedule's page heading once, on the first call, and hands out the same
 * script afterwards. The x's on the sixth line mark where the date belongs.
 */
#include "layouts/schedule_heading_layout.h"

#include "layouts/report_line.h"

namespace se {

const LayoutScript& scheduleHeadingLayout() {
    // ScheduleHeadingLineCount is a separate constant, not derived from this table, so adding or
    // removing a line here means changing it too.
    static const LayoutScript script = layoutScriptOfUtf8({
        {NoTag, "                                     Schedule of                               "},
        {NoTag, BlankReportLine},
        {NoTag, "                            S P E C I A L     E V E N T S                      "},
        {NoTag, BlankReportLine},
        {NoTag, BlankReportLine},
        {NoTag, "                                                                    xx-xx-xxxx "},
        {NoTag, "      ------------------------------------------------------------------------ "},
        {NoTag, "      ------------------------------------------------------------------------ "},
        {NoTag, BlankReportLine},
        {NoTag, BlankReportLine},
        {NoTag, "             Date------    Name----------------------------------------------  "},
        {NoTag, BlankReportLine},
    });
    return script;
}

}  // namespace se
