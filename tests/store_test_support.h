#pragma once
// A program state on the virtual platform with a special-events file in a
// temporary folder, for the tests of the event store.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "product_maker.h"
#include "shell/program_state.h"
#include "store/event_index.h"
#include "test_support.h"

namespace se::test {

// The platform is a VirtualPlatform or a test's own kind of it.
template <typename PlatformKind>
struct StoreFixtureOn {
    TempDir dir;
    PlatformKind platform{dir.path()};
    ProgramState state{platform};

    // Participant 1, a runner who counts in miles, on the colour display.
    StoreFixtureOn() {
        state.startup.participantNo = 1;
        state.participant.participantType = 'r';
        state.participant.preferredUnit = 'm';
        state.shell.participantType = 'r';
        state.shell.displayKind = '1';
        state.colours = buildColourScheme(displayKindOf('1'));
        state.form.participantName = "Smith, John";
    }

    std::filesystem::path eventsPath() const { return platform.pathOf(state.files.events); }

    void writeEvents(const std::vector<EventRecord>& events) const {
        product::writeEventsFile(eventsPath(), events);
    }

    // Empties the index and loads it from the file, as the start-up does.
    void load() {
        resetEventIndex(state);
        loadEventIndex(state);
    }

    std::string fileBytes() const {
        std::ifstream in(eventsPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Record n of the file, as its 520 bytes.
    std::string recordBytes(int n) const {
        return fileBytes().substr(static_cast<std::size_t>(n - 1) * EventRecordSize, EventRecordSize);
    }

    EventRecord recordInFile(int n) const {
        std::string bytes = recordBytes(n);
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
        for (const IndexRow& row : state.index.rows) {
            if (row.isEvent()) numbers.push_back(row.recordNo);
        }
        return numbers;
    }
};

using StoreFixture = StoreFixtureOn<VirtualPlatform>;

// An event of participant 1 that passes every check of a save.
inline EventRecord validEvent(std::string_view name, int month, int day, int year) {
    EventRecord e = product::sampleEvent(1, name, month, day, year, 10.0f, 'M');
    e.actualHours = 1;
    return e;
}

}  // namespace se::test
