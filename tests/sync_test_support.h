#pragma once
// The calendar sync's tests in one process: a CalDAV calendar in memory
// behind the sync's HTTP client interface (ETags, If-Match and
// If-None-Match, the listing, the multiget), which a test can change as
// another client would, or make fail at any request; and a product
// directory with its sync settings.
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "export/event_uid.h"
#include "shell/sync_run.h"
#include "store_test_support.h"
#include "sync/http_client.h"

namespace se::test {

constexpr const char* CalendarUrl = "http://127.0.0.1:5232/anna/races/";
constexpr const char* CalendarPath = "/anna/races/";

// A calendar entry as another program writes it: an all-day event.
inline std::string phoneEntry(const std::string& uid, const std::string& summary, const std::string& yyyymmdd,
                              const std::string& extra = {}) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:" + yyyymmdd + "\r\nSUMMARY:" + summary + "\r\n" +
           extra + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

inline std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// A calendar text with its folded lines joined again.
inline std::string unfolded(std::string text) {
    for (std::size_t fold = text.find("\r\n "); fold != std::string::npos; fold = text.find("\r\n ", fold))
        text.erase(fold, 3);
    return text;
}

class FakeCalendar : public HttpClient {
public:
    struct Entry {
        std::string data;
        std::string etag;
        // Whether the entry's text, unfolded, holds the text.
        bool holds(const std::string& text) const { return unfolded(data).find(text) != std::string::npos; }
    };
    std::map<std::string, Entry> entries;  // by href
    // How the server gives ETags: strong ones, weak ones (W/"..."), which an
    // If-Match never matches, as the strong comparison of HTTP has it, or
    // none at all.
    enum class Etags { Strong, Weak, None };
    Etags etags = Etags::Strong;
    // How a new entry is named: at the href the client wrote to, or under a
    // name of the server's own, said in a Location header or not.
    enum class Naming { ByClient, OwnWithLocation, OwnWithoutLocation };
    Naming naming = Naming::ByClient;
    std::vector<std::string> log;          // "PUT /anna/races/x.ics If-Match"
    // Called before a request is answered: a test changes the calendar
    // there as another client would, or answers in the calendar's place.
    std::function<std::optional<HttpResult>(const HttpRequest&, FakeCalendar&)> before;

    // An entry put by another client; its new ETag.
    std::string put(const std::string& href, const std::string& data) {
        entries[href] = Entry{data, nextEtag()};
        return entries[href].etag;
    }
    // The entry of a UID, if the calendar holds one.
    const Entry* entryOfUid(const std::string& uid) const {
        for (const auto& [href, entry] : entries)
            if (entry.data.find("UID:" + uid + "\r\n") != std::string::npos) return &entry;
        return nullptr;
    }
    std::optional<std::string> hrefOfUid(const std::string& uid) const {
        for (const auto& [href, entry] : entries)
            if (entry.data.find("UID:" + uid + "\r\n") != std::string::npos) return href;
        return std::nullopt;
    }
    int requests() const { return static_cast<int>(log.size()); }

    HttpResult send(const HttpRequest& request) override {
        std::string line = request.method + " " + pathOf(request.url);
        for (const HttpHeader& header : request.headers)
            if (header.name == "If-Match" || header.name == "If-None-Match") line += " " + header.name;
        log.push_back(line);
        if (before) {
            if (std::optional<HttpResult> answer = before(request, *this)) return *answer;
        }
        return answer(request);
    }

private:
    static std::string pathOf(const std::string& url) {
        const std::size_t scheme = url.find("://");
        const std::size_t path = url.find('/', scheme + 3);
        return path == std::string::npos ? "/" : url.substr(path);
    }
    std::string nextEtag() {
        const std::string etag = "\"e" + std::to_string(++etags_) + "\"";
        return etags == Etags::Weak ? "W/" + etag : etag;
    }
    std::string shownEtag(const Entry& entry) const { return etags == Etags::None ? std::string() : entry.etag; }
    std::string etagElement(const Entry& entry, const std::string& prefix) const {
        if (etags == Etags::None) return {};
        return "<" + prefix + "getetag>" + xmlEscaped(entry.etag) + "</" + prefix + "getetag>";
    }
    static std::string header(const HttpRequest& request, const std::string& name) {
        for (const HttpHeader& h : request.headers)
            if (h.name == name) return h.value;
        return {};
    }
    static HttpResponse status(int code, const std::string& words, std::string body = {}) {
        HttpResponse response;
        response.status = code;
        response.statusLine = std::to_string(code) + " " + words;
        response.body = std::move(body);
        return response;
    }

