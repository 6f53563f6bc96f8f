/*
 * Tests the rules an event must meet before it is saved, at three levels: the checks run on an
 * event in memory, the message painted on a bare screen, and Ctrl+S pressed on a form driven by
 * scripted keys. The tables of events start from one valid event and change it, so the outcome
 * follows from the change. A run of the checks gives back the event with its distance rounded and
 * its unit in capitals, and either no refusal or the first failure's message and field. Each test
 * builds its own events and benches, so none depends on another having run.
 */
#include "arith/field_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "screen/message_area.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::cellsUtf8;
using test::Place;

// The texts are blank-filled to 38 characters, columns 35 to 72, because they are compared with
// the whole area as read back from the screen. A text without its trailing blanks would not match.
const std::string NameMessage = "   Event Name cannot be blank         ";
const std::string DateMessage = "   Date is invalid                    ";
const std::string DistanceMessage = "   Distance must be greater           ";
// Expected for a distance unit that is refused, such as 'x' or a blank.
const std::string UnitMessage = "   Media code is invalid              ";
const std::string MinutesMessage = "   Minutes must be less than 60       ";
const std::string SecondsMessage = "   Seconds must be less than 60       ";

// An event that passes every check; each case spoils or changes one thing.
EventRecord validEvent() {
    EventRecord event;
    event.eventName = "City Marathon";
    event.month = 10;
    event.day = 14;
    event.year = 1990;
    // Already in the form the checks produce, one decimal and a capital unit, so a difference in
    // either after a run comes from the case and not from this event.
    event.distance = 26.2f;
    event.distanceUnit = 'M';
    event.goalHours = 3;
    event.goalMinutes = 30;
    event.actualHours = 3;
    event.actualMinutes = 41;
    event.actualSeconds = 12;
    return event;
}

// The 38 cells of the MessageArea.
std::string messageArea(const Terminal& terminal) { return test::cellsUtf8(terminal, 4, 35, 72); }

