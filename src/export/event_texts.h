#pragma once
// The texts the exports write for an event's members: stored text as UTF-8,
// dates, times, distances and paces with their units, and the line naming an
// event that is left out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/stored_event.h"
#include "store/codes.h"

namespace se {

// A stored code-page-437 text as UTF-8 without its trailing blanks, each
// character as the form shows it: the symbol bytes 1-31 and 127, which other
// programs of the product store, as their glyphs (1 as ☺, 3 as ♥, 13 as ♪,
// 127 as ⌂), and a byte 0 as a blank. So a stored text is always one line.
std::string utf8OfStoredText(std::string_view cp437);


// The stored date numbers as "mm-dd-yyyy" and as "yyyy-mm-dd", whether or
// not they name a real day; a year below 1000 gets leading zeros.
std::string storedDateText(const EventRecord& event);
std::string isoDateText(const EventRecord& event);

// A time as "h:mm:ss"; nothing when no part is greater than 0 (no time
// given).
std::optional<std::string> givenTimeText(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);

// A pace or a percent with one decimal, as the form shows it; nothing when it
// is not greater than 0 (not given).
std::optional<std::string> givenOneDecimalText(float value);

// The distance unit as a word: "Miles" for "M", "Kilometers" for "K",
// nothing for a blank, any other stored character as it is.
std::string distanceUnitWord(char distanceUnit);

// The distance and its unit word ("26.2 Miles"); nothing when the distance is
// not greater than 0.
std::optional<std::string> givenDistanceText(const EventRecord& event);

// The unit of both paces in the words under the form's pace fields:
// "Minutes Per Mile", "Minutes Per Kmtr", "Miles Per Hour", "Kmtrs Per Hour".
std::string paceUnitText(const ParticipantCounting& counting);

// 'skipped "Name" (record 12): 02-31-2026 is not a day', with the reason
// after the date as stored.
std::string skippedEventLine(const StoredEvent& stored, std::string_view reason = "is not a day");

// The lines naming the participant's active events that no export holds, as
// the form cannot load them: those past the first 50 in the events file, and
// those in records past 32767, the last a record number names. A line for
// each count that is not 0.
std::vector<std::string> unloadableEventLines(std::size_t pastTheFirst50, std::int64_t pastTheLastRecord);

}  // namespace se