    HttpResult answer(const HttpRequest& request) {
        const std::string path = pathOf(request.url);
        if (request.method == "PROPFIND") {
            if (path != CalendarPath) return status(404, "Not Found");
            std::string body = "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\" "
                               "xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><response><href>" +
                               std::string(CalendarPath) +
                               "</href><propstat><prop><resourcetype><collection/><C:calendar/></resourcetype>"
                               "</prop><status>HTTP/1.1 200 OK</status></propstat></response>";
            for (const auto& [href, entry] : entries)
                body += "<response><href>" + xmlEscaped(href) + "</href><propstat><prop><resourcetype/>" +
                        etagElement(entry, "") + "</prop><status>HTTP/1.1 200 OK</status></propstat></response>";
            return status(207, "Multi-Status", body + "</multistatus>");
        }
        if (request.method == "REPORT") {
            std::string body = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
                               "xmlns:cal=\"urn:ietf:params:xml:ns:caldav\">";
            const std::regex href("<d:href>([^<]*)</d:href>");
            for (auto it = std::sregex_iterator(request.body.begin(), request.body.end(), href);
                 it != std::sregex_iterator(); ++it) {
                const std::string wanted = (*it)[1];
                const auto found = entries.find(wanted);
                if (found == entries.end()) {
                    body += "<d:response><d:href>" + wanted + "</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response>";
                    continue;
                }
                body += "<d:response><d:href>" + wanted + "</d:href><d:propstat><d:prop>" +
                        etagElement(found->second, "d:") + "<cal:calendar-data>" +
                        xmlEscaped(found->second.data) +
                        "</cal:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
            }
            return status(207, "Multi-Status", body + "</d:multistatus>");
        }
        const auto found = entries.find(path);
        if (request.method == "GET") {
            if (found == entries.end()) return status(404, "Not Found");
            HttpResponse response = status(200, "OK", found->second.data);
            response.etag = shownEtag(found->second);
            return response;
        }
        const std::string ifMatch = header(request, "If-Match");
        const std::string ifNoneMatch = header(request, "If-None-Match");
        if (!ifMatch.empty() && (found == entries.end() || found->second.etag != ifMatch || ifMatch.starts_with("W/")))
            return status(412, "Precondition Failed");
        if (ifNoneMatch == "*" && found != entries.end()) return status(412, "Precondition Failed");
        if (request.method == "PUT") {
            const bool created = found == entries.end();
            HttpResponse response = created ? status(201, "Created") : status(204, "No Content");
            std::string stored = path;
            if (created && naming != Naming::ByClient) {
                stored = std::string(CalendarPath) + "server-" + std::to_string(++names_) + ".ics";
                if (naming == Naming::OwnWithLocation) response.location = "http://127.0.0.1:5232" + stored;
            }
            put(stored, request.body);
            response.etag = shownEtag(entries[stored]);
            return response;
        }
        if (request.method == "DELETE") {
            if (found == entries.end()) return status(404, "Not Found");
            entries.erase(found);
            return status(204, "No Content");
        }
        return status(405, "Method Not Allowed");
    }

    int etags_ = 0;
    int names_ = 0;
};

// Hands the sync a client of its own that talks to a calendar the test
// keeps.
class BorrowedClient : public HttpClient {
public:
    explicit BorrowedClient(HttpClient& client) : client_(client) {}
    HttpResult send(const HttpRequest& request) override { return client_.send(request); }

private:
    HttpClient& client_;
};

// A product directory of participant 1, "Walker, Alex", a runner in
// miles, with its sync settings, and a calendar in memory to sync with.
struct SyncBench {
    TestProduct product;
    FakeCalendar calendar;
    std::string settings = std::string("[participant 1]\nurl = ") + CalendarUrl + "\nuser = anna\n";

