#pragma once
// What the calendar sync needs of the network: one HTTP request at a time,
// and its answer or why none came. The sync talks only to this interface,
// so that the tests can put a stand-in server behind it as well as a real
// one; the program's own client is CurlHttpClient.
#include <string>
#include <utility>
#include <vector>

namespace se {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method;  // "PROPFIND", "REPORT", "GET", "PUT", "DELETE"
    std::string url;     // the whole URL
    std::vector<HttpHeader> headers;
    std::string body;
};

struct HttpResponse {
    int status = 0;
    // The status as the server's status line gives it, without the
    // protocol: "412 Precondition Failed".
    std::string statusLine;
    std::string etag;  // the ETag header as given, quotes and all; empty when there is none
    // The Location header as given: where a server that names the entries
    // itself stored a PUT's entry; empty when there is none.
    std::string location;
    std::string body;
};

// An answer, or why none came ("Failed to connect to 127.0.0.1 port 5232
// after 0 ms: Couldn't connect to server"): no network, a refused
// connection, a name that does not resolve, a deadline passed, a TLS
// failure, an answer too large to be a calendar's.
class HttpResult {
public:
    HttpResult(HttpResponse response) : response_(std::move(response)) {}  // NOLINT: results convert freely
    static HttpResult failure(std::string reason) {
        HttpResult result{HttpResponse{}};
        result.ok_ = false;
        result.reason_ = std::move(reason);
        return result;
    }
    bool ok() const { return ok_; }
    const HttpResponse& response() const { return response_; }
    const std::string& reason() const { return reason_; }

private:
    HttpResponse response_;
    bool ok_ = true;
    std::string reason_;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpResult send(const HttpRequest& request) = 0;
};

}  // namespace se
