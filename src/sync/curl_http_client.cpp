/*
 * Sends one HTTP request at a time over a single libcurl handle. An answer of whatever status
 * comes back as a result; a transfer that breaks off comes back as a failure with its reason. send
 * goes through sendOnce and, on a 401, may ask for a password and repeat the request. sendOnce
 * resets the handle, has setRequestOptions set it up afresh and runs the transfer, during which
 * the three callbacks share one Transfer on its stack. A password once given stays in the client
 * for later requests.
 */
#include "sync/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

namespace se {

namespace {

// What a transfer collects: the body (up to the limit), the status line and
// the ETag of the last answer (a 100 Continue comes before the real one).
struct Transfer {
    std::size_t maxBytes = 0;
    // Set by takeBody. When a callback stops the transfer, libcurl reports just a write error, so
    // sendOnce needs this flag to name the real reason.
    bool tooLarge = false;
    HttpResponse response;
    // Not owned: points at the client's settings, which outlive the transfer.
    const std::function<void(std::size_t)>* waiting = nullptr;
};

// Header lines arrive with their CR LF still on; this takes it off along with the blanks. The
// casts matter because std::isspace is undefined for a negative char.
std::string trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// HTTP header names have no fixed case: "ETag:" and "etag:" must both match.
bool startsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(start[i])))
            return false;
    }
    return true;
}

// libcurl hands the body over in pieces, so the limit is checked against what has gathered plus
// the new piece, before that is stored. A body of exactly maxBytes still passes.
std::size_t takeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.response.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // ends the transfer
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

// libcurl calls this once for each complete header line, which has no terminating zero; hence the
// view with an explicit length.
std::size_t takeHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new answer begins: "HTTP/1.1 412 Precondition Failed".
        transfer.response.etag.clear();
        transfer.response.location.clear();
        // Keeps what follows the first blank: "412 Precondition Failed". Without a blank the text
        // stays empty, and sendOnce puts the status number there.
        const std::size_t blank = line.find(' ');
        transfer.response.statusLine = blank == std::string_view::npos ? std::string() : trimmed(line.substr(blank + 1));
    } else if (startsWithNoCase(line, "etag:")) {
        transfer.response.etag = trimmed(line.substr(5));
    } else if (startsWithNoCase(line, "location:")) {
        transfer.response.location = trimmed(line.substr(9));
    }
    // Lines of no interest count as taken too: a smaller number would make libcurl end the
    // transfer.
    return size * count;
}

// Returning 0 lets the transfer go on. An empty std::function must be skipped, since calling it
// would throw.
int transferProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    if (transfer.waiting != nullptr && *transfer.waiting) (*transfer.waiting)(static_cast<std::size_t>(received));
    return 0;
}

std::string hostOf(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string host;
    if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        // The text belongs to libcurl and is copied before it is freed. A URL that cannot be
        // parsed gives an empty host.
        if (curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part != nullptr) host = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    return host;
}

// The URL with the user in it: libcurl then reads the password of that
// login from ~/.netrc (a user given beside the URL finds none there).
std::string urlWithUser(const std::string& url, const std::string& user) {
    CURLU* parsed = curl_url();
    std::string out = url;
    // The encoding keeps a user's own "@" from ending the login part: "anna@home" goes in as
    // "anna%40home". If a step fails, the URL is returned as it was given.
    if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_set(parsed, CURLUPART_USER, user.c_str(), CURLU_URLENCODE) == CURLUE_OK) {
        char* text = nullptr;
        if (curl_url_get(parsed, CURLUPART_URL, &text, 0) == CURLUE_OK && text != nullptr) out = text;
        curl_free(text);
    }
    curl_url_cleanup(parsed);
    return out;
}

