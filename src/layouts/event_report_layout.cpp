/*
 * Supplies the blank page of the event report and the two pace headings that depend on the
 * participant. The page is a constant script with places held open for the values, while the
 * headings are derived from the form's own captions, so that screen and paper name the unit alike.
 * The headings come back as text only: the caller has to write them into its copy of the page, at
 * PaceHeadingColumn.
 */
#include "layouts/event_report_layout.h"

#include <algorithm>

#include "layouts/event_form.h"
#include "layouts/report_line.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// text in the middle of width cells, the odd blank on the right.
std::string centred(std::string_view text, std::size_t width) {
    // Capping the text's length at width keeps the unsigned subtraction from wrapping round to a
    // huge count of blanks; a text that is too long gets no left margin. "Miles" in 8 cells gives
    // (8 - 5) / 2 = 1, "Minutes" gives 0.
    const std::size_t left = (width - std::min(text.size(), width)) / 2;
    // Fitting to the full width matters as much as the centring: " Miles  " has to cover all of
    // the layout's "Minutes", or letters of it would show beside the new heading.
    return fitText(blanks(left) + std::string(text), width);
}

}  // namespace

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

PaceHeadings paceHeadings(const ParticipantCounting& counting) {
    const UnitCaptions captions = unitCaptions(counting);
    // A copy is needed because the caption is a view of constant text that the form uses too, with
    // its capital letter.
    std::string lower(captions.lower);
    // Searching from position 0 only makes this a test of how the text begins. "Per Kmtr" becomes
    // "per Kmtr"; a caption that began otherwise would pass unchanged.
    if (lower.rfind("Per ", 0) == 0) lower[0] = 'p';
    return {centred(captions.upper, PaceHeadingWidth), centred(lower, PaceHeadingWidth)};
}

}  // namespace se