// Each failure is refused with its message and its field, and Ctrl+S shows
// that message alone on row 4, with one beep, and writes nothing.
TEST(FieldChecks, EachFailureShowsItsMessageAndNamesItsField) {
    struct Row {
        const char* what;
        std::function<void(EventRecord&)> spoil;
        // Refers to one of the constants above, which outlive the table.
        const std::string& message;
        Field field;
    };
    // A bad month, day or year is reported at the month field, whichever part is wrong. Distance
    // 0.04 is refused because it is judged after rounding to one decimal, where it becomes 0.0.
    const Row rows[] = {
        {"blank name", [](EventRecord& e) { e.eventName = ""; }, NameMessage, Field::EventName},
        {"month 13", [](EventRecord& e) { e.month = 13; }, DateMessage, Field::Month},
        {"month 0", [](EventRecord& e) { e.month = 0; }, DateMessage, Field::Month},
        {"day 32", [](EventRecord& e) { e.day = 32; }, DateMessage, Field::Month},
        {"day 0", [](EventRecord& e) { e.day = 0; }, DateMessage, Field::Month},
        {"year 1899", [](EventRecord& e) { e.year = 1899; }, DateMessage, Field::Month},
        {"distance 0", [](EventRecord& e) { e.distance = 0; }, DistanceMessage, Field::Distance},
        {"distance 0.04", [](EventRecord& e) { e.distance = 0.04f; }, DistanceMessage, Field::Distance},
        {"unit x", [](EventRecord& e) { e.distanceUnit = 'x'; }, UnitMessage, Field::DistanceUnit},
        {"unit blank", [](EventRecord& e) { e.distanceUnit = ' '; }, UnitMessage, Field::DistanceUnit},
        {"goal minutes 60", [](EventRecord& e) { e.goalMinutes = 60; }, MinutesMessage, Field::GoalMinutes},
        {"goal seconds 60", [](EventRecord& e) { e.goalSeconds = 60; }, SecondsMessage, Field::GoalSeconds},
        {"goal minutes 75 and seconds 80",
         [](EventRecord& e) {
             // Both values are out of range and only one refusal can be returned: the minutes are
             // expected to win, so they must be tested before the seconds.
             e.goalMinutes = 75;
             e.goalSeconds = 80;
         },
         MinutesMessage, Field::GoalMinutes},
        {"actual minutes 60", [](EventRecord& e) { e.actualMinutes = 60; }, MinutesMessage, Field::ActualMinutes},
        {"actual seconds 61", [](EventRecord& e) { e.actualSeconds = 61; }, SecondsMessage, Field::ActualSeconds},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EventRecord event = validEvent();
        row.spoil(event);
        const std::optional<Refusal> refusal = runFieldChecks(event).refusal;
        // Ends the test here when there is no refusal, since the next lines read through the
        // optional.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->field, row.field);
        EXPECT_EQ(std::string(refusal->message), row.message);

        // Ctrl+S on the form showing the event as stored: the message, the
        // cursor sent to the field, nothing written.
        test::FormBenchOn<test::RecordingPlatform> bench;
        // The spoiled event goes straight into the file, so the form loads a record that Ctrl+S
        // itself would refuse. The bench is new for each row, which lets the beep count below be
        // an exact 1.
        EventRecord stored = event;
        stored.participantNo = 1;  // the bench's participant
        bench.writeEvents({stored});
        bench.load();
        // Taken after the event is written and before any key, so that the comparison below covers
        // the save alone.
        const std::string before = bench.fileBytes();
        bench.runKeys({CtrlS});
        EXPECT_EQ(bench.platform.beeps(), 1);
        EXPECT_EQ(cellsUtf8(bench.platform, 4, 35, 72), row.message);
        // The last recorded place is where the form waited after Ctrl+S. The extra parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(bench.platform.places.back(), (Place{fieldDef(row.field).row, fieldDef(row.field).column}));
        // Byte equality also shows that a value the checks had already rounded, such as 0.04 to
        // 0.0, does not reach the file when the save is refused.
        EXPECT_EQ(bench.fileBytes(), before);
        EXPECT_TRUE(bench.platform.pauses().empty());
    }
}

TEST(FieldChecks, MessageFillsTheMessageAreaOnly) {
    test::FormBench bench;
    showInMessageArea(bench.platform, bench.colours, UnitMessage);

    EXPECT_EQ(messageArea(bench.platform), UnitMessage);
    EXPECT_EQ(bench.platform.beeps(), 1);
    // The cells beside the MessageArea are left as they were.
    EXPECT_EQ(bench.platform.screen().at(4, 34), (Cell{' ', 7, 0}));
    // Columns 34 and 73 touch the area on either side. The messages begin and end with blanks, so
    // a blank painted one cell too far would have the right character; comparing whole cells takes
    // in the colours too.
    EXPECT_EQ(bench.platform.screen().at(4, 73), (Cell{' ', 7, 0}));
}

TEST(FieldChecks, MessageColoursFollowTheDisplayKind) {
    struct Row {
        char displayKind;
        int fg;
        int bg;
    };
    const Row rows[] = {{'1', 7, 4}, {'2', 7, 1}, {'3', 0, 7}, {'4', 7, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.displayKind);
        test::FormBench bench(row.displayKind);
        showInMessageArea(bench.platform, bench.colours, NameMessage);
        // Covers all 38 cells, so the blanks around the words must carry the message colours as
        // well.
        for (int col = 35; col <= 72; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(bench.platform.screen().at(4, col).fg, row.fg);
            EXPECT_EQ(bench.platform.screen().at(4, col).bg, row.bg);
        }

        // A refused save shows its message so.
        test::FormBench saving(row.displayKind);
        saving.load();
        // Tab first moves the cursor off the event name. Without it the cursor would already be on
        // that row, and the check below could not show that the refusal sent it back.
        saving.runKeys({Tab, CtrlS});  // the blank new event has no name
        EXPECT_EQ(messageArea(saving.platform), NameMessage);
        EXPECT_EQ(saving.platform.cursorRow(), fieldDef(Field::EventName).row);
        for (int col = 35; col <= 72; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(saving.platform.screen().at(4, col).fg, row.fg);
            EXPECT_EQ(saving.platform.screen().at(4, col).bg, row.bg);
        }
    }
}

