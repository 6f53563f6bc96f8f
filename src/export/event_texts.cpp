#include "export/event_texts.h"

#include <cmath>

#include "layouts/event_form.h"
#include "text/cp437.h"
#include "text/number_text.h"

namespace se {

namespace {

std::string yearText(std::int16_t year) {
    std::string text = std::to_string(year);
    if (year >= 0 && text.size() < 4) text.insert(0, 4 - text.size(), '0');
    return text;
}

}  // namespace

std::string utf8OfStoredText(std::string_view cp437) {
    // Stored texts are mostly blanks at their end, which go anyway: they are
    // dropped before the rest is converted, run by run of printable bytes.
    const std::size_t last = cp437.find_last_not_of(' ');
    cp437 = cp437.substr(0, last == std::string_view::npos ? 0 : last + 1);
    std::string out;
    out.reserve(cp437.size());
    std::size_t run = 0;  // where the run of printable bytes being passed over starts
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp437[i]);
        if (byte >= 32 && byte != 127) continue;
        out += utf8OfCp437(cp437.substr(run, i - run));
        if (byte == '\r') {
            if (i + 1 < cp437.size() && cp437[i + 1] == '\n') ++i;
            out += '\n';
        } else if (byte == '\n') {
            out += '\n';
        } else {
            out += ' ';
        }
        run = i + 1;
    }
    out += utf8OfCp437(cp437.substr(run));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string onOneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

CalendarDay dayOfEvent(const EventRecord& event) { return {event.year, event.month, event.day}; }

std::string storedDateText(const EventRecord& event) {
    return twoDigitText(event.month) + "-" + twoDigitText(event.day) + "-" + yearText(event.year);
}

std::string isoDateText(const EventRecord& event) {
    return yearText(event.year) + "-" + twoDigitText(event.month) + "-" + twoDigitText(event.day);
}

std::optional<std::string> givenTimeText(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    if (hours <= 0 && minutes <= 0 && seconds <= 0) return std::nullopt;
    return std::to_string(hours) + ":" + twoDigitText(minutes) + ":" + twoDigitText(seconds);
}

std::optional<std::string> givenOneDecimalText(float value) {
    if (!std::isfinite(value) || value <= 0) return std::nullopt;
    return oneDecimalText(value);
}

std::string distanceUnitWord(char distanceUnit) {
    if (distanceUnit == 'M') return "Miles";
    if (distanceUnit == 'K') return "Kilometers";
    return utf8OfStoredText(std::string_view(&distanceUnit, 1));
}

std::optional<std::string> givenDistanceText(const EventRecord& event) {
    if (!std::isfinite(event.distance) || event.distance <= 0) return std::nullopt;
    std::string text = plainNumberText(event.distance);
    const std::string unit = distanceUnitWord(event.distanceUnit);
    if (!unit.empty()) text += " " + unit;
    return text;
}

std::string paceUnitText(char participantType, char preferredUnit) {
    const UnitCaptions captions = unitCaptions(participantType, preferredUnit);
    return std::string(captions.upper) + " " + std::string(captions.lower);
}

std::string skippedEventLine(const StoredEvent& stored) {
    return "skipped \"" + onOneLine(utf8OfStoredText(stored.event.eventName.view())) + "\" (record " +
           std::to_string(stored.recordNo) + "): " + storedDateText(stored.event) + " is not a day";
}

}  // namespace se
