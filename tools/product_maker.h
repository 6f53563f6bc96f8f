#pragma once
// Makes product directories as the product's menu program leaves them: the
// hand-off file, the participant file, the display configuration, the "vorn"
// folder, and optionally a special-events file. Used by the tlx-product tool
// and by the tests.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/event_record.h"

namespace se::product {

struct Participant {
    char type = 'r';  // "r" runner, "w" walker, "c" cycler
    char unit = 'm';  // "m" miles, anything else kilometres
    std::string lastName;
    std::string firstName;
};

struct ProductContents {
    std::vector<Participant> participants;
    // The hand-off line's six items as the menu program writes them.
    std::array<std::string, 6> handOff = {"TLX", "MAIN", "n", "1", "SE", "0"};
    // The display kind; none writes no configuration file.
    std::optional<char> displayKind = '1';
    std::vector<EventRecord> events;
    bool vornFolder = true;
};

// The 774-byte participant record: type, unit, last name (20), first name
// (15), the rest blanks.
std::string participantRecordBytes(const Participant& participant);

// A configuration file with the display kind as its fourth item.
std::string configText(char displayKind);

// An active event of a participant with a name and a date; the rest blank.
EventRecord sampleEvent(std::int16_t participantNo, std::string_view name, int month, int day, int year,
                        float distance = 0, char unit = ' ');

// A few events of participant 1 (and one of participant 2 when there is a
// second participant), with goal and actual times. Their paces and percents
// of goal are the ones a save works out for participant 1: in the
// participant's preferred unit, per distance or per hour by the type.
std::vector<EventRecord> sampleEvents(const Participant& first, bool secondParticipant);

void writeEventsFile(const std::filesystem::path& file, const std::vector<EventRecord>& events);

// Writes every file of the product into folder (created when missing).
void makeProductDirectory(const std::filesystem::path& folder, const ProductContents& contents);

}  // namespace se::product
