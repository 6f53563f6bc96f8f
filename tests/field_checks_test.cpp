#include "arith/field_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/virtual_platform.h"
#include "shell/program_state.h"
#include "test_support.h"

namespace se {
namespace {

const std::string NameMessage = "   Event Name cannot be blank         ";
const std::string DateMessage = "   Date is invalid                    ";
const std::string DistanceMessage = "   Distance must be greater           ";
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
    event.distance = 26.2f;
    event.distanceUnit = 'M';
    event.goalHours = 3;
    event.goalMinutes = 30;
    event.actualHours = 3;
    event.actualMinutes = 41;
    event.actualSeconds = 12;
    return event;
}

// A program state on a blank virtual screen holding the valid event.
struct Bench {
    explicit Bench(char displayKind = '1') {
        state.colours = buildColourScheme(displayKindOf(displayKind));
        state.currentEvent = validEvent();
    }
    // The 38 cells of the MessageArea.
    std::string messageArea() const { return test::cellsUtf8(platform, 4, 35, 72); }

    test::TempDir dir;
    VirtualPlatform platform{dir.path()};
    ProgramState state{platform};
};

TEST(FieldChecks, EachFailureShowsItsMessageAndNamesItsField) {
    struct Row {
        const char* what;
        std::function<void(EventRecord&)> spoil;
        const std::string& message;
        int field;
    };
    const Row rows[] = {
        {"blank name", [](EventRecord& e) { e.eventName = ""; }, NameMessage, 1},
        {"month 13", [](EventRecord& e) { e.month = 13; }, DateMessage, 5},
        {"month 0", [](EventRecord& e) { e.month = 0; }, DateMessage, 5},
        {"day 32", [](EventRecord& e) { e.day = 32; }, DateMessage, 5},
        {"day 0", [](EventRecord& e) { e.day = 0; }, DateMessage, 5},
        {"year 1899", [](EventRecord& e) { e.year = 1899; }, DateMessage, 5},
        {"distance 0", [](EventRecord& e) { e.distance = 0; }, DistanceMessage, 8},
        {"distance 0.04", [](EventRecord& e) { e.distance = 0.04f; }, DistanceMessage, 8},
        {"unit x", [](EventRecord& e) { e.distanceUnit = 'x'; }, UnitMessage, 9},
        {"unit blank", [](EventRecord& e) { e.distanceUnit = ' '; }, UnitMessage, 9},
        {"goal minutes 60", [](EventRecord& e) { e.goalMinutes = 60; }, MinutesMessage, 11},
        {"goal seconds 60", [](EventRecord& e) { e.goalSeconds = 60; }, SecondsMessage, 12},
        {"goal minutes 75 and seconds 80",
         [](EventRecord& e) {
             e.goalMinutes = 75;
             e.goalSeconds = 80;
         },
         MinutesMessage, 11},
        {"actual minutes 60", [](EventRecord& e) { e.actualMinutes = 60; }, MinutesMessage, 15},
        {"actual seconds 61", [](EventRecord& e) { e.actualSeconds = 61; }, SecondsMessage, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Bench bench;
        row.spoil(bench.state.currentEvent);

        runFieldChecks(bench.state);

        EXPECT_EQ(bench.state.form.validationFailed, Yes);
        EXPECT_EQ(bench.state.form.errorField, row.field);
        EXPECT_EQ(bench.platform.beeps(), 1);
        EXPECT_EQ(test::rowUtf8(bench.platform, 4), std::string(34, ' ') + row.message + std::string(8, ' '));
    }
}

TEST(FieldChecks, MessageFillsTheMessageAreaOnly) {
    Bench bench;
    ProgramState& state = bench.state;
    const VirtualPlatform& platform = bench.platform;
    state.currentEvent.distanceUnit = 'x';
    runFieldChecks(state);

    EXPECT_EQ(bench.messageArea(), UnitMessage);
    // The cells beside the MessageArea are left as they were.
    EXPECT_EQ(platform.screen().at(4, 34), (Cell{' ', 7, 0}));
    EXPECT_EQ(platform.screen().at(4, 73), (Cell{' ', 7, 0}));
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
        Bench bench(row.displayKind);
        bench.state.currentEvent.eventName = "";
        runFieldChecks(bench.state);
        for (int col = 35; col <= 72; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(bench.platform.screen().at(4, col).fg, row.fg);
            EXPECT_EQ(bench.platform.screen().at(4, col).bg, row.bg);
        }
    }
}

TEST(FieldChecks, PassingEventsAreNormalisedAndLeaveNoTrace) {
    Bench bench;
    ProgramState& state = bench.state;
    const VirtualPlatform& platform = bench.platform;
    struct Row {
        const char* what;
        std::function<void(EventRecord&)> change;
        float distance;
        char unit;
    };
    const Row rows[] = {
        {"as it is", [](EventRecord&) {}, 26.2f, 'M'},
        {"name with leading blanks", [](EventRecord& e) { e.eventName = "   x"; }, 26.2f, 'M'},
        {"31 February",
         [](EventRecord& e) {
             e.month = 2;
             e.day = 31;
         },
         26.2f, 'M'},
        {"1 January 1900",
         [](EventRecord& e) {
             e.month = 1;
             e.day = 1;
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
             e.goalMinutes = 59;
             e.goalSeconds = 59;
             e.actualMinutes = 59;
             e.actualSeconds = 59;
         },
         26.2f, 'M'},
        {"hours are not tested",
         [](EventRecord& e) {
             e.goalHours = 5000;
             e.actualHours = 5000;
         },
         26.2f, 'M'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        state.currentEvent = validEvent();
        row.change(state.currentEvent);
        state.form.validationFailed = Yes;  // left over from an earlier save
        state.form.errorField = 7;

        runFieldChecks(state);

        EXPECT_EQ(state.form.validationFailed, No);
        EXPECT_EQ(state.form.errorField, 7);
        EXPECT_EQ(state.currentEvent.distance, row.distance);
        EXPECT_EQ(state.currentEvent.distanceUnit, row.unit);
    }
    EXPECT_EQ(platform.beeps(), 0);
    EXPECT_EQ(test::rowUtf8(platform, 4), std::string(80, ' '));
}

TEST(FieldChecks, BlankNewEventFailsOnTheNameBeforeTheDate) {
    Bench bench;
    ProgramState& state = bench.state;
    const VirtualPlatform& platform = bench.platform;
    state.currentEvent = EventRecord{};
    runFieldChecks(state);
    EXPECT_EQ(bench.messageArea(), NameMessage);
    EXPECT_EQ(state.form.errorField, 1);
    EXPECT_EQ(platform.beeps(), 1);
}

TEST(FieldChecks, RoundedDistanceIsKeptWhenItOrALaterCheckFails) {
    Bench bench;
    ProgramState& state = bench.state;
    const VirtualPlatform& platform = bench.platform;
    state.currentEvent.distance = 0.04f;
    runFieldChecks(state);
    EXPECT_EQ(bench.messageArea(), DistanceMessage);
    EXPECT_EQ(state.currentEvent.distance, 0.0f);

    state.currentEvent.distance = 26.25f;
    state.currentEvent.distanceUnit = 'x';
    runFieldChecks(state);
    EXPECT_EQ(bench.messageArea(), UnitMessage);
    EXPECT_EQ(state.currentEvent.distance, 26.3f);
    EXPECT_EQ(platform.beeps(), 2);
}

TEST(FieldChecks, ChecksAfterTheFirstFailureAreNotRun) {
    Bench bench;
    ProgramState& state = bench.state;
    const VirtualPlatform& platform = bench.platform;
    state.currentEvent.year = 1899;
    state.currentEvent.distance = 26.25f;
    state.currentEvent.distanceUnit = 'k';
    runFieldChecks(state);
    EXPECT_EQ(bench.messageArea(), DateMessage);
    EXPECT_EQ(state.currentEvent.distance, 26.25f);
    EXPECT_EQ(state.currentEvent.distanceUnit, 'k');
    EXPECT_EQ(platform.beeps(), 1);
}

TEST(FieldChecks, EachCheckStartsByClearingTheFailure) {
    const std::pair<const char*, void (*)(ProgramState&)> checks[] = {
        {"checkEventName", checkEventName},       {"checkDate", checkDate},
        {"checkDistance", checkDistance},         {"checkDistanceUnit", checkDistanceUnit},
        {"checkGoalTime", checkGoalTime},         {"checkActualTime", checkActualTime},
    };
    for (const auto& [name, check] : checks) {
        SCOPED_TRACE(name);
        Bench bench;
        bench.state.form.validationFailed = Yes;
        bench.state.form.errorField = 12;
        check(bench.state);
        EXPECT_EQ(bench.state.form.validationFailed, No);
        EXPECT_EQ(bench.state.form.errorField, 12);
    }
}

}  // namespace
}  // namespace se
