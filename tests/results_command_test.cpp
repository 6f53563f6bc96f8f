// F6 on the form: the results box over the event in memory, its prediction
// for the distance as typed, Enter taking the time as the goal (unsaved, and
// worked out on saving), Esc and F1 leaving the form as it was, and what the
// box reads of the events file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::cellsUtf8;
using test::Place;

// A past result of participant 1: date, distance, actual time and the pace
// its save worked out.
EventRecord result(std::string_view name, int month, int day, int year, float distance, char unit, int h, int m,
                   int s, float pace) {
    EventRecord e = product::sampleEvent(1, name, month, day, year, distance, unit);
    e.actualHours = h;
    e.actualMinutes = m;
    e.actualSeconds = s;
    e.actualPace = pace;
    return e;
}

// The event the tests set a goal for: after the clock's 06-15-1990, 13.1
// miles, with a goal time and pace stated.
EventRecord harvestRun() {
    EventRecord e = product::sampleEvent(1, "Harvest Run", 9, 9, 1990, 13.1f, 'M');
    e.goalHours = 1;
    e.goalMinutes = 50;
    e.goalPace = 5.2f;
    return e;
}

// Records 1 to 4, in date order: a marathon, a 5 km race, another
// participant's 10 km race (not this participant's result), the Harvest Run.
std::vector<EventRecord> sampleFile() {
    EventRecord other = result("Their 10K", 5, 1, 1990, 10, 'K', 0, 40, 0, 4.0f);
    other.participantNo = 2;
    return {result("City Marathon", 10, 15, 1989, 42.2f, 'K', 4, 5, 10, 5.81f),
            result("Spring 5K", 4, 1, 1990, 5, 'K', 0, 25, 0, 5.0f), other, harvestRun()};
}

// Runs `meanwhile` once, when the program waits for key number `atKey`
// (from 0): another run writing the file while this one shows the form.
class MeanwhilePlatform : public test::RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    Key waitKey() override {
        if (meanwhile && places.size() == atKey) std::exchange(meanwhile, {})();
        return RecordingPlatform::waitKey();
    }
    std::size_t atKey = 0;
    std::function<void()> meanwhile;
};

