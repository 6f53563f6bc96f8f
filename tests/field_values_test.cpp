// Showing the event's members in their fields, and storing a field's text
// back into its member.
#include <gtest/gtest.h>

#include <vector>

#include "form/field_values.h"
#include "product_maker.h"
#include "screen/main_screen.h"
#include "store/events_file.h"
#include "test_support.h"

namespace se {
namespace {

using test::rowUtf8;

struct Form {
    test::TempDir dir;
    VirtualPlatform platform{dir.path()};
    ProgramState state{platform};

    Form() {
        state.shell.displayKind = '1';
        state.colours = buildColourScheme(displayKindOf('1'));
        state.shell.participantType = 'r';
        state.participant.participantType = 'r';
        state.participant.preferredUnit = 'm';
        state.form.participantName = "Smith, John";
        state.startup.participantNo = 1;
    }
};

// Reading the event of the current row from the file: a record of another
// participant lies before it, so the row's record number is what counts.
TEST(PaintEventValues, ShowsTheRecordOfTheCurrentRow) {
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
    product::writeEventsFile(f.dir.path() / "tlxse.db2", {other, stored});
    openEventsFile(f.state);
    f.state.index.row(1) = IndexRow{'a', 19900416, 2, FixedText<50>("Boston Marathon")};
    f.state.form.currentRow = 1;
    f.state.form.formMode = ModeStored;
    f.state.form.keepBuffer = No;
    f.state.form.unsavedChanges = Yes;
    f.state.form.goalEdited = Yes;
    f.state.currentEvent = other;

    paintMainScreen(f.state);

    EXPECT_EQ(f.state.currentEvent, stored);
    EXPECT_EQ(f.state.form.unsavedChanges, No);
    EXPECT_EQ(f.state.form.goalEdited, No);
    EXPECT_EQ(rowUtf8(f.platform, 6), "║ Event Name: [Boston Marathon                                   ]             ║");
    EXPECT_EQ(rowUtf8(f.platform, 9), "║ Info.       [Hopkinton to Boston                                         ]   ║");
    EXPECT_EQ(rowUtf8(f.platform, 12), "║       Date: 04-16-1990      Distance: [26.2 ] (M)  (M/K) Miles or Kilometers ║");
    EXPECT_EQ(rowUtf8(f.platform, 15), "║   [3  ] [5 ] [9 ]      [  7.1]       ║    [2  ] [59] [59]      [  6.9]       ║");
    EXPECT_EQ(rowUtf8(f.platform, 18), "║                                      ║    Percent of Goal Achieved: [103.3]  ║");
    EXPECT_EQ(rowUtf8(f.platform, 23), "║             [Heartbreak Hill                                             ]   ║");
}

// A new event repainted from memory: zeros in every number field, a blank
// unit; a percent too wide for its field runs over the closing bracket.
TEST(PaintEventValues, BlankEventAndAnOverwidePercent) {
    Form f;
    f.state.form.formMode = ModeNew;
    f.state.form.keepBuffer = Yes;
    f.state.currentEvent = EventRecord{};
    paintMainScreen(f.state);
    EXPECT_EQ(rowUtf8(f.platform, 6), "║ Event Name: [                                                  ]             ║");
    EXPECT_EQ(rowUtf8(f.platform, 12), "║       Date: 00-00-0         Distance: [0    ] ( )  (M/K) Miles or Kilometers ║");
    EXPECT_EQ(rowUtf8(f.platform, 15), "║   [0  ] [0 ] [0 ]      [  0.0]       ║    [0  ] [0 ] [0 ]      [  0.0]       ║");
    EXPECT_EQ(rowUtf8(f.platform, 18), "║                                      ║    Percent of Goal Achieved: [  0.0]  ║");

    f.state.currentEvent.percentOfGoal = 1234.5f;
    f.state.currentEvent.month = 3;
    f.state.currentEvent.day = 5;
    f.state.currentEvent.year = 1990;
    f.state.currentEvent.distance = 5.0f;
    paintMainScreen(f.state);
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
    f.state.form.formMode = ModeNew;
    f.state.form.keepBuffer = Yes;
    f.state.currentEvent = EventRecord{};
    f.state.currentEvent.percentOfGoal = 123456792.0f;
    f.state.currentEvent.distance = 3.0e38f;
    f.state.currentEvent.actualPace = -3.0e38f;
    paintMainScreen(f.state);
    EXPECT_EQ(rowUtf8(f.platform, 18), "║                                      ║    Percent of Goal Achieved: [%12345680");
    EXPECT_EQ(rowUtf8(f.platform, 19), "╠══════════════════════════════════════════════════════════════════════════════║");
    // The distance runs on under the blank unit, which is painted after it.
    EXPECT_EQ(rowUtf8(f.platform, 12), "║       Date: 00-00-0         Distance: [30000000 000000000000000000000000000000");
    EXPECT_EQ(rowUtf8(f.platform, 13), "╠══════════════════════════════════════════════════════════════════════════════║");
    EXPECT_EQ(rowUtf8(f.platform, 15), "║   [0  ] [0 ] [0 ]      [  0.0]       ║    [0  ] [0 ] [0 ]      [%-300000000000");
    EXPECT_EQ(rowUtf8(f.platform, 16), "║     Hr   Min  Sec      Minutes       ║      Hr   Min  Sec      Minutes       ║");
}

// Each field number reaches exactly its member: storing "7" changes only the
// member's bytes in the 520-byte record, and fields 17, 18 and numbers
// outside 1 to 22 change nothing.
TEST(StoreFieldText, EachFieldReachesItsMember) {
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
        {21, 400, 60, text},  {22, 460, 60, text},  {0, 0, 0, none},      {23, 0, 0, none},
        {-1, 0, 0, none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("field " + std::to_string(row.fieldNo));
        Form f;
        f.state.currentEvent = EventRecord{};
        EventRecordBytes before = encodeEventRecord(f.state.currentEvent);
        storeFieldText(f.state, row.fieldNo, "7");
        EventRecordBytes after = encodeEventRecord(f.state.currentEvent);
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

TEST(StoreFieldText, NumbersReadAndRounded) {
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
        Form f;
        storeFieldText(f.state, 7, row.text);
        storeFieldText(f.state, 11, row.text);
        storeFieldText(f.state, 8, row.text);
        storeFieldText(f.state, 13, row.text);
        EXPECT_EQ(f.state.currentEvent.year, row.whole);
        EXPECT_EQ(f.state.currentEvent.goalMinutes, row.whole);
        EXPECT_EQ(f.state.currentEvent.distance, row.single);
        EXPECT_EQ(f.state.currentEvent.goalPace, row.single);
    }
}

TEST(StoreFieldText, TextsCutOrFilledToTheMember) {
    Form f;
    const std::string long55 = "A very long event name that runs on past fifty letters";
    storeFieldText(f.state, 1, long55 + "!");
    EXPECT_EQ(f.state.currentEvent.eventName.view(), long55.substr(0, 50));
    storeFieldText(f.state, 19, "short");
    EXPECT_EQ(f.state.currentEvent.comment1.view(), fitText("short", 60));
    storeFieldText(f.state, 9, "K");
    EXPECT_EQ(f.state.currentEvent.distanceUnit, 'K');
    storeFieldText(f.state, 9, "");
    EXPECT_EQ(f.state.currentEvent.distanceUnit, ' ');
}

TEST(CommitFieldText, StoresTheEditedFieldsText) {
    Form f;
    f.state.currentEvent.goalPace = 9;
    f.state.form.currentField = 13;
    f.state.fieldText = " 7.5 ";
    commitFieldText(f.state);
    EXPECT_EQ(f.state.currentEvent.goalPace, 7.5f);

    f.state.form.currentField = 4;
    f.state.fieldText = fitText("Start at 7:30", 60);
    commitFieldText(f.state);
    EXPECT_EQ(f.state.currentEvent.info3.view(), fitText("Start at 7:30", 60));

    const EventRecord before = f.state.currentEvent;
    for (int field : {0, 17, 18}) {
        f.state.form.currentField = static_cast<std::int16_t>(field);
        f.state.fieldText = "12345";
        commitFieldText(f.state);
        EXPECT_EQ(f.state.currentEvent, before) << "field " << field;
    }
}

}  // namespace
}  // namespace se
