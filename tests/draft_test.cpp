// The goal rule of the event on the form: which edits make a save work the
// goal out again, and which goal members they zero. It is decided from the
// field alone, whichever key made the edit: typing leaves the field's new
// text, and so do Backspace and Delete, which the form hands over the same
// way. A unit blanked by Backspace or Delete cannot be saved, so only here
// does it show that it counts as an edit of the goal as typing does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/draft.h"
#include "product_maker.h"
#include "text/fixed_text.h"

namespace se {
namespace {

EventRecord stored() {
    EventRecord e = product::sampleEvent(1, "Bay Ten", 6, 12, 1990, 10, 'M');
    e.goalHours = 1;
    e.goalMinutes = 5;
    e.goalSeconds = 30;
    e.goalPace = 7.5f;
    return e;
}

TEST(GoalRule, EachEditOfTheGoalOrItsBasisCountsAndZeroesTheOtherStatement) {
    struct Row {
        const char* what;
        Field field;
        std::string text;  // the field's text after the key
        bool goalEdited;
        std::vector<Field> zeroed;
    };
    const std::vector<Field> time = {Field::GoalHours, Field::GoalMinutes, Field::GoalSeconds};
    const Row rows[] = {
        {"unit typed", Field::DistanceUnit, "K", true, {}},
        {"unit blanked by Backspace or Delete", Field::DistanceUnit, " ", true, {}},
        {"distance typed", Field::Distance, "12   ", true, {}},
        {"distance cut by Delete", Field::Distance, "1    ", true, {}},
        {"goal hours", Field::GoalHours, "2  ", true, {Field::GoalPace}},
        {"goal seconds blanked", Field::GoalSeconds, "  ", true, {Field::GoalPace}},
        {"goal pace", Field::GoalPace, "  8.5", true, time},
        {"actual hours", Field::ActualHours, "1  ", false, {}},
        {"the date", Field::Year, "1991", false, {}},
        {"the name", Field::EventName, fitText("Bay Eleven", 50), false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Draft draft;
        draft.show(stored(), RecordNo{1});
        EXPECT_EQ(draft.edited(row.field, row.text), row.zeroed);
        EXPECT_TRUE(draft.unsavedChanges());
        EXPECT_EQ(draft.goalEdited(), row.goalEdited);
        EXPECT_EQ(draft.textOf(row.field), row.text);
        // A zeroed member's field shows 0 from its first cell.
        for (Field zero : row.zeroed)
            EXPECT_EQ(draft.textOf(zero), fitText("0", static_cast<std::size_t>(fieldDef(zero).width)));
        const EventRecord& e = draft.event();
        if (row.zeroed == std::vector<Field>{Field::GoalPace}) {
            EXPECT_EQ(e.goalPace, 0.0f);
        }
        if (row.zeroed == time) {
            EXPECT_TRUE(e.goalHours == 0 && e.goalMinutes == 0 && e.goalSeconds == 0);
        }
    }
}

// The goal time taken from the results counts as typed into the time.
TEST(GoalRule, AGoalTimeTakenCountsAsTypedAndZeroesThePace) {
    Draft draft;
    draft.show(stored(), RecordNo{1});
    draft.takeGoalTime(GoalTime{0, 52, 7});
    EXPECT_TRUE(draft.unsavedChanges());
    EXPECT_TRUE(draft.goalEdited());
    EXPECT_EQ(draft.event().goalMinutes, 52);
    EXPECT_EQ(draft.event().goalPace, 0.0f);
}

}  // namespace
}  // namespace se
