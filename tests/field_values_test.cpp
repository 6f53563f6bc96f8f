// Showing the event's members in their fields (each field's shownText, the
// main screen's paintEventValues, the texts the form's editor starts from)
// and storing a keyed text back into its member (each field's storeText).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "form/field_texts.h"
#include "layouts/field_table.h"
#include "screen/main_screen.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::rowUtf8;
using test::tabsToField;

// A runner in miles, "Smith, John", on the colour display; paint shows the
// Special Event screen with the values of the event given.
struct Form : test::FormBench {
    void paint(const EventRecord& values) { paintMainScreen(platform, colours, participant, &values); }
};

// The code-page-437 characters in the cells of field n.
std::string fieldCells(const Terminal& terminal, const FieldDef& field) {
    return terminal.screen().rowText(field.row).substr(static_cast<std::size_t>(field.column - 1),
                                                       static_cast<std::size_t>(field.width));
}

// Reading the event of the current row from the file: a record of another
// participant lies before it, so the row's record number is what counts.
TEST(PaintForm, ShowsTheRecordOfTheCurrentRow) {
    Form f;
    EventRecord other = product::sampleEvent(2, "Somebody else's race", 1, 1, 1991, 10, 'K');
    EventRecord stored = product::sampleEvent(1, "Boston Marathon", 4, 16, 1990, 26.2f, 'M');
    stored.info2 = "Hopkinton to Boston";
    stored.goalHours = 3;
    stored.goalMinutes = 5;
    stored.goalSeconds = 9;
    stored.goalPace = 7.1f;
    stored.actualHours = 2;
    stored.actualMinutes = 59;
    stored.actualSeconds = 59;
    stored.actualPace = 6.864f;
    stored.percentOfGoal = 103.25f;
    stored.comment4 = "Heartbreak Hill";
    f.writeEvents({other, stored});
    f.load();
    ASSERT_EQ(f.eventRecordNos(), std::vector<int>{2});
    // What was keyed over it is given up: Continue in the warning of F8,
    // which finds no next event, then Esc for the message and Esc leaves the
    // form at once, with nothing unsaved.
    EXPECT_TRUE(f.runKeys(keys({typed("Keyed over"), tabsToField(Field::Distance), typed("9"), {F8, Enter, Esc, Esc}})));
    EXPECT_EQ(rowUtf8(f.platform, 6), "║ Event Name: [Boston Marathon                                   ]             ║");
    EXPECT_EQ(rowUtf8(f.platform, 9), "║ Info.       [Hopkinton to Boston                                         ]   ║");
    EXPECT_EQ(rowUtf8(f.platform, 12), "║       Date: 04-16-1990      Distance: [26.2 ] (M)  (M/K) Miles or Kilometers ║");
    EXPECT_EQ(rowUtf8(f.platform, 15), "║   [3  ] [5 ] [9 ]      [  7.1]       ║    [2  ] [59] [59]      [  6.9]       ║");
    EXPECT_EQ(rowUtf8(f.platform, 18), "║                                      ║    Percent of Goal Achieved: [103.3]  ║");
    EXPECT_EQ(rowUtf8(f.platform, 23), "║             [Heartbreak Hill                                             ]   ║");
}

// A blank event's values: zeros in every number field, a blank unit; a
// percent too wide for its field runs over the closing bracket.
TEST(PaintEventValues, BlankEventAndAnOverwidePercent) {
    Form f;
    EventRecord e;
    f.paint(e);
    EXPECT_EQ(rowUtf8(f.platform, 6), "║ Event Name: [                                                  ]             ║");
    EXPECT_EQ(rowUtf8(f.platform, 12), "║       Date: 00-00-0         Distance: [0    ] ( )  (M/K) Miles or Kilometers ║");
    EXPECT_EQ(rowUtf8(f.platform, 15), "║   [0  ] [0 ] [0 ]      [  0.0]       ║    [0  ] [0 ] [0 ]      [  0.0]       ║");
    EXPECT_EQ(rowUtf8(f.platform, 18), "║                                      ║    Percent of Goal Achieved: [  0.0]  ║");

    e.percentOfGoal = 1234.5f;
    e.month = 3;
    e.day = 5;
    e.year = 1990;
    e.distance = 5.0f;
    f.paint(e);
    EXPECT_EQ(rowUtf8(f.platform, 18), "║                                      ║    Percent of Goal Achieved: [%1234.5 ║");
    EXPECT_EQ(rowUtf8(f.platform, 12), "║       Date: 03-05-1990      Distance: [5    ] ( )  (M/K) Miles or Kilometers ║");
    // The overflow is written in the value colours.
    EXPECT_EQ(int{f.platform.screen().at(18, 78).fg}, 15);
    EXPECT_EQ(int{f.platform.screen().at(18, 79).fg}, 7);
}

