/*
 * Turns the sync's listing, reading, writing and deleting of calendar entries into HTTP requests
 * and sorts the answers into results or a fatal end. Requests pass through send, which counts them
 * and ends the sync when no answer comes; a status the calling method does not handle itself goes
 * to refuse, which does not return. Hrefs read from server answers are put through canonicalHref
 * before they serve as map keys, so a listing and a later fetch can be matched by plain string
 * comparison. The ETags that listEtags and fetch hand out are what put and remove expect back as
 * their write conditions.
 */
#include "sync/calendar_server.h"

#include "outcome/program_end.h"
#include "sync/dav_xml.h"

namespace se {

namespace {

// The multiget asks for this many entries at most in one request.
constexpr std::size_t HrefsPerFetch = 100;

std::string requestName(const HttpRequest& request) { return request.method + " " + request.url; }

}  // namespace

HttpResponse CalendarServer::send(const HttpRequest& request) {
    // Counted before the outcome is known, so a request that fails is in the total that
    // runCalendarSync reports after a FatalFailure.
    ++requests_;
    const HttpResult result = client_.send(request);
    // Only a missing answer ends the sync here; an HTTP error status is returned, since callers
    // read 404, 410 and 412 differently.
    if (!result.ok()) quitOnError("Cannot reach the calendar at " + calendar_.url + ": " + result.reason());
    return result.response();
}

// The cases have no break because quitOnError leaves by FatalFailure; if it could return, a 401
// would run on into the messages below it.
void CalendarServer::refuse(const HttpRequest& request, const HttpResponse& response) {
    const std::string status = "\"" + response.statusLine + "\"";
    switch (response.status) {
    case 401:
        if (user_.empty())
            quitOnError("The calendar server wants a user and password (" + status + " to " + requestName(request) +
                        "): name the user in the sync settings and give the password in ~/.netrc");
        quitOnError("The calendar server refused the user \"" + user_ + "\" (" + status + " to " +
                    requestName(request) + "): the password in ~/.netrc, or the one typed, is not its password");
    case 403:
        quitOnError("The calendar server refused access (" + status + " to " + requestName(request) + ")");
    default:
        quitOnError("The calendar server answered " + status + " to " + requestName(request));
    }
}

std::map<std::string, std::string> CalendarServer::listEtags() {
    const HttpRequest request{"PROPFIND",
                              calendar_.url,
                              {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}},
                              etagListingBody()};
    const HttpResponse response = send(request);
    // Tested ahead of the general check so that the message names the missing calendar.
    if (response.status == 404)
        quitOnError("There is no calendar at " + calendar_.url + " (\"" + response.statusLine + "\" to PROPFIND)");
    if (response.status != 207) refuse(request, response);
    const Result<std::vector<DavEntry>> entries = readMultistatus(response.body);
    if (!entries)
        quitOnError("The calendar server's answer to " + requestName(request) + " cannot be read: " + entries.reason());
    std::map<std::string, std::string> listed;
    bool isCalendar = false;
    for (const DavEntry& entry : *entries) {
        const std::string href = canonicalHref(entry.href);
        // The collection lists itself in a depth 1 answer, perhaps without its final slash: for
        // the path /cal/ both /cal/ and /cal match.
        if (href == calendar_.path || href + "/" == calendar_.path) {
            // Some servers answer for a collection that is not there inside
            // the multistatus.
            if (entry.status == 404 || entry.status == 410)
                quitOnError("There is no calendar at " + calendar_.url + " (\"" + entry.statusLine + "\" to PROPFIND)");
            isCalendar = entry.calendar;
            continue;
        }
        // Integer division keeps the whole 2xx range: 204 / 100 is 2, 404 / 100 is 4.
        if (entry.collection || entry.status / 100 != 2) continue;
        // An entry without an ETag stays listed with an empty one, which fetchWhatChanged takes as
        // a reason to read it.
        listed[href] = entry.etag;
    }
    // A folder that holds calendars, or other things, is no calendar: the
    // events must not land there.
    if (!isCalendar) quitOnError("The URL " + calendar_.url + " names no calendar (its resource type is not a CalDAV calendar)");
    return listed;
}

