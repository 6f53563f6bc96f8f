#include "layouts/event_report_layout.h"

#include "layouts/report_line.h"

namespace se {

const LayoutScript& eventReportLayout() {
    static const LayoutScript script = layoutScriptOfUtf8({
        {NoTag, "                           S P E C I A L    E V E N T                          "},
        {NoTag, BlankReportLine},
        {NoTag, BlankReportLine},
        {NoTag, BlankReportLine},
        {NoTag, "      *************************************************************************"},
        {NoTag, "      Event Name: XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX           "},
        {NoTag, BlankReportLine},
        {NoTag, "      Event Date: XX-XX-XXXX                                                   "},
        {NoTag, "      *************************************************************************"},
        {NoTag, BlankReportLine},
        {NoTag, "      Additional : XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
        {NoTag, "      Information: XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
        {NoTag, "                 : XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
        {NoTag, "      -------------------------------------------------------------------------"},
        {NoTag, "      Distance:                                                                "},
        {NoTag, BlankReportLine},
        {NoTag, "                                     Time                  Minutes             "},
        {NoTag, "                             Hours Minutes Seconds         per Mile            "},
        {NoTag, "                             ----- ------- -------         --------            "},
        {NoTag, "                   Goal                                                        "},
        {NoTag, "                   Actual                                                      "},
        {NoTag, "                             ----- ------- -------         --------            "},
        {NoTag, "                   Variance                                                    "},
        {NoTag, BlankReportLine},
        {NoTag, BlankReportLine},
        {NoTag, "                   Percent of Goal Achieved:                                   "},
        {NoTag, BlankReportLine},
        {NoTag, "      -------------------------------------------------------------------------"},
        {NoTag, "      Comment:                                                                 "},
        {NoTag, "             :                                                                 "},
        {NoTag, "             :                                                                 "},
        {NoTag, "             :                                                                 "},
        {NoTag, "             ------------------------------------------------------------------"},
    });
    return script;
}

}  // namespace se
