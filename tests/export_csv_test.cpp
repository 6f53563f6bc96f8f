/*
 * Checks the CSV export at two levels: whole tables made by exportCsv from a list of stored
 * events, and the two text steps behind a cell. The table holds the participant's undeleted events
 * of the range, sorted by date, under a header row. Text is first made neutral as spreadsheetText
 * does and then quoted as csvCell does. The golden table depends on that order: "  =1+1" ends up
 * without quotes because, after the apostrophe, it no longer begins with a blank.
 */
#include "export/csv_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_test_support.h"

namespace se {
namespace {

using test::linesOf;
using test::runnerInMiles;
using test::storedEvent;

TEST(CsvExport, GoldenTable) {
    // The name holds a comma and quotes, and info1 has leading blanks that must survive in quotes.
    // Paces are rounded to one decimal: 8.015267 gives 8.0 and 7.828 gives 7.8.
    StoredEvent marathon = storedEvent(2, "Boston, \"the\" Marathon", 2026, 4, 20);
    marathon.event.distance = 26.2f;
    marathon.event.goalHours = 3;
    marathon.event.goalMinutes = 30;
    marathon.event.goalPace = 8.015267f;
    marathon.event.actualHours = 3;
    marathon.event.actualMinutes = 25;
    marathon.event.actualSeconds = 7;
    marathon.event.actualPace = 7.828f;
    marathon.event.percentOfGoal = 102.4f;
    marathon.event.info1 = "  Hopkinton";
    marathon.event.comment1 = "Line one\r\nline two";
    marathon.event.comment4 = "last";

    // 31 February is no day, yet the table keeps the row and writes the stored numbers, with
    // nothing reported as skipped.
    StoredEvent lauf = storedEvent(5, "M\x81ller-Lauf", 2027, 2, 31);
    lauf.event.distance = 10.5f;
    lauf.event.distanceUnit = 'K';

    // Text a spreadsheet would take for formulas, in every text column; the
    // numbers the program writes itself are as they are.
    StoredEvent formulas = storedEvent(7, "=HYPERLINK(\"http://x.test\",\"Run\")", 2026, 5, 1);
    // A number keeps its bare minus sign, but the unit is a stored character and so counts as
    // text: -5, then '@.
    formulas.event.distance = -5;
    formulas.event.distanceUnit = '@';
    formulas.event.info1 = "+1+2";
    formulas.event.info2 = "-2 laps";
    formulas.event.info3 = "  =1+1";
    formulas.event.comment1 = "@SUM(A1:A9)";
    formulas.event.comment2 = "a = b";

    const std::vector<StoredEvent> file = {
        storedEvent(1, "Deleted", 2026, 6, 1, 1, 'd'), marathon, storedEvent(3, "Someone else's", 2026, 6, 1, 2),
        lauf, storedEvent(6, "Last year", 2025, 4, 5), formulas,
    };
    const ExportText out = exportCsv(file, runnerInMiles(), EventRange::FromToday);
    // A stored CR LF is the form's two glyphs, so every row is one line.
    const std::vector<std::string> expected = {
        "Date,Name,Distance,Unit,Goal time,Goal pace (Minutes Per Mile),Actual time,Actual pace (Minutes Per Mile),"
        "Percent of goal,Information 1,Information 2,Information 3,Comment 1,Comment 2,Comment 3,Comment 4",
        "2026-04-20,\"Boston, \"\"the\"\" Marathon\",26.2,Miles,3:30:00,8.0,3:25:07,7.8,102.4,\"  Hopkinton\",,,"
        "Line one♪◙line two,,,last",
        "2026-05-01,\"'=HYPERLINK(\"\"http://x.test\"\",\"\"Run\"\")\",-5,'@,,,,,,'+1+2,'-2 laps,'  =1+1,"
        "'@SUM(A1:A9),a = b,,",
        "2027-02-31,Müller-Lauf,10.5,Kilometers,,,,,,,,,,,,",
    };
    EXPECT_EQ(linesOf(out.text), expected);
    EXPECT_TRUE(out.skipped.empty());

    const std::vector<std::string> all = linesOf(exportCsv(file, runnerInMiles(), EventRange::All).text);
    // The header and four rows: the 2025 event joins, while the deleted one and participant 2's
    // stay out. The ASSERT ends the test before all[1] could be read from a shorter table.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[1], "2025-04-05,Last year,10,Miles,,,,,,,,,,,,");
}

TEST(CsvExport, TheHeaderNamesTheParticipantsPaceUnit) {
    ExportContext cycler = runnerInMiles();
    cycler.counting = {ParticipantKind::Cycler, DistanceUnit::Kilometres};
    const std::string header = linesOf(exportCsv({}, cycler, EventRange::All).text).at(0);
    EXPECT_NE(header.find(",Goal pace (Kmtrs Per Hour),"), std::string::npos) << header;
    EXPECT_NE(header.find(",Actual pace (Kmtrs Per Hour),"), std::string::npos) << header;
}

// A comma, a quote, a line break or a blank at either end calls for quotes. A lone quote becomes
// four: opening, doubled, closing. A bare LF turns into CR LF, a bare CR stays.
TEST(CsvExport, CellsAreQuotedWhereNeeded) {
    struct Row {
        std::string cell;
        std::string written;
    };
    const Row rows[] = {
        {"plain", "plain"},
        {"", ""},
        {"inner blank", "inner blank"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"one\ntwo", "\"one\r\ntwo\""},
        {"cr\rhere", "\"cr\rhere\""},
        {" leading", "\" leading\""},
        {"trailing ", "\"trailing \""},
        {"semi;colon", "semi;colon"},
        {"Müller", "Müller"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cell);
        EXPECT_EQ(csvCell(row.cell), row.written);
    }
}

// Leading blanks are looked past to find the deciding character, but the apostrophe goes in front
// of them. A sign further in, as in 10-K, changes nothing.
TEST(CsvExport, TextThatASpreadsheetWouldTakeForAFormula) {
    struct Row {
        std::string text;
        std::string neutral;
    };
    const Row rows[] = {
        {"=1+1", "'=1+1"},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "'\rx"},
        {"  =1+1", "'  =1+1"},
        {"=", "'="},
        {"'=1", "'=1"},
        {"a=1", "a=1"},
        {"10-K", "10-K"},
        {"Müller", "Müller"},
        {"", ""},
        {"   ", "   "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(spreadsheetText(row.text), row.neutral);
    }
}

}  // namespace
}  // namespace se
