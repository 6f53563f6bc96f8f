#pragma once
// WebDAV's XML as the calendar sync speaks it, read and written with
// libxml2: the bodies of the requests (the listing of the collection's
// ETags, the fetch of some entries) and the multistatus answers to them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outcome/result.h"

namespace se {

// One <response> of a multistatus answer.
struct DavEntry {
    std::string href;  // as the server wrote it
    // The status of what was asked of it: 200 when the properties came, or
    // the status given for the entry itself (404 for one that is gone).
    int status = 0;
    std::string statusLine;  // that status as the server wrote it, without the protocol: "404 Not Found"
    std::string etag;        // DAV:getetag, quotes and all
    std::optional<std::string> calendarData;
    bool collection = false;  // DAV:resourcetype holds DAV:collection
    bool calendar = false;    // and CalDAV's calendar
};

// The responses of a multistatus answer, in order, or why the body is no
// well-formed XML or not a DAV:multistatus. Entities are never expanded and
// nothing is loaded from the network, so an answer cannot make the reader
// fetch or grow anything.
//
// Servers store an entry's name with control characters in it (ESC, say)
// and put them raw into their answers, which XML does not allow: those
// characters are read as they stand, so that the entry's text holds them
// as a GET of it would, and the sync takes the entry as any other.
Result<std::vector<DavEntry>> readMultistatus(std::string_view body);

// The body of a PROPFIND (depth 1) that lists the collection's entries
// with their ETags and resource types.
std::string etagListingBody();

// The body of a calendar-multiget REPORT that fetches the entries of the
// hrefs with their ETags and calendar data.
std::string multigetBody(const std::vector<std::string>& hrefs);

}  // namespace se
