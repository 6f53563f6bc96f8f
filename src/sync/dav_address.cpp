/*
 * Brings calendar URLs and hrefs into one spelling, so that different writings of one address
 * compare equal. calendarAddressOf takes the configured URL apart with libcurl, refuses what
 * cannot be used and builds the CalendarAddress on which urlOfHref and hrefForUid rely.
 * canonicalHref is the shared step for paths: it undoes the escapes, drops a scheme and host, and
 * escapes again whatever keptInHref does not let through.
 */
#include "sync/dav_address.h"

#include <curl/curl.h>

#include <cctype>

#include "sync/curl_http_client.h"
#include "text/percent_escape.h"

namespace se {

namespace {

// A part of a URL as libcurl reads it; empty when it has none.
std::string urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    std::string out;
    if (curl_url_get(url, part, &text, 0) == CURLUE_OK && text != nullptr) out = text;
    curl_free(text);
    return out;
}

// Letters and digits of ASCII, whatever the locale.
bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool keptInHref(unsigned char c) {
    return isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/' || c == '@';
}

}  // namespace

Result<CalendarAddress> calendarAddressOf(std::string_view url) {
    const auto refuse = [&](std::string reason) -> Result<CalendarAddress> { return Failure{std::move(reason)}; };
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return refuse("libcurl could not be started");
    const std::string given(url);
    const CURLUcode read = curl_url_set(parsed, CURLUPART_URL, given.c_str(), 0);
    std::string scheme = read == CURLUE_OK ? urlPart(parsed, CURLUPART_SCHEME) : std::string();
    const std::string host = urlPart(parsed, CURLUPART_HOST);
    const std::string port = urlPart(parsed, CURLUPART_PORT);
    std::string path = urlPart(parsed, CURLUPART_PATH);
    // The parts above are copies, so the handle can go now and no return below has to free it.
    curl_url_cleanup(parsed);
    if (read != CURLUE_OK || host.empty()) return refuse("\"" + given + "\" is no URL");
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "https" && scheme != "http") return refuse("\"" + given + "\" is no http or https URL");
    CalendarAddress calendar;
    calendar.origin = scheme + "://" + host + (port.empty() ? "" : ":" + port);
    if (scheme == "http" && !isLoopbackUrl(calendar.origin + "/"))
        return refuse("\"" + given +
                      "\" is plain http to another machine, which would send the password unencrypted: use https");
    // hrefForUid appends its name directly, so "/anna/races" must become "/anna/races/".
    if (path.empty() || path.back() != '/') path += '/';
    calendar.path = canonicalHref(path);
    calendar.url = calendar.origin + calendar.path;
    return calendar;
}

std::string canonicalHref(std::string_view href) {
    std::string bytes;
    for (std::size_t i = 0; i < href.size(); ++i) {
        if (const std::optional<std::uint8_t> escaped = percentEscapedByte(href, i)) {
            bytes += static_cast<char>(*escaped);
            // Skips the two hex digits; the loop steps over the "%". A "%" that begins no escape
            // is kept as a character and escaped itself below.
            i += 2;
        } else {
            bytes += href[i];
        }
    }
    // An href that is a whole URL ("http%3A//host/..." too) is taken as its
    // path.
    if (const std::size_t scheme = bytes.find("://"); scheme != std::string::npos && scheme < bytes.find('/')) {
        const std::size_t path = bytes.find('/', scheme + 3);
        bytes = path == std::string::npos ? std::string("/") : bytes.substr(path);
    }
    // Escaping only after everything was undone makes the form stable: "a b" and "a%20b" both give
    // "a%20b", and a second pass changes nothing. urlOfHref can therefore take an href in either
    // state.
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (keptInHref(byte)) out += c;
        else appendPercentEscape(out, byte);
    }
    return out;
}

std::string urlOfHref(const CalendarAddress& calendar, std::string_view href) {
    return calendar.origin + canonicalHref(href);
}

std::string hrefForUid(const CalendarAddress& calendar, std::string_view uid) {
    std::string name;
    // Each character put in is one keptInHref lets through, so the result is in the one form
    // already, without a call to canonicalHref: "a@b" gives "a-b.ics" after the collection's path.
    for (char c : uid) name += isAsciiAlnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : '-';
    return calendar.path + name + ".ics";
}

}  // namespace se