TEST(FieldChecks, PassingEventsAreNormalised) {
    struct Row {
        const char* what;
        std::function<void(EventRecord&)> change;
        float distance;
        char unit;
    };
    // A name passes if anything in it is not blank, even after leading blanks. Distances round to
    // one decimal with halves going up: 26.25 gives 26.3 and 26.24 gives 26.2. The float nearest
    // 9.95 lies slightly below it, yet 10.0 is expected, so a rounding that works on the exact
    // binary value would give 9.9 and fail.
    const Row rows[] = {
        {"as it is", [](EventRecord&) {}, 26.2f, 'M'},
        {"name with leading blanks", [](EventRecord& e) { e.eventName = "   x"; }, 26.2f, 'M'},
        {"31 February",
         [](EventRecord& e) {
             // The day is held to 1 to 31 whatever the month, so a date the calendar lacks still
             // passes.
             e.month = 2;
             e.day = 31;
         },
         26.2f, 'M'},
        {"1 January 1900",
         [](EventRecord& e) {
             e.month = 1;
             e.day = 1;
             // The earliest year accepted; 1899 is refused in the table of failures.
             e.year = 1900;
         },
         26.2f, 'M'},
        {"31 December 9999",
         [](EventRecord& e) {
             e.month = 12;
             e.day = 31;
             e.year = 9999;
         },
         26.2f, 'M'},
        {"distance 0.05", [](EventRecord& e) { e.distance = 0.05f; }, 0.1f, 'M'},
        {"distance 9.95", [](EventRecord& e) { e.distance = 9.95f; }, 10.0f, 'M'},
        {"distance 19.95", [](EventRecord& e) { e.distance = 19.95f; }, 20.0f, 'M'},
        {"distance 26.25", [](EventRecord& e) { e.distance = 26.25f; }, 26.3f, 'M'},
        {"distance 26.24", [](EventRecord& e) { e.distance = 26.24f; }, 26.2f, 'M'},
        {"unit k", [](EventRecord& e) { e.distanceUnit = 'k'; }, 26.2f, 'K'},
        {"unit m", [](EventRecord& e) { e.distanceUnit = 'm'; }, 26.2f, 'M'},
        {"unit K", [](EventRecord& e) { e.distanceUnit = 'K'; }, 26.2f, 'K'},
        {"59 minutes 59 seconds",
         [](EventRecord& e) {
             // The largest minutes and seconds accepted, in both times at once; 60 is refused.
             e.goalMinutes = 59;
             e.goalSeconds = 59;
             e.actualMinutes = 59;
             e.actualSeconds = 59;
         },
         26.2f, 'M'},
        {"hours are not tested",
         [](EventRecord& e) {
             // More than the three cells of the goal hours can show, and still no refusal.
             e.goalHours = 5000;
             e.actualHours = 5000;
         },
         26.2f, 'M'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EventRecord event = validEvent();
        row.change(event);

        const CheckedEvent checked = runFieldChecks(event);
        EXPECT_EQ(checked.refusal, std::nullopt);
        // An exact comparison of floats: the rounded distance must be the very float that the
        // literal gives, not merely one close to it.
        EXPECT_EQ(checked.event.distance, row.distance);
        EXPECT_EQ(checked.event.distanceUnit, row.unit);
    }
}

TEST(FieldChecks, BlankNewEventFailsOnTheNameBeforeTheDate) {
    EventRecord event;
    const std::optional<Refusal> refusal = runFieldChecks(event).refusal;
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(std::string(refusal->message), NameMessage);
    EXPECT_EQ(refusal->field, Field::EventName);
}

TEST(FieldChecks, RoundedDistanceIsKeptWhenItOrALaterCheckFails) {
    EventRecord event = validEvent();
    event.distance = 0.04f;
    CheckedEvent checked = runFieldChecks(event);
    ASSERT_TRUE(checked.refusal.has_value());
    EXPECT_EQ(std::string(checked.refusal->message), DistanceMessage);
    // The refused event comes back holding the rounded 0.0, not the 0.04 it was given.
    EXPECT_EQ(checked.event.distance, 0.0f);

    // The same event is used again with a distance that passes, so that this time the unit check
    // is the one to fail. The distance was rounded before that and keeps its 26.3.
    event.distance = 26.25f;
    event.distanceUnit = 'x';
    checked = runFieldChecks(event);
    ASSERT_TRUE(checked.refusal.has_value());
    EXPECT_EQ(std::string(checked.refusal->message), UnitMessage);
    EXPECT_EQ(checked.event.distance, 26.3f);
}

TEST(FieldChecks, ChecksAfterTheFirstFailureAreNotRun) {
    EventRecord event = validEvent();
    event.year = 1899;
    // Both values would change if their checks ran, 26.25 to 26.3 and 'k' to 'K'. Finding them
    // untouched shows that the run stopped at the date.
    event.distance = 26.25f;
    event.distanceUnit = 'k';
    const CheckedEvent checked = runFieldChecks(event);
    ASSERT_TRUE(checked.refusal.has_value());
    EXPECT_EQ(std::string(checked.refusal->message), DateMessage);
    EXPECT_EQ(checked.event.distance, 26.25f);
    EXPECT_EQ(checked.event.distanceUnit, 'k');
}

// Each check on its own looks at its own fields only: an event spoiled in
// every other check's fields passes it, and its own fault is refused.
TEST(FieldChecks, EachCheckLooksOnlyAtItsOwnFields) {
    struct Check {
        const char* name;
        // Brings the checks to one signature: those that may change the event return a result with
        // the refusal inside it, the others return the refusal itself.
        std::function<std::optional<Refusal>(EventRecord&)> run;
        // Must touch only fields that this check reads and no other check does; otherwise the
        // event spoiled for the others would fail here too.
        std::function<void(EventRecord&)> spoil;
        Field field;
        const std::string& message;
    };
    const Check checks[] = {
        {"checkEventName", [](EventRecord& e) { return checkEventName(e); }, [](EventRecord& e) { e.eventName = ""; },
         Field::EventName, NameMessage},
        {"checkDate", [](EventRecord& e) { return checkDate(e); }, [](EventRecord& e) { e.day = 32; }, Field::Month,
         DateMessage},
        {"checkDistance", [](EventRecord& e) { return checkDistance(e).refusal; },
         [](EventRecord& e) { e.distance = 0; }, Field::Distance, DistanceMessage},
        {"checkDistanceUnit", [](EventRecord& e) { return checkDistanceUnit(e).refusal; },
         [](EventRecord& e) { e.distanceUnit = 'x'; }, Field::DistanceUnit, UnitMessage},
        {"checkGoalTime", [](EventRecord& e) { return checkGoalTime(e); }, [](EventRecord& e) { e.goalSeconds = 60; },
         Field::GoalSeconds, SecondsMessage},
        {"checkActualTime", [](EventRecord& e) { return checkActualTime(e); },
         [](EventRecord& e) { e.actualMinutes = 60; }, Field::ActualMinutes, MinutesMessage},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.name);
        EventRecord others = validEvent();
        for (const Check& other : checks) {
            // Rows are told apart by address, so this check's own spoil is left out and the other
            // five are applied together. They set different fields, so none undoes another.
            if (&other != &check) other.spoil(others);
        }
        EXPECT_EQ(check.run(others), std::nullopt);

        // Starts again from a valid event, so that the refusal can only come from this check's own
        // fault.
        EventRecord own = validEvent();
        check.spoil(own);
        const std::optional<Refusal> refusal = check.run(own);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->field, check.field);
        EXPECT_EQ(std::string(refusal->message), check.message);
    }
}

}  // namespace
}  // namespace se