// Every option of one request: the whole URL (with the user, for the
// .netrc), its method, headers and body, where the answer goes, and the
// client's deadlines, checks and password.
void setRequestOptions(CURL* curl, const HttpRequest& request, const std::string& url, curl_slist* headers,
                       Transfer& transfer, char* error, const CurlClientSettings& settings,
                       const std::optional<std::string>& password) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // A redirect thus comes back as an ordinary 3xx answer, with its target in the location that
    // takeHeader stored.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectDeadline.count()));
    // No deadline on the whole: a transfer ends when it stalls, less than a
    // byte a second for the stall deadline.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // At least 1, because libcurl takes 0 as no stall limit at all.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max<std::int64_t>(1, settings.stallDeadline.count())));
    // Ends the request early when the server announces too great a length; takeBody catches a body
    // whose length was not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxAnswerBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "special-events");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // This machine's own server is never reached through a proxy.
    if (isLoopbackUrl(request.url)) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
    if (!settings.netrcFile.empty()) curl_easy_setopt(curl, CURLOPT_NETRC_FILE, settings.netrcFile.c_str());
    // Once a password was asked for, sendOnce passes the URL without the user, and the login is
    // given here instead.
    if (password) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password->c_str());
    }
    // Replaces just the method's name; whether a body is sent depends on the fields below. A PUT
    // sets them even when its body is empty, so that it still goes out as a request with a body of
    // length 0.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (!request.body.empty() || request.method == "PUT") {
        // libcurl keeps this pointer and makes no copy, so the request must live until the
        // transfer ends. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, takeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, transferProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Progress calls are off by default, and the reset before each request restores that; without
    // this line transferProgress would not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

std::string megabytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; }

}  // namespace

bool isLoopbackUrl(const std::string& url) {
    std::string host = hostOf(url);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    // libcurl gives an IPv6 host in its brackets.
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // 127.0.0.0/8, written as four decimal numbers.
    if (!host.starts_with("127.")) return false;
    int parts = 0;
    std::size_t at = 0;
    // With "<=" a trailing dot yields one more, empty part, so "127.0.0.1." is refused.
    while (at <= host.size()) {
        const std::size_t dot = std::min(host.find('.', at), host.size());
        const std::string_view part = std::string_view(host).substr(at, dot - at);
        // The order matters: std::stoi sees one to three digits and nothing else, so it cannot
        // throw. "127.example.org" fails here at "example".
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(part)) > 255)
            return false;
        ++parts;
        at = dot + 1;
    }
    // "127.0.0.0.1" gets this far with five parts and is refused.
    return parts == 4;
}

CurlHttpClient::CurlHttpClient(CurlClientSettings settings) : settings_(std::move(settings)) {
    // Counted by libcurl: each client's call is matched by the cleanup in its destructor. If no
    // handle comes back, sendOnce reports it for each request.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    handle_ = curl_easy_init();
}

CurlHttpClient::~CurlHttpClient() {
    if (handle_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(handle_));
    curl_global_cleanup();
}

HttpResult CurlHttpClient::send(const HttpRequest& request) {
    HttpResult result = sendOnce(request);
    // A server that wants a password this run has none for: asked once,
    // and the request made again with it.
    if (result.ok() && result.response().status == 401 && !passwordAsked_ && settings_.askPassword) {
        // Set before asking, so that a user who gives none is not asked again. In that case the
        // 401 itself is returned, as is a second 401 after a wrong password.
        passwordAsked_ = true;
        password_ = settings_.askPassword();
        if (password_) result = sendOnce(request);
    }
    return result;
}

HttpResult CurlHttpClient::sendOnce(const HttpRequest& request) {
    auto* curl = static_cast<CURL*>(handle_);
    if (curl == nullptr) return HttpResult::failure("libcurl could not be started");
    // Every request starts from no options; the open connection stays.
    curl_easy_reset(curl);

    Transfer transfer;
    transfer.maxBytes = settings_.maxAnswerBytes;
    transfer.waiting = &settings_.waiting;
    char error[CURL_ERROR_SIZE] = {};

    curl_slist* headers = nullptr;
    for (const HttpHeader& header : request.headers)
        headers = curl_slist_append(headers, (header.name + ": " + header.value).c_str());
    // The body goes at once, without waiting for a 100 Continue.
    headers = curl_slist_append(headers, "Expect:");

    const std::string url = !settings_.user.empty() && !password_ ? urlWithUser(request.url, settings_.user) : request.url;
    setRequestOptions(curl, request, url, headers, transfer, error, settings_, password_);

    const CURLcode code = curl_easy_perform(curl);
    // The list must last through the transfer, as libcurl does not copy it; it is freed here,
    // ahead of every return below.
    curl_slist_free_all(headers);
    // Comes before the general check, which would report the stop made by takeBody as a mere write
    // error.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return HttpResult::failure("its answer is larger than " + megabytes(settings_.maxAnswerBytes) +
                                   ", more than any calendar's");
    // libcurl does not fill the buffer for every error; its general text for the code stands in
    // then.
    if (code != CURLE_OK) return HttpResult::failure(error[0] != '\0' ? trimmed(error) : curl_easy_strerror(code));
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);
    if (transfer.response.statusLine.empty()) transfer.response.statusLine = std::to_string(status);
    return transfer.response;
}

}  // namespace se
