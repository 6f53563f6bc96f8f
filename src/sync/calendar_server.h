#pragma once
// The CalDAV requests of a sync, over the sync's HTTP client: the listing
// of the collection's ETags, the fetch of some of its entries, and the
// writes, each of which carries the ETag it expects (If-Match), or
// If-None-Match: * for a new entry, so that no write lands blindly on an
// entry another client changed meanwhile. A server or network problem ends
// the sync through quitOnError, with a message that names the request and,
// where the server answered, its own status line.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sync/dav_address.h"
#include "sync/http_client.h"

namespace se {

// An entry as the server holds it: its ETag, and its calendar data once
// fetched.
struct ServerEntry {
    std::string etag;
    std::optional<std::string> data;
};

// How a write went.
enum class WriteOutcome {
    Written,
    // The entry is not as the write expected (412 Precondition Failed, or
    // gone): another client changed it meanwhile. Nothing was written.
    Changed,
};

struct PutResult {
    WriteOutcome outcome = WriteOutcome::Written;
    std::string etag;  // the entry's new ETag, when the server gave it
    // Where the entry is now, in canonical form: the href written to, or
    // the one a server that names entries itself gave in its Location.
    std::string href;
};

class CalendarServer {
public:
    // user: the user of the settings, named when the server refuses it.
    CalendarServer(HttpClient& client, CalendarAddress calendar, std::string user)
        : client_(client), calendar_(std::move(calendar)), user_(std::move(user)) {}

    const CalendarAddress& calendar() const { return calendar_; }
    // How many requests have been sent.
    int requests() const { return requests_; }

    // Every entry of the collection (not the collection itself, nor a
    // collection inside it) by its href in canonical form, with its ETag:
    // one PROPFIND of depth 1.
    std::map<std::string, std::string> listEtags();
    // The entries of the hrefs with their ETags and calendar data, by one
    // calendar-multiget REPORT per 100 hrefs. An entry gone meanwhile is
    // not in the answer. When an answer cannot be read even so, or gives an
    // entry without its data, those entries are fetched one by one, so that
    // one odd entry does not keep the others from the sync.
    std::map<std::string, ServerEntry> fetch(const std::vector<std::string>& hrefs);
    // One entry by GET; nothing when it is gone.
    std::optional<ServerEntry> fetchOne(const std::string& href);
    // Writes the calendar text at href: over the entry of ETag etag (an empty
    // one: whatever it holds), or, when etag is nothing, as a new entry that
    // must not exist yet.
    PutResult put(const std::string& href, const std::string& calendarText, const std::optional<std::string>& etag);
    // Deletes the entry of ETag etag at href (an empty etag: whatever it holds).
    // An entry gone already counts as deleted.
    WriteOutcome remove(const std::string& href, const std::string& etag);

private:
    HttpResponse send(const HttpRequest& request);
    [[noreturn]] void refuse(const HttpRequest& request, const HttpResponse& response);

    HttpClient& client_;
    CalendarAddress calendar_;
    std::string user_;
    int requests_ = 0;
};

}  // namespace se