// Another run rewrites record n of the file.
using OtherRun = std::function<void(const std::filesystem::path& events)>;
void rewrite(const std::filesystem::path& events, int n, const EventRecord& e) {
    std::fstream out(events, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp((n - 1) * static_cast<std::streamoff>(EventRecordSize));
    const EventRecordBytes bytes = encodeEventRecord(e);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The form of a runner counting in kilometres, run with the keys given
// until they run out or Esc leaves it; otherRun writes the file when the
// form waits for the F6 key (the first one).
struct ResultsRun {
    test::FormBenchOn<MeanwhilePlatform> f{'1', 'r', 'k'};
    std::string fileBefore;  // as the other run left it
    bool left = false;
    std::optional<FatalFailure> ended;

    explicit ResultsRun(const std::vector<Key>& keyList, const OtherRun& otherRun = {}) {
        f.writeEvents(sampleFile());
        f.load();
        fileBefore = f.fileBytes();
        if (otherRun) {
            const auto f6 = std::find(keyList.begin(), keyList.end(), F6);
            f.platform.atKey = static_cast<std::size_t>(f6 - keyList.begin());
            f.platform.meanwhile = [this, otherRun] {
                otherRun(f.eventsPath());
                fileBefore = f.fileBytes();
            };
        }
        for (const Key& key : keyList) f.platform.pushKey(key);
        try {
            f.form.runForm();
            left = true;
        } catch (const KeysExhausted&) {
        } catch (const FatalFailure& end) {
            ended = end;
        }
    }

    std::string cells(int row, int from, int to) const { return cellsUtf8(f.platform, row, from, to); }
    Place last() const { return f.platform.places.back(); }
    bool boxShown() const { return cells(2, 35, 43) == " Results "; }
    std::string prediction() const { return cells(21, 3, 76); }
    std::string from() const { return cells(22, 3, 76); }
    // The goal time and pace fields, as row 15 shows them.
    std::string goalFields() const {
        return cells(15, 6, 8) + "|" + cells(15, 12, 13) + "|" + cells(15, 17, 18) + "|" + cells(15, 27, 31);
    }
    bool warningShown() const { return cells(14, 18, 54) == "Changes made to the displayed Special"; }
};

// To the Harvest Run (row 3 of the index), its distance typed over with 10
// and its unit with K: the form then edits the goal hours.
const std::vector<Key> TenKilometresTyped = keys({{F8, F8}, repeated(Tab, 7), typed("10   K")});

std::string line(std::string_view text) { return fitText(text, 74); }

TEST(ResultsCommand, F6OpensTheBoxForTheDistanceAsTyped) {
    ResultsRun run(keys({TenKilometresTyped, {F6}}));
    ASSERT_TRUE(run.boxShown());
    EXPECT_EQ(run.cells(5, 3, 76), "► 04-01-1990 Spring 5K                  5.0 km   0:25:00 Best    5.0      ");
    EXPECT_EQ(run.cells(6, 3, 76), "  10-15-1989 City Marathon             42.2 km   4:05:10 Best    5.8      ");
    EXPECT_EQ(run.cells(7, 3, 76), std::string(74, ' ')) << "another participant's result is not listed";
    // The pointer starts on the result nearest the typed 10 km, not the
    // stored 13.1 miles.
    EXPECT_EQ(run.prediction(), line("Predicted time for 10 km: 0:52:07"));
    EXPECT_EQ(run.from(), line("from 5.0 km in 0:25:00 on 04-01-1990, Spring 5K"));
    EXPECT_EQ(run.f.fileBytes(), run.fileBefore);
    EXPECT_FALSE(run.f.platform.screen().cursorVisible());
}

TEST(ResultsCommand, TheBoxTakesTheClockTheParticipantAndTheStoredDistance) {
    struct Row {
        const char* what;
        char type;
        char unit;
        const char* today;
        std::vector<Key> keys;
        std::string heading;  // the pace column's heading
        std::string prediction;
        std::string pointed;  // the row under the pointer, its first 26 cells
        int listed;           // results
    };
    // The stored 13.1 miles are nearer the marathon than the 5 km race.
    const Row rows[] = {
        {"a runner counting in miles, the stored 13.1 miles", 'r', 'm', "06-15-1990", {F8, F8, F6}, "Per Mile",
         "Predicted time for 13.1 mi: 1:57:29  (rough estimate)", "► 10-15-1989 City Marathon", 2},
        {"a walker, the clock before the 5 km race", 'w', 'k', "03-31-1990", {F8, F8, F6}, "Per Kmtr",
         "Predicted time for 13.1 mi: 1:57:29  (rough estimate)", "► 10-15-1989 City Marathon", 1},
        {"a cycler", 'c', 'k', "06-15-1990", {F8, F8, F6}, "Per Hour",
         "No prediction: race times are predicted for runners and walkers.", "► 04-01-1990 Spring 5K    ", 2},
        {"the distance blanked", 'r', 'k', "06-15-1990", keys({{F8, F8}, repeated(Tab, 7), typed("     "), {F6}}),
         "Per Kmtr", "No prediction: the event on the form has no distance.", "► 04-01-1990 Spring 5K    ", 2},
        // The form shows a stored past result: the prediction starts from
        // another one, not from the event itself.
        {"the marathon on the form", 'r', 'k', "06-15-1990", {F6}, "Per Kmtr",
         "Predicted time for 42.2 km: 3:59:48  (rough estimate)", "► 04-01-1990 Spring 5K    ", 2},
        {"the 5 km race on the form", 'w', 'm', "06-15-1990", {F8, F6}, "Per Mile",
         "Predicted time for 5 km: 0:25:34  (rough estimate)", "► 10-15-1989 City Marathon", 2},
        {"the marathon on the form, its only result", 'r', 'k', "03-31-1990", {F6}, "Per Kmtr",
         "Predicted time for 42.2 km: 4:05:10  (rough estimate)", "► 10-15-1989 City Marathon", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::FormBenchOn<test::RecordingPlatform> f('1', row.type, row.unit);
        f.platform.setToday(row.today);
        f.writeEvents(sampleFile());
        f.load();
        for (const Key& key : row.keys) f.platform.pushKey(key);
        EXPECT_THROW(f.form.runForm(), KeysExhausted);
        EXPECT_EQ(cellsUtf8(f.platform, 3, 63, 70), row.heading);
        EXPECT_EQ(cellsUtf8(f.platform, 21, 3, 76), line(row.prediction));
        int pointedRow = 5;
        while (pointedRow < 20 && cellsUtf8(f.platform, pointedRow, 3, 3) != "►") ++pointedRow;
        EXPECT_EQ(cellsUtf8(f.platform, pointedRow, 3, 28), row.pointed);
        EXPECT_EQ(cellsUtf8(f.platform, 5 + row.listed, 3, 28), std::string(26, ' ')) << "after the last result";
    }
}

// Every cell, its colours and the cursor.
void expectSameScreen(const Terminal& got, const Terminal& want) {
    for (int row = 1; row <= ScreenRows; ++row) {
        EXPECT_EQ(got.screen().rowText(row), want.screen().rowText(row)) << "row " << row;
        for (int col = 1; col <= ScreenCols; ++col) {
            ASSERT_EQ(got.screen().at(row, col), want.screen().at(row, col)) << "row " << row << " column " << col;
        }
    }
    EXPECT_EQ(got.screen().cursorRow(), want.screen().cursorRow());
    EXPECT_EQ(got.screen().cursorCol(), want.screen().cursorCol());
    EXPECT_EQ(got.screen().cursorVisible(), want.screen().cursorVisible());
}

TEST(ResultsCommand, EscAndF1LeaveTheFormAsItWas) {
    // Typing in the information line, and "1" in the month of the new event:
    // both stay as typed, and the cursor in its cell.
    const std::vector<std::vector<Key>> before = {
        keys({{F8, F8, Tab}, typed("Hilly")}),
        keys({{F3}, typed("Fresh"), repeated(Tab, 4), typed("1")}),
        TenKilometresTyped,
    };
    const std::vector<Key> boxKeys[] = {
        {F6, Esc},
        {F6, Down, Up, Down, Esc},
        {F6, F1, Esc, Esc},
        {F6, Down, F1, Down, Esc, Esc},
    };
    for (const std::vector<Key>& typing : before) {
        // The screen as F1 and Esc on the form leave it; the event and its
        // state as the typing left them.
        ResultsRun edited(typing);
        ResultsRun helped(keys({typing, {F1, Esc}}));
        ASSERT_TRUE(ResultsRun(keys({typing, {Esc}})).warningShown());
        // Every member in memory, shown once the field is left and the form
        // painted again (as after the help); and what a save writes, the
        // goal worked out or not.
        ResultsRun editedMembers(keys({typing, {F1, Esc, Tab, F1, Esc}}));
        ResultsRun editedSaved(keys({typing, {CtrlS}}));
        for (const std::vector<Key>& box : boxKeys) {
            SCOPED_TRACE("after " + std::to_string(typing.size()) + " keys, " + std::to_string(box.size()) +
                         " keys in the box");
            ResultsRun run(keys({typing, box}));
            ASSERT_FALSE(run.boxShown());
            expectSameScreen(run.f.platform, helped.f.platform);
            EXPECT_EQ(run.last(), edited.last());
            EXPECT_EQ(run.f.fileBytes(), run.fileBefore);
            expectSameScreen(ResultsRun(keys({typing, box, {Tab, F1, Esc}})).f.platform, editedMembers.f.platform);
            EXPECT_TRUE(ResultsRun(keys({typing, box, {Esc}})).warningShown());
            EXPECT_EQ(ResultsRun(keys({typing, box, {CtrlS}})).f.fileBytes(), editedSaved.f.fileBytes());
        }
    }
    // F1 shows the screen help over the box.
    ResultsRun help(keys({TenKilometresTyped, {F6, F1}}));
    EXPECT_EQ(help.cells(3, 3, 42), "A Special Event is normally an organised");
    // Closed, the box is back, pointer and prediction as they were.
    ResultsRun back(keys({TenKilometresTyped, {F6, Down, F1, Esc}}));
    EXPECT_TRUE(back.boxShown());
    EXPECT_EQ(back.cells(6, 3, 4), "► ");
    EXPECT_EQ(back.from(), line("from 42.2 km in 4:05:10 on 10-15-1989, City Marathon"));
}

TEST(ResultsCommand, TypingGoesOnAfterEscFromTheTextAsTyped) {
    // "1" in the month, F6, Esc, "2": the month is 12.
    ResultsRun run(keys({{F3}, typed("Fresh"), repeated(Tab, 4), typed("1"), {F6, Esc}, typed("2")}));
    EXPECT_EQ(run.cells(12, 15, 16), "12");
    // The member too: the field left and the form painted again from memory.
    ResultsRun repainted(keys({{F3}, typed("Fresh"), repeated(Tab, 4), typed("1"), {F6, Esc}, typed("2"), {Tab, F1, Esc}}));
    EXPECT_EQ(repainted.cells(12, 15, 16), "12");
}

TEST(ResultsCommand, EnterTakesThePredictedTimeAsTheUnsavedGoal) {
    // The goal time 0:52:07 predicted from the 5 km race; the pace zeroed.
    ResultsRun run(keys({TenKilometresTyped, {F6, Enter}}));
    ASSERT_FALSE(run.boxShown());
    EXPECT_EQ(run.goalFields(), "0  |52|7 |  0.0");
    // The members in memory: the field left and the form painted again.
    EXPECT_EQ(ResultsRun(keys({TenKilometresTyped, {F6, Enter, ShiftTab, F1, Esc}})).goalFields(), "0  |52|7 |  0.0");
    EXPECT_EQ(run.f.fileBytes(), run.fileBefore);
    // Editing goes on in the goal hours, where the cursor was; the field
    // holds the time taken, so typing goes on from it.
    EXPECT_EQ(run.last(), (Place{15, 6}));
    EXPECT_TRUE(run.f.platform.screen().cursorVisible());

    ResultsRun typedOn(keys({TenKilometresTyped, {F6, Enter}, typed("1")}));
    EXPECT_EQ(typedOn.goalFields(), "1  |52|7 |0    ");
    EXPECT_EQ(ResultsRun(keys({TenKilometresTyped, {F6, Enter}, typed("1"), {ShiftTab, F1, Esc}})).goalFields(),
              "1  |52|7 |  0.0");

    // The other result, further down: its time, a rough estimate, is taken
    // the same way.
    ResultsRun marathon(keys({TenKilometresTyped, {F6, Down, Enter}}));
    EXPECT_EQ(marathon.goalFields(), "0  |53|17|  0.0");

    // Unsaved: Esc asks.
    ResultsRun leave(keys({TenKilometresTyped, {F6, Enter, Esc}}));
    EXPECT_TRUE(leave.warningShown());
    EXPECT_FALSE(leave.left);

    // From a stored event without other changes too.
    ResultsRun stored({F8, F8, F6, Enter, Esc});
    EXPECT_TRUE(stored.warningShown());
}

TEST(ResultsCommand, ASaveAfterEnterWritesTheGoalTimeAndItsPace) {
    ResultsRun run(keys({TenKilometresTyped, {F6, Enter, CtrlS}}));
    EXPECT_TRUE(ResultsRun(keys({TenKilometresTyped, {F6, Enter, CtrlS, Esc}})).left) << "the save left changes unsaved";
    EXPECT_EQ(test::FormBench::withoutRecord(run.f.fileBytes(), 4), test::FormBench::withoutRecord(run.fileBefore, 4));

    EventRecord expected = harvestRun();
    expected.distance = 10;
    expected.distanceUnit = 'K';
    expected.goalHours = 0;
    expected.goalMinutes = 52;
    expected.goalSeconds = 7;
    // 52 min 7 s over 10 km: 5.2117 minutes a kilometre.
    const EventRecord saved = run.f.recordInFile(4);
    EXPECT_NEAR(saved.goalPace, 5.21167f, 0.00001f);
    expected.goalPace = saved.goalPace;
    const EventRecordBytes bytes = encodeEventRecord(expected);
    EXPECT_EQ(run.f.recordBytes(4), std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(run.goalFields(), "0  |52|7 |  5.2");

    // A stored event with nothing else changed: the pace is worked out from
    // the time taken, 1:57:29 over 13.1 miles, 21.1 km.
    ResultsRun stored({F8, F8, F6, Enter, CtrlS});
    const EventRecord storedSaved = stored.f.recordInFile(4);
    EXPECT_EQ(storedSaved.goalHours, 1);
    EXPECT_EQ(storedSaved.goalMinutes, 57) << "the time predicted for 13.1 miles from the marathon";
    EXPECT_EQ(storedSaved.goalSeconds, 29);
    EXPECT_NEAR(storedSaved.goalPace, (117 + 29.0 / 60) / 21.1, 0.0001);
}

TEST(ResultsCommand, TheResultsAreTheEventsAsTheFileHoldsThemNow) {
    // Another run, after this one loaded and showed the form: the marathon
    // deleted, the 5 km race's time changed. The box shows the file as it
    // is now.
    ResultsRun run(keys({TenKilometresTyped, {F6}}), [](const std::filesystem::path& events) {
        EventRecord deleted = sampleFile()[0];
        deleted.status = 'd';
        rewrite(events, 1, deleted);
        rewrite(events, 2, result("Spring 5K", 4, 1, 1990, 5, 'K', 0, 24, 0, 4.8f));
    });
    EXPECT_EQ(run.cells(5, 3, 58), "► 04-01-1990 Spring 5K                  5.0 km   0:24:00");
    EXPECT_EQ(run.cells(6, 3, 58), std::string(56, ' '));
}

// The box reads the events without noting what it found as seen: a save of
// an event another run changed since this run loaded it still finds the
// change, so the other run's version stays and this run's goes into a new
// record.
TEST(ResultsCommand, ASaveAfterF6OfAnEventAnotherRunChangedStillFindsTheChange) {
    EventRecord changed = harvestRun();
    changed.comment1 = "Saved by the other run";
    const auto otherRun = [&](const std::filesystem::path& events) { rewrite(events, 4, changed); };
    const std::vector<Key> saves[] = {
        {F8, F8, F6, Esc, CtrlS},
        {F8, F8, F6, Enter, CtrlS},
        keys({TenKilometresTyped, {F6, Enter, CtrlS}}),
    };
    for (const std::vector<Key>& keyList : saves) {
        ResultsRun run(keyList, otherRun);
        ASSERT_FALSE(run.ended.has_value()) << run.ended->report;
        EXPECT_EQ(run.cells(15, 18, 55), "Yours is saved as a new event; what   ");
        EXPECT_EQ(run.f.fileBytes().substr(0, 4 * EventRecordSize), run.fileBefore);
        ASSERT_EQ(run.f.fileBytes().size(), 5 * EventRecordSize);
        EXPECT_EQ(run.f.recordInFile(4), changed);
        EXPECT_EQ(run.f.recordInFile(5).eventName.trimmed(), "Harvest Run");
        EXPECT_EQ(run.f.recordInFile(5).comment1.trimmed(), "");
    }
}

}  // namespace
}  // namespace se
