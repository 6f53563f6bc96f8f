#pragma once
// The fixtures of the tests: a whole product directory for runs of the
// program, and the one builder of the parts a run holds once the start-up is
// done (colour scheme, participant line, event store, form) for the tests
// below the whole program.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "form/event_form.h"
#include "layouts/field_table.h"
#include "product_maker.h"
#include "shell/participant.h"
#include "shell/program.h"
#include "store/event_store.h"
#include "test_support.h"

namespace se::test {

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file below a folder with its bytes: compared before and after a run
// to show that nothing was written.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] = readBytes(entry.path());
    return files;
}

using Place = std::pair<int, int>;  // row, column

// Notes where the cursor is each time the program waits for a key.
class RecordingPlatform : public VirtualPlatform {
public:
    using VirtualPlatform::VirtualPlatform;
    Key waitKey() override {
        places.emplace_back(cursorRow(), cursorCol());
        return VirtualPlatform::waitKey();
    }
    std::vector<Place> places;
};

// A product directory in a temporary folder, with a virtual platform whose
// current directory it is. The default product: participant 1, a runner who
// counts in miles, "Smith, John", colour display, no events.
struct TestProduct {
    TempDir dir;
    product::ProductContents contents;
    std::optional<VirtualPlatform> platform;

    TestProduct() { contents.participants.push_back({'r', 'm', "Smith", "John"}); }

    // Writes the product's files and makes a fresh platform on the folder.
    VirtualPlatform& make() {
        product::makeProductDirectory(dir.path(), contents);
        platform.emplace(dir.path());
        return *platform;
    }
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
};

// Runs the whole program until it ends or its scripted keys run out. Nothing
// when the keys ran out (the screen shows where the run stopped).
// watchStore, when given, is handed the run's event store once it is loaded.
inline std::optional<ProgramOutcome> runScripted(VirtualPlatform& platform,
                                                 const std::function<void(const EventStore&)>& watchStore = {}) {
    try {
        return runProgram(platform, watchStore);
    } catch (const KeysExhausted&) {
        return std::nullopt;
    }
}

// What the start-up makes of a participant's type, unit and name.
inline ParticipantLine participantLineFor(char type = 'r', char unit = 'm', const char* lastName = "Smith",
                                          const char* firstName = "John") {
    ParticipantRecord record;
    record.participantType = type;
    record.preferredUnit = unit;
    record.lastName = lastName;
    record.firstName = firstName;
    return participantLineOf(record);
}

// The parts of a run once the start-up is done, on a virtual platform (or a
// test's own kind of it) over a temporary folder: the colour scheme of a
// display kind, the participant line of participant 1, the event store on
// "tlxse.db2" (not yet loaded) and the form. By default a runner who counts
// in miles, "Smith, John", on the colour display.
template <typename PlatformKind = VirtualPlatform>
struct FormBenchOn {
    explicit FormBenchOn(char displayKind = '1', char type = 'r', char unit = 'm')
        : colours(buildColourScheme(displayKindOf(displayKind))), participant(participantLineFor(type, unit)) {}

    TempDir dir;
    PlatformKind platform{dir.path()};
    ColourScheme colours;
    ParticipantLine participant;
    EventStore store{platform, "tlxse.db2", 1};
    EventForm form{platform, platform, platform, colours, participant, store};

    std::filesystem::path eventsPath() const { return platform.pathOf("tlxse.db2"); }

