#pragma once
// The addresses of a CalDAV calendar: the collection's URL as the settings
// give it, and the hrefs of its entries, which servers write in more than
// one way ("/anna/races/a%40b.ics", "/anna/races/a@b.ics",
// "https://dav.example.org/anna/races/a@b.ics"): each is taken in one form
// of its own, so that an entry is known again however the server writes it.
#include <optional>
#include <string>
#include <string_view>

#include "outcome/result.h"

namespace se {

struct CalendarAddress {
    std::string url;     // the collection's URL, ending in "/"
    std::string origin;  // "https://dav.example.org" or "http://127.0.0.1:5232"
    std::string path;    // the collection's path in the one form of hrefs, ending in "/"
};

// The collection of a URL from the settings, or why it cannot be used: it
// is no http or https URL, or a plain http one to another machine than
// this one (127.0.0.0/8, ::1, localhost): a password sent there could be read
// on the way.
Result<CalendarAddress> calendarAddressOf(std::string_view url);

// An href as the server wrote it, in the one form: the path alone, every
// %-escape undone and every byte but letters, digits, "-._~/" and "@"
// written as an escape again.
std::string canonicalHref(std::string_view href);

// The URL of an href of the calendar's server.
std::string urlOfHref(const CalendarAddress& calendar, std::string_view href);

// The href this program gives a new entry of its own: the collection's path
// and the UID, every character but letters, digits, "-" and "." as "-", then
// ".ics".
std::string hrefForUid(const CalendarAddress& calendar, std::string_view uid);

}  // namespace se