    SyncBench() {
        product.contents.participants = {{'r', 'm', "Walker", "Alex"}};
        product.contents.events.clear();
    }
    VirtualPlatform& make(const std::vector<EventRecord>& events = {}) {
        product.contents.events = events;
        VirtualPlatform& platform = product.make();
        platform.setToday("04-05-2026");
        std::ofstream(product.file("tlxse.dav"), std::ios::binary) << settings;
        return platform;
    }
    CalendarRunOutcome sync(bool verbose = false) { return syncThrough(calendar, verbose); }
    CalendarRunOutcome syncThrough(HttpClient& client, bool verbose = false) {
        SyncConnection connection;
        connection.makeClient = [&client](const std::string&, const std::string&) {
            return std::make_unique<BorrowedClient>(client);
        };
        return runSync(*product.platform, *product.platform, SyncRequest{verbose}, StampSeconds, connection);
    }

    // Writes record n of the events file, as a run of the form saves it.
    void writeRecord(int n, const EventRecord& event) const {
        std::fstream file(product.file("tlxse.db2"), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(n - 1) * static_cast<std::streamoff>(EventRecordSize));
        const EventRecordBytes bytes = encodeEventRecord(event);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    EventRecord record(int n) const {
        const std::string bytes = readBytes(product.file("tlxse.db2"));
        return decodeEventRecord(
            reinterpret_cast<const std::uint8_t*>(bytes.data() + static_cast<std::size_t>(n - 1) * EventRecordSize));
    }
    // The UID of record n's event, as the export gives it.
    static std::string uidOfRecord(RecordNo n) { return eventUid(1, n, "Walker", "Alex"); }
    // The href of record n's entry, as the sync makes it.
    static std::string hrefOfRecord(RecordNo n) {
        std::string name;
        for (char c : uidOfRecord(n)) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : '-';
        return std::string(CalendarPath) + name + ".ics";
    }

    // The participant's active events in the file, by record number.
    std::map<int, EventRecord> activeEvents() const {
        std::map<int, EventRecord> events;
        const std::string bytes = readBytes(product.file("tlxse.db2"));
        for (std::size_t at = 0; at + EventRecordSize <= bytes.size(); at += EventRecordSize) {
            const EventRecord event = decodeEventRecord(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
            if (event.status == 'a' && event.participantNo == 1)
                events[static_cast<int>(at / EventRecordSize) + 1] = event;
        }
        return events;
    }
    // The names of the participant's active events, in record order.
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto& [recordNo, event] : activeEvents()) names.emplace_back(event.eventName.trimmed());
        return names;
    }
    // The summaries of the calendar's entries, in href order.
    std::vector<std::string> entrySummaries() const {
        std::vector<std::string> names;
        for (const auto& [href, entry] : calendar.entries) {
            const std::size_t at = entry.data.find("SUMMARY:");
            names.push_back(entry.data.substr(at + 8, entry.data.find("\r\n", at) - at - 8));
        }
        return names;
    }
    static constexpr std::int64_t StampSeconds = 1775392496;  // 2026-04-05 12:34:56 UTC
};

// A race of participant 1 with a goal and a comment, as the form saves it.
inline EventRecord raceOf(std::string_view name, int month, int day, int year, float distance = 10) {
    EventRecord event = product::sampleEvent(1, name, month, day, year, distance, 'M');
    event.goalHours = 1;
    event.comment1 = "Bring the red shoes";
    return event;
}

inline std::vector<EventRecord> threeRaces() {
    return {raceOf("Spring 10K", 4, 20, 2026), raceOf("City Marathon", 10, 4, 2026, 26.2f),
            raceOf("Harbour 5K", 6, 1, 2026, 3.1f)};
}

inline std::string summaryOf(const CalendarRunOutcome& outcome) {
    const std::size_t end = outcome.out.rfind('\n', outcome.out.size() - 2);
    return outcome.out.substr(end == std::string::npos ? 0 : end + 1, outcome.out.size() - (end == std::string::npos ? 0 : end + 1) - 1);
}

// A calendar entry of the phone's, moved to another day and renamed.
inline std::string movedEntry(const FakeCalendar::Entry& entry, const std::string& summary, const std::string& yyyymmdd) {
    std::string data = entry.data;
    const std::size_t start = data.find("DTSTART;VALUE=DATE:") + 19;
    data.replace(start, 8, yyyymmdd);
    const std::size_t end = data.find("DTEND;VALUE=DATE:");
    if (end != std::string::npos) data.erase(end, data.find("\r\n", end) + 2 - end);
    const std::size_t name = data.find("SUMMARY:") + 8;
    data.replace(name, data.find("\r\n", name) - name, summary);
    return data;
}

}  // namespace se::test