// Values of a damaged record wider than the rest of their row stop at column
// 80: the rows below keep their frame.
TEST(PaintEventValues, AValueNeverWrapsOntoTheNextRow) {
    Form f;
    EventRecord e;
    e.percentOfGoal = 123456792.0f;
    e.distance = 3.0e38f;
    e.actualPace = -3.0e38f;
    f.paint(e);
    EXPECT_EQ(rowUtf8(f.platform, 18), "║                                      ║    Percent of Goal Achieved: [%12345680");
    EXPECT_EQ(rowUtf8(f.platform, 19), "╠══════════════════════════════════════════════════════════════════════════════║");
    // The distance runs on under the blank unit, which is painted after it.
    EXPECT_EQ(rowUtf8(f.platform, 12), "║       Date: 00-00-0         Distance: [30000000 000000000000000000000000000000");
    EXPECT_EQ(rowUtf8(f.platform, 13), "╠══════════════════════════════════════════════════════════════════════════════║");
    EXPECT_EQ(rowUtf8(f.platform, 15), "║   [0  ] [0 ] [0 ]      [  0.0]       ║    [0  ] [0 ] [0 ]      [%-300000000000");
    EXPECT_EQ(rowUtf8(f.platform, 16), "║     Hr   Min  Sec      Minutes       ║      Hr   Min  Sec      Minutes       ║");
}

// Each field reaches exactly its member: storing "7" changes only the
// member's bytes in the 520-byte record, and the fields that are only shown
// (17, 18) change nothing.
TEST(StoreText, EachFieldReachesItsMember) {
    // The member's bytes after storing "7": text "7" and blanks, a whole 7,
    // or the single-precision 7.
    const std::vector<std::uint8_t> text = {'7', ' '}, int16 = {7, 0}, int32 = {7, 0, 0, 0},
                                    float32 = {0x00, 0x00, 0xE0, 0x40}, none = {};
    struct Row {
        int fieldNo;
        std::size_t offset, width;
        const std::vector<std::uint8_t>& bytes;  // the first bytes of the member
    };
    const Row rows[] = {
        {1, 3, 50, text},     {2, 53, 60, text},    {3, 113, 60, text},   {4, 173, 60, text},
        {5, 233, 2, int16},   {6, 235, 2, int16},   {7, 237, 2, int16},   {8, 239, 4, float32},
        {9, 243, 1, text},    {10, 244, 4, int32},  {11, 248, 4, int32},  {12, 252, 4, int32},
        {13, 256, 4, float32}, {14, 260, 4, int32}, {15, 264, 4, int32},  {16, 268, 4, int32},
        {17, 0, 0, none},     {18, 0, 0, none},     {19, 280, 60, text},  {20, 340, 60, text},
        {21, 400, 60, text},  {22, 460, 60, text},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("field " + std::to_string(row.fieldNo));
        EventRecord event;
        EventRecordBytes before = encodeEventRecord(event);
        fieldDef(fieldNumbered(row.fieldNo)).storeText(event, "7");
        EventRecordBytes after = encodeEventRecord(event);
        for (std::size_t i = 0; i < EventRecordSize; ++i) {
            bool inMember = i >= row.offset && i < row.offset + row.width;
            if (!inMember) {
                EXPECT_EQ(before[i], after[i]) << "byte " << i;
            }
        }
        for (std::size_t i = 0; i < row.bytes.size() && i < row.width; ++i) {
            EXPECT_EQ(after[row.offset + i], row.bytes[i]) << "byte " << row.offset + i;
        }
    }
}

