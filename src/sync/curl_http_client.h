#pragma once
// The sync's HTTP client on libcurl: TLS with the system's certificates,
// verified; Basic authentication with the user of the settings and the
// password from ~/.netrc, which libcurl reads itself, or asked once when
// the server refuses without one and a way to ask is given; a deadline on
// connecting and one on a connection that has stalled (an answer that is
// still arriving, however long it takes, is never cut); an answer larger than any calendar's is cut off and
// refused. One connection is kept open for the whole sync. No redirect is
// followed, so the password never goes anywhere but to the server named.
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "sync/http_client.h"

namespace se {

struct CurlClientSettings {
    std::string user;  // empty: none (a login in ~/.netrc may still name one)
    std::chrono::milliseconds connectDeadline{10000};
    // A request ends when nothing has gone either way for this long, in
    // whole seconds: a server that takes a minute to list a large calendar
    // before its first byte is still waited for.
    std::chrono::seconds stallDeadline{120};
    std::size_t maxAnswerBytes = 16 * 1024 * 1024;
    // Asked once, when the server answers 401 and no password was asked yet;
    // nothing when it cannot be asked (no terminal).
    std::function<std::optional<std::string>()> askPassword;
    // Called now and then while a request waits for its answer, with how
    // much of the answer has come so far, so that a progress line can show
    // what it waits for and however long it takes.
    std::function<void(std::size_t receivedBytes)> waiting;
    // Which folder's .netrc libcurl reads: empty for its own choice (the
    // home folder's).
    std::string netrcFile;
};

// Whether a URL's host is this machine: 127.0.0.0/8, ::1 or localhost.
bool isLoopbackUrl(const std::string& url);

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(CurlClientSettings settings);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpResult send(const HttpRequest& request) override;

private:
    HttpResult sendOnce(const HttpRequest& request);

    CurlClientSettings settings_;
    void* handle_ = nullptr;  // the CURL easy handle
    std::optional<std::string> password_;
    bool passwordAsked_ = false;
};

}  // namespace se