    void writeEvents(const std::vector<EventRecord>& events) const {
        product::writeEventsFile(eventsPath(), events);
    }
    // Loads the file as the start-up does.
    void load() { store.load(); }
    // Writes the events and loads them: the form, once it runs, opens on
    // the earliest event, or a blank new one.
    void start(const std::vector<EventRecord>& events) {
        writeEvents(events);
        load();
    }
    // The form run from its start with the keys given, typed as the
    // participant types them, until they run out (or Esc leaves the form).
    // True when the form was left. The screen shows where the keys ended.
    bool runKeys(const std::vector<Key>& keyList) {
        for (const Key& key : keyList) platform.pushKey(key);
        try {
            form.runForm();
            return true;
        } catch (const KeysExhausted&) {
            return false;
        }
    }
    // What a field shows on the screen, all its cells.
    std::string shown(Field field) const {
        const FieldDef& def = fieldDef(field);
        return cellsUtf8(platform, def.row, def.column, def.column + def.width - 1);
    }
    // A line of the message box or warning box over the form (row 13 its
    // first).
    std::string boxLine(int row = 13) const { return cellsUtf8(platform, row, 18, 55); }
    // Whether the keys leave the shown event with unsaved changes: Esc
    // after them asks first instead of leaving the form.
    bool unsavedAfter(const std::vector<Key>& keyList) {
        std::vector<Key> all = keyList;
        all.push_back(keys::Esc);
        const bool left = runKeys(all);
        const bool asked = cellsUtf8(platform, 14, 18, 54) == "Changes made to the displayed Special";
        EXPECT_NE(left, asked) << "Esc neither left the form nor asked";
        return asked;
    }

    std::string fileBytes() const { return readBytes(eventsPath()); }
    // Record n of the file, as its 520 bytes.
    std::string recordBytes(int n) const {
        return fileBytes().substr(static_cast<std::size_t>(n - 1) * EventRecordSize, EventRecordSize);
    }
    EventRecord recordInFile(int n) const {
        const std::string bytes = recordBytes(n);
        return decodeEventRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()));
    }
    // The file's bytes without those of one record: what a command that
    // writes that record must leave as it was.
    static std::string withoutRecord(std::string bytes, int n) {
        return bytes.erase(static_cast<std::size_t>(n - 1) * EventRecordSize, EventRecordSize);
    }
    // The record numbers of the rows that hold events, in row order.
    std::vector<int> eventRecordNos() const {
        std::vector<int> numbers;
        for (const IndexRow& row : store.index().rows) {
            if (row.isEvent()) numbers.push_back(row.recordNo);
        }
        return numbers;
    }
    // The record number the next new event gets, named by the first empty
    // row; nothing when 50 events fill the index.
    std::optional<int> newEventRecordNo() const {
        for (const IndexRow& row : store.index().rows) {
            if (!row.isEvent()) return row.recordNo;
        }
        return std::nullopt;
    }
    // The names of the rows that hold events, in row order.
    std::vector<std::string> namesInRowOrder() const {
        std::vector<std::string> names;
        for (const IndexRow& row : store.index().rows) {
            if (row.isEvent()) names.emplace_back(row.eventName.trimmed());
        }
        return names;
    }
};

using FormBench = FormBenchOn<>;

// An event of participant 1 that passes every check of a save.
inline EventRecord validEvent(std::string_view name, int month, int day, int year) {
    EventRecord e = product::sampleEvent(1, name, month, day, year, 10.0f, 'M');
    e.actualHours = 1;
    return e;
}

// The Tab presses that take the cursor from field from (the name field
// unless told) on to field to; Tab passes over the fields that cannot be
// edited.
inline std::vector<Key> tabsToField(Field to, Field from = Field::EventName) {
    int tabs = 0;
    for (const FieldDef& field : fieldTable()) {
        if (field.field > from && field.field <= to && field.editable) ++tabs;
    }
    return keys::repeated(keys::Tab, tabs);
}

// The keys that wipe a field from the cursor's cell to its end.
inline std::vector<Key> wipedField(Field field) {
    return keys::repeated(keys::Delete, fieldDef(field).width);
}

// F3 and the keys that type, from the name field, a new event as validEvent
// makes it: the name, the date (mmddyyyy: a filled field goes on to the
// next), 10 miles and an actual time of one hour. The cursor is left in the
// actual hours.
inline std::vector<Key> typedNewEvent(std::string_view name, std::string_view mmddyyyy) {
    using namespace keys;
    return keys::keys({{F3},
                       typed(name),
                       tabsToField(Field::Month),
                       typed(mmddyyyy),  // month, day and year: on into the distance
                       typed("10"),
                       {Tab},
                       typed("M"),  // the unit's one cell: on into the goal hours
                       tabsToField(Field::ActualHours, Field::GoalHours),
                       typed("1")});
}

}  // namespace se::test