TEST(StoreText, NumbersReadAndRounded) {
    struct Row {
        const char* text;
        int whole;      // an int16 and an int32 member
        float single;   // a float member
    };
    const Row rows[] = {
        {"1 5", 15, 15.0f},   {" 7.5 ", 8, 7.5f},   {"2.5", 2, 2.5f},     {"3.5", 4, 3.5f},
        {"   ", 0, 0.0f},     {"1.2.3", 1, 1.2f},   {"12x4", 12, 12.0f},  {"-5", 0, 0.0f},
        {"26.2 ", 26, 26.2f}, {" .5", 0, 0.5f},     {"  05", 5, 5.0f},    {"999", 999, 999.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EventRecord event;
        for (Field field : {Field::Year, Field::GoalMinutes, Field::Distance, Field::GoalPace})
            fieldDef(field).storeText(event, row.text);
        EXPECT_EQ(event.year, row.whole);
        EXPECT_EQ(event.goalMinutes, row.whole);
        EXPECT_EQ(event.distance, row.single);
        EXPECT_EQ(event.goalPace, row.single);
    }
}

TEST(StoreText, TextsCutOrFilledToTheMember) {
    EventRecord event;
    const std::string long55 = "A very long event name that runs on past fifty letters";
    fieldDef(Field::EventName).storeText(event, long55 + "!");
    EXPECT_EQ(event.eventName.view(), long55.substr(0, 50));
    fieldDef(Field::Comment1).storeText(event, "short");
    EXPECT_EQ(event.comment1.view(), fitText("short", 60));
    fieldDef(Field::DistanceUnit).storeText(event, "K");
    EXPECT_EQ(event.distanceUnit, 'K');
    fieldDef(Field::DistanceUnit).storeText(event, "");
    EXPECT_EQ(event.distanceUnit, ' ');
}

// What the form's editor starts from when it enters a field is what
// shownFieldTexts says the field shows: it has to be, cell for cell, what the
// painted form shows there, for ordinary events and for damaged records whose
// values run on past their fields.
TEST(FieldTexts, EveryFieldShowsWhatShownFieldTextsSays) {
    const auto ordinary = [] {
        EventRecord e = product::sampleEvent(1, "Peachtree Road Race", 7, 4, 1990, 6.2f, 'M');
        e.info1 = "Atlanta, Georgia";
        e.info3 = std::string(60, 'W');
        e.goalMinutes = 45;
        e.goalPace = 7.25f;
        e.actualMinutes = 47;
        e.actualSeconds = 12;
        e.actualPace = 7.6f;
        e.percentOfGoal = 95.3f;
        e.comment1 = "Hot and humid";
        e.comment4 = "Last line";
        return e;
    };
    struct Row {
        const char* what;
        void (*damage)(EventRecord&);
    };
    const Row rows[] = {
        {"an ordinary event", [](EventRecord&) {}},
        {"a blank event", [](EventRecord& e) { e = EventRecord{}; }},
        {"\"%\" figures in every one-decimal field",
         [](EventRecord& e) {
             e.goalPace = 1234.5f;
             e.actualPace = -99999.0f;
             e.percentOfGoal = 100000.0f;
         }},
        // A number running on into the next field, which shows its own
        // shorter value over the first cells only.
        {"huge whole numbers in the time fields",
         [](EventRecord& e) {
             e.goalHours = std::numeric_limits<std::int32_t>::max();
             e.goalMinutes = 1;
             e.goalSeconds = -1;
             e.actualHours = 12345678;
             e.actualMinutes = 5;
             e.actualSeconds = std::numeric_limits<std::int32_t>::min();
         }},
        {"three-digit minutes and seconds",
         [](EventRecord& e) {
             e.goalMinutes = 100;
             e.goalSeconds = 999;
             e.actualMinutes = -100;
         }},
        {"huge and odd floats",
         [](EventRecord& e) {
             e.distance = 3.0e38f;
             e.goalPace = -3.0e38f;
             e.actualPace = 1.0e-30f;
             e.percentOfGoal = 123456792.0f;
         }},
        {"a distance that is not a number", [](EventRecord& e) { e.distance = std::nanf(""); }},
        {"an endless distance", [](EventRecord& e) { e.distance = -std::numeric_limits<float>::infinity(); }},
        {"year 32767", [](EventRecord& e) { e.year = 32767; }},
        {"day 32767 with year 0",
         [](EventRecord& e) {
             e.day = 32767;
             e.year = 0;
         }},
        {"month and day -32768, year -1",
         [](EventRecord& e) {
             e.month = -32768;
             e.day = -32768;
             e.year = -1;
         }},
        {"a three-digit month and day", [](EventRecord& e) {
             e.month = 123;
             e.day = 100;
         }},
        {"odd characters in the texts and the unit",
         [](EventRecord& e) {
             e.eventName = "\x01\x07 \x81" "ber \xDB\xFF";
             e.distanceUnit = '\0';
             e.comment2 = std::string(60, '\xB1');
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EventRecord event = ordinary();
        row.damage(event);
        Form f;
        paintMainScreen(f.platform, f.colours, f.participant, nullptr);
        const FieldTexts frame = frameFieldTexts();
        for (const FieldDef& field : fieldTable())
            EXPECT_EQ(fieldCells(f.platform, field), frame[indexOf(field.field)])
                << "frame, field " << numberOf(field.field);

        paintEventValues(f.platform, f.colours, event);
        const FieldTexts shown = shownFieldTexts(event);
        for (const FieldDef& field : fieldTable()) {
            const std::string& text = shown[indexOf(field.field)];
            EXPECT_EQ(text.size(), static_cast<std::size_t>(field.width)) << "field " << numberOf(field.field);
            EXPECT_EQ(fieldCells(f.platform, field), text) << "field " << numberOf(field.field);
        }
    }
}

}  // namespace
}  // namespace se