std::map<std::string, ServerEntry> CalendarServer::fetch(const std::vector<std::string>& hrefs) {
    std::map<std::string, ServerEntry> fetched;
    // 250 hrefs go out as 100, 100 and 50; the min keeps the last slice inside the vector, and an
    // empty list sends nothing.
    for (std::size_t first = 0; first < hrefs.size(); first += HrefsPerFetch) {
        const std::vector<std::string> some(hrefs.begin() + static_cast<std::ptrdiff_t>(first),
                                            hrefs.begin() + static_cast<std::ptrdiff_t>(
                                                                std::min(hrefs.size(), first + HrefsPerFetch)));
        const HttpRequest request{"REPORT",
                                  calendar_.url,
                                  {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}},
                                  multigetBody(some)};
        const HttpResponse response = send(request);
        if (response.status != 207) refuse(request, response);
        const Result<std::vector<DavEntry>> entries = readMultistatus(response.body);
        std::vector<std::string> oneByOne;
        // An unreadable answer costs one GET for each href of this batch only; the other batches
        // are unaffected.
        if (!entries) oneByOne = some;
        for (const DavEntry& entry : entries ? *entries : std::vector<DavEntry>()) {
            if (entry.status / 100 != 2) continue;
            if (!entry.calendarData) oneByOne.push_back(canonicalHref(entry.href));
            else fetched[canonicalHref(entry.href)] = ServerEntry{entry.etag, entry.calendarData};
        }
        for (const std::string& href : oneByOne) {
            if (std::optional<ServerEntry> entry = fetchOne(href)) fetched[href] = std::move(*entry);
        }
    }
    return fetched;
}

std::optional<ServerEntry> CalendarServer::fetchOne(const std::string& href) {
    const HttpRequest request{"GET", urlOfHref(calendar_, href), {{"Accept", "text/calendar"}}, {}};
    const HttpResponse response = send(request);
    // Checked before refuse, so an entry deleted since the listing is merely absent from the
    // result of fetch.
    if (response.status == 404 || response.status == 410) return std::nullopt;
    if (response.status != 200) refuse(request, response);
    return ServerEntry{response.etag, response.body};
}

PutResult CalendarServer::put(const std::string& href, const std::string& calendarText,
                              const std::optional<std::string>& etag) {
    HttpRequest request{"PUT", urlOfHref(calendar_, href), {{"Content-Type", "text/calendar; charset=utf-8"}},
                        calendarText};
    // Three cases: a known ETag must still match, an empty one sends no condition, and no ETag at
    // all demands that nothing exists at the href.
    if (etag && !etag->empty()) request.headers.push_back({"If-Match", *etag});
    else if (!etag) request.headers.push_back({"If-None-Match", "*"});
    const HttpResponse response = send(request);
    // A 404 means the entry to overwrite is gone only if an ETag was passed, even an empty one;
    // for a new entry it is a refusal.
    if (response.status == 412 || (etag && response.status == 404)) return {WriteOutcome::Changed, {}, href};
    if (response.status / 100 != 2) refuse(request, response);
    // A server that names its entries itself says where it stored this one.
    const std::string stored = response.location.empty() ? href : canonicalHref(response.location);
    // A Location outside the collection is ignored: with the path /cal/, /cal/x.ics is taken,
    // while /other/x.ics leaves the href written to.
    return {WriteOutcome::Written, response.etag, stored.starts_with(calendar_.path) ? stored : href};
}

WriteOutcome CalendarServer::remove(const std::string& href, const std::string& etag) {
    HttpRequest request{"DELETE", urlOfHref(calendar_, href), {}, {}};
    if (!etag.empty()) request.headers.push_back({"If-Match", etag});
    const HttpResponse response = send(request);
    if (response.status == 412) return WriteOutcome::Changed;
    if (response.status == 404 || response.status == 410) return WriteOutcome::Written;
    if (response.status / 100 != 2) refuse(request, response);
    return WriteOutcome::Written;
}

}  // namespace se
