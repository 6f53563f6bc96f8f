/*
 * Turns a record's stored bytes and numbers into display strings and keeps no state, so the
 * functions can be called in any order. Stored text goes through one conversion from code page
 * 437, which the distance unit and the line for a skipped event reuse. Where a value was not
 * given, the optional results are empty, so a caller can tell that from a real text and leave the
 * item out.
 */
#include "export/event_texts.h"

#include <cmath>

#include "layouts/event_form.h"
#include "text/cp437.h"
#include "text/date_text.h"
#include "text/number_text.h"
#include "store/codes.h"

namespace se {

std::string utf8OfStoredText(std::string_view cp437) {
    // Stored texts are mostly blanks at their end, which go anyway: they are
    // dropped before the rest is converted.
    const std::size_t last = cp437.find_last_not_of(' ');
    // A text of blanks alone, or an empty one, gives npos and so the length 0.
    std::string out = utf8OfCp437(cp437.substr(0, last == std::string_view::npos ? 0 : last + 1));
    // A byte 0 shows as a blank, and at the end goes with the blanks.
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string storedDateText(const EventRecord& event) { return dateText(event.year, event.month, event.day); }

std::string isoDateText(const EventRecord& event) {
    return yearText(event.year) + "-" + twoDigitText(event.month) + "-" + twoDigitText(event.day);
}

std::optional<std::string> givenTimeText(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    // One part above 0 is enough, and the others are still written: 0, 45, 0 gives "0:45:00".
    if (hours <= 0 && minutes <= 0 && seconds <= 0) return std::nullopt;
    return std::to_string(hours) + ":" + twoDigitText(minutes) + ":" + twoDigitText(seconds);
}

std::optional<std::string> givenOneDecimalText(float value) {
    // A NaN compares false with 0, so the second test alone would let it through, and infinity as
    // well.
    if (!std::isfinite(value) || value <= 0) return std::nullopt;
    return oneDecimalText(value);
}

std::string distanceUnitWord(char distanceUnit) {
    if (const std::optional<DistanceUnit> unit = distanceUnitOf(distanceUnit))
        return unit == DistanceUnit::Miles ? "Miles" : "Kilometers";
    // The view spans just the one character of the parameter. A blank unit comes back empty, and
    // givenDistanceText then adds no space after the number.
    return utf8OfStoredText(std::string_view(&distanceUnit, 1));
}

std::optional<std::string> givenDistanceText(const EventRecord& event) {
    if (!std::isfinite(event.distance) || event.distance <= 0) return std::nullopt;
    std::string text = plainNumberText(event.distance);
    const std::string unit = distanceUnitWord(event.distanceUnit);
    if (!unit.empty()) text += " " + unit;
    return text;
}

std::string paceUnitText(const ParticipantCounting& counting) {
    const UnitCaptions captions = unitCaptions(counting);
    return std::string(captions.upper) + " " + std::string(captions.lower);
}

std::string skippedEventLine(const StoredEvent& stored, std::string_view reason) {
    return "skipped \"" + utf8OfStoredText(stored.event.eventName.view()) + "\" (record " +
           std::to_string(stored.recordNo) + "): " + storedDateText(stored.event) + " " + std::string(reason);
}

std::vector<std::string> unloadableEventLines(std::size_t pastTheFirst50, std::int64_t pastTheLastRecord) {
    // The parameter is auto because the two counts differ in type. 1 gives "1 event", 3 gives "3
    // events".
    const auto events = [](auto count) { return std::to_string(count) + (count == 1 ? " event" : " events"); };
    std::vector<std::string> lines;
    if (pastTheFirst50 > 0)
        lines.push_back("left out " + events(pastTheFirst50) + " of the participant past the first " +
                        std::to_string(MaxEvents) + " in the events file, which the form does not load");
    if (pastTheLastRecord > 0)
        lines.push_back("left out " + events(pastTheLastRecord) + " of the participant in records past " +
                        std::to_string(MaxRecordNo) + ", which the form cannot read");
    return lines;
}

}  // namespace se
