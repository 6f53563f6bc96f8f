// Reads an iCalendar file with libical, a parser apart from the program, and
// prints what it made of it, for calendar_import_test.py: one line per
// finding, each value in hex so that no byte of it is lost or read twice.
//   COMPONENTS <count of the calendar's components>
//   ERROR <hex>              every X-LIC-ERROR libical added where it found a fault
//   VEVENT                   then, for that entry:
//   UID|SUMMARY|DESCRIPTION <hex of the text as unescaped>
//   DTSTART|DTEND <yyyymmdd> <date|date-time>
// Status 1 when the file cannot be read or parsed at all.
#include <libical/ical.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string hexOf(const char* text) {
    std::string hex;
    if (text == nullptr) return hex;
    constexpr const char* Digits = "0123456789abcdef";
    for (const char* c = text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0xF];
    }
    return hex;
}

void printErrors(icalcomponent* component) {
    for (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); error != nullptr;
         error = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY))
        std::printf("ERROR %s\n", hexOf(icalproperty_get_xlicerror(error)).c_str());
    for (icalcomponent* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner != nullptr;
         inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        printErrors(inner);
}

void printText(icalcomponent* event, icalproperty_kind kind, const char* name) {
    for (icalproperty* property = icalcomponent_get_first_property(event, kind); property != nullptr;
         property = icalcomponent_get_next_property(event, kind))
        std::printf("%s %s\n", name, hexOf(icalvalue_get_text(icalproperty_get_value(property))).c_str());
}

void printDay(icalcomponent* event, icalproperty_kind kind, const char* name) {
    icalproperty* property = icalcomponent_get_first_property(event, kind);
    if (property == nullptr) return;
    const icaltimetype time = icalvalue_get_datetimedate(icalproperty_get_value(property));
    std::printf("%s %04d%02d%02d %s\n", name, time.year, time.month, time.day,
                icaltime_is_date(time) ? "date" : "date-time");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CALENDAR.ics\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    icalcomponent* calendar = icalparser_parse_string(bytes.str().c_str());
    if (calendar == nullptr || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
        std::fprintf(stderr, "libical read no calendar from %s\n", argv[1]);
        if (calendar != nullptr) icalcomponent_free(calendar);
        return 1;
    }
    std::printf("COMPONENTS %d\n", icalcomponent_count_components(calendar, ICAL_ANY_COMPONENT));
    printErrors(calendar);
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        std::printf("VEVENT\n");
        printText(event, ICAL_UID_PROPERTY, "UID");
        printText(event, ICAL_SUMMARY_PROPERTY, "SUMMARY");
        printText(event, ICAL_DESCRIPTION_PROPERTY, "DESCRIPTION");
        printDay(event, ICAL_DTSTART_PROPERTY, "DTSTART");
        printDay(event, ICAL_DTEND_PROPERTY, "DTEND");
    }
    icalcomponent_free(calendar);
    icalmemory_free_ring();
    return 0;
}
