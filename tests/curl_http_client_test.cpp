// The sync's HTTP client on libcurl against a small server of the test's
// own on 127.0.0.1: what it sends, what it makes of the answers, the
// password from a .netrc or asked once, deadlines and answers too large.
#include "sync/curl_http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace se {
namespace {

// Answers each request with what the handler makes of it (the whole
// request, head and body); an empty answer is none: the connection is held
// open without a word until the server stops. One connection at a time:
// the next is taken once the client closes the one before.
class LoopbackServer {
public:
    using Handler = std::function<std::string(const std::string& request)>;

    // The port in the zeroed address is 0, so the kernel picks a free one on bind, and getsockname
    // reads back which. Tests that run at the same time therefore do not fight over a fixed port.
    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because serve() polls listener_ at once and the members it shares with the
        // test must already be set up.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // The order matters: raise the flag, wait for the thread, and only then close the
        // listener, which the thread may still be polling. An idle thread sees the flag within one
        // 100 ms poll.
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::string url(const std::string& path = "/anna/races/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Hands out a copy under the lock, since the server thread may append while the test looks at
    // the list.
    std::vector<std::string> requests() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    // Sends each answer in pieces of this many bytes, one every pause
    // (0: at once), as a server that is slow to produce a long answer.
    std::size_t pieceBytes = 0;
    std::chrono::milliseconds pause{0};

private:
    // Waits up to 100 ms for fd to have something to read.
    bool readable(int fd) {
        // A timeout gives 0 and an error -1. Both count as nothing to read, so the callers go
        // round their loops and look at stopping_ again instead of blocking in accept or recv.
        pollfd wait{fd, POLLIN, 0};
        return ::poll(&wait, 1, 100) > 0;
    }
    void serve() {
        while (!stopping_) {
            if (!readable(listener_)) continue;
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            talk(connection);
            ::close(connection);
        }
    }
    // Serves one connection until the client closes it, an error occurs or the server stops. The
    // buffer outlives a single request, so a kept-alive connection can carry several, and bytes
    // read past the end of one are kept as the start of the next.
    void talk(int connection) {
        std::string buffer;
        while (!stopping_) {
            const std::size_t head = buffer.find("\r\n\r\n");
            if (head != std::string::npos) {
                std::size_t body = 0;
                const std::size_t field = buffer.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", and stoul stops at the line's \r. A
                // match beyond the head belongs to the body and is ignored; without the field the
                // body counts as empty.
                if (field != std::string::npos && field < head) body = std::stoul(buffer.substr(field + 16));
                // The 4 is the blank line's \r\n\r\n. With the body "<x/>" the request is whole at
                // head + 4 + 4 bytes; until then control falls through to recv for more.
                if (buffer.size() >= head + 4 + body) {
                    const std::string request = buffer.substr(0, head + 4 + body);
                    buffer.erase(0, head + 4 + body);
                    {
                        // Recorded before the answer is made, so a test that has its answer in
                        // hand finds the request in requests(). The lock is released before the
                        // handler runs.
                        const std::lock_guard<std::mutex> lock(mutex_);
                        requests_.push_back(request);
                    }
                    const std::string answer = handler_(request);
                    if (answer.empty()) {
                        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        return;
                    }
                    std::size_t at = 0;
                    while (at < answer.size() && !stopping_) {
                        const std::size_t piece = pieceBytes == 0 ? answer.size() - at : std::min(pieceBytes, answer.size() - at);
                        // No pause before the first piece. A 3000 byte body with its 51 byte head,
                        // in pieces of 100, makes 31 pieces and 30 pauses: about 3 s at 100 ms
                        // each.
                        if (at > 0 && pieceBytes != 0) std::this_thread::sleep_for(pause);
                        // MSG_NOSIGNAL turns a write to a connection the client has dropped into
                        // an error return. Otherwise SIGPIPE would end the whole test program, for
                        // instance when the client gives up on an answer that is too large.
                        const ssize_t sent = ::send(connection, answer.data() + at, piece, MSG_NOSIGNAL);
                        if (sent <= 0) return;
                        // send may take fewer bytes than offered, so the position moves by what
                        // really went out.
                        at += static_cast<std::size_t>(sent);
                    }
                    // Back to the buffer before any new read: the next request may already be in
                    // it.
                    continue;
                }
            }
            if (!readable(connection)) continue;
            char block[4096];
            const ssize_t got = ::recv(connection, block, sizeof block, 0);
            // 0 means the client closed its side, a negative value an error. Either way serve()
            // closes the connection and takes the next.
            if (got <= 0) return;
            buffer.append(block, static_cast<std::size_t>(got));
        }
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it on the test's thread while the server thread reads it.
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// Each extra header must bring its own \r\n, as the blank line follows directly. The exact
// Content-Length tells the client where the answer ends, so the connection need not be closed to
// mark it.
std::string answer(const std::string& statusLine, const std::string& body = {}, const std::string& headers = {}) {
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + headers +
           "\r\n" + body;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CurlHttpClient, TheRequestGoesAsGivenAndTheAnswerComesBackWhole) {
    LoopbackServer server([](const std::string&) {
        return answer("412 Precondition Failed", "<oops/>", "ETag: \"7-x\"\r\nLocation: /anna/races/srv-1.ics\r\n");
    });
    CurlHttpClient client(CurlClientSettings{});
    const HttpResult result =
        client.send(HttpRequest{"PUT", server.url("/anna/races/a.ics"), {{"If-Match", "\"6-x\""}}, "BEGIN:VCALENDAR"});
    // ok() means that an HTTP answer arrived, whatever its status: a 412 is a response to be read,
    // not a failure of the transport.
    ASSERT_TRUE(result.ok()) << result.reason();
    EXPECT_EQ(result.response().status, 412);
    EXPECT_EQ(result.response().statusLine, "412 Precondition Failed");
    EXPECT_EQ(result.response().etag, "\"7-x\"");
    EXPECT_EQ(result.response().location, "/anna/races/srv-1.ics");
    EXPECT_EQ(result.response().body, "<oops/>");
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_TRUE(request.starts_with("PUT /anna/races/a.ics HTTP/1.1\r\n")) << request;
    EXPECT_TRUE(holds(request, "\r\nIf-Match: \"6-x\"\r\n")) << request;
    // libcurl may announce a body with "Expect: 100-continue" and hold it back for a go-ahead,
    // which this server does not send.
    EXPECT_FALSE(holds(request, "Expect:")) << request;
    EXPECT_TRUE(request.ends_with("\r\n\r\nBEGIN:VCALENDAR")) << request;

    // A redirect is not followed: the password would go where it points.
    LoopbackServer moving([](const std::string&) { return answer("301 Moved Permanently", "", "Location: http://example.org/\r\n"); });
    const HttpResult moved = client.send(HttpRequest{"PROPFIND", moving.url(), {{"Depth", "1"}}, "<x/>"});
    ASSERT_TRUE(moved.ok()) << moved.reason();
    EXPECT_EQ(moved.response().status, 301);
    EXPECT_EQ(moving.requests().size(), 1u);
}

TEST(CurlHttpClient, ThePasswordOfTheSettingsUserComesFromTheNetrc) {
    test::TempDir dir;
    const std::string netrc = (dir.path() / "netrc").string();
    // Two logins for the same machine, the wrong one first: picking by host alone would send the
    // wrong password. The temporary stream is closed at the end of this statement, so the file is
    // complete before the client reads it.
    std::ofstream(netrc) << "machine 127.0.0.1 login bob password wrong\nmachine 127.0.0.1 login anna password s3cret\n";
    LoopbackServer server([](const std::string&) { return answer("207 Multi-Status", "<x/>"); });
    CurlClientSettings settings;
    settings.user = "anna";
    settings.netrcFile = netrc;
    CurlHttpClient client(settings);
    ASSERT_TRUE(client.send(HttpRequest{"PROPFIND", server.url(), {}, "<x/>"}).ok());
    ASSERT_EQ(server.requests().size(), 1u);
    // anna:s3cret
    EXPECT_TRUE(holds(server.requests()[0], "\r\nAuthorization: Basic YW5uYTpzM2NyZXQ=\r\n")) << server.requests()[0];
}

TEST(CurlHttpClient, APasswordIsAskedOnceWhenTheServerWantsOne) {
    // "anna:typed"
    LoopbackServer server([](const std::string& request) {
        return holds(request, "Authorization: Basic YW5uYTp0eXBlZA==") ? answer("207 Multi-Status", "<x/>")
                                                                        : answer("401 Unauthorized");
    });
    int asked = 0;
    CurlClientSettings settings;
    settings.user = "anna";
    settings.netrcFile = "/nonexistent/netrc";
    settings.askPassword = [&asked]() -> std::optional<std::string> {
        ++asked;
        return std::string("typed");
    };
    {
        CurlHttpClient client(settings);
        const HttpResult first = client.send(HttpRequest{"PROPFIND", server.url(), {}, "<x/>"});
        EXPECT_EQ(first.response().status, 207);
        EXPECT_EQ(client.send(HttpRequest{"PROPFIND", server.url(), {}, "<x/>"}).response().status, 207);
        EXPECT_EQ(asked, 1);
        // Three requests for two sends: the first is answered 401, then repeated with the typed
        // password; the second send carries the remembered password from the start.
        EXPECT_EQ(server.requests().size(), 3u);
    }

    // Nothing to ask with: the 401 is the answer.
    CurlClientSettings none;
    // askPassword is left unset here, and the missing netrc file supplies no password either.
    none.user = "anna";
    none.netrcFile = "/nonexistent/netrc";
    CurlHttpClient unasked(none);
    EXPECT_EQ(unasked.send(HttpRequest{"PROPFIND", server.url(), {}, "<x/>"}).response().status, 401);
}

TEST(CurlHttpClient, AStalledRequestEndsAnAnswerStillArrivingIsNotCutAndALargerThanACalendarOneIsRefused) {
    LoopbackServer silent([](const std::string&) { return std::string(); });
    CurlClientSettings settings;
    settings.stallDeadline = std::chrono::seconds(1);
    std::vector<std::size_t> waited;
    settings.waiting = [&waited](std::size_t received) { waited.push_back(received); };
    CurlHttpClient client(settings);
    const auto start = std::chrono::steady_clock::now();
    const HttpResult late = client.send(HttpRequest{"PROPFIND", silent.url(), {}, "<x/>"});
    // libcurl measures the speed over the last seconds, the request's own
    // bytes among them: a few seconds pass before the stall shows.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    ASSERT_FALSE(late.ok());
    EXPECT_TRUE(holds(late.reason(), "Operation too slow")) << late.reason();
    EXPECT_FALSE(waited.empty()) << "the progress line is told while a request waits";

    // Slowly, over three times the stall deadline, but arriving all along.
    const std::string listing(3000, 'x');
    LoopbackServer slow([&listing](const std::string&) { return answer("207 Multi-Status", listing); });
    // Set before the first request goes out, since the server thread reads both values without a
    // lock while it answers.
    slow.pieceBytes = 100;
    slow.pause = std::chrono::milliseconds(100);
    // Drops the counts from the stalled request, so that the checks below speak only of this one.
    waited.clear();
    const HttpResult arrived = client.send(HttpRequest{"PROPFIND", slow.url(), {}, "<x/>"});
    ASSERT_TRUE(arrived.ok()) << arrived.reason();
    EXPECT_EQ(arrived.response().body, listing);
    // Must be an ASSERT: back() on an empty vector is undefined.
    ASSERT_FALSE(waited.empty());
    EXPECT_GT(waited.back(), 0u) << "the progress line is told how much has come";

    const std::string large(2 * 1024 * 1024, 'x');
    LoopbackServer flooding([&large](const std::string& request) {
        // Said in advance, or only found on the way.
        if (holds(request, "/said/")) return answer("207 Multi-Status", large);
        // Without a Content-Length the client cannot know the size beforehand and has to count the
        // bytes as they arrive. Both paths must end in the same reason.
        return "HTTP/1.1 207 Multi-Status\r\nConnection: close\r\n\r\n" + large;
    });
    CurlClientSettings small;
    small.maxAnswerBytes = 1024 * 1024;
    CurlHttpClient limited(small);
    for (const char* path : {"/said/", "/found/"}) {
        SCOPED_TRACE(path);
        const HttpResult result = limited.send(HttpRequest{"PROPFIND", flooding.url(path), {}, "<x/>"});
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.reason(), "its answer is larger than 1 MiB, more than any calendar's");
    }
}

TEST(CurlHttpClient, ARefusedConnectionIsAFailureWithItsReason) {
    // A port that was free a moment ago: nothing listens there.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(probe);
    // This machine's server is reached directly, whatever proxy is set.
    ::setenv("http_proxy", "http://127.0.0.1:9/", 1);
    CurlHttpClient client(CurlClientSettings{});
    const HttpResult result =
        client.send(HttpRequest{"PROPFIND", "http://127.0.0.1:" + std::to_string(port) + "/a/", {}, "<x/>"});
    ::unsetenv("http_proxy");
    // Checked only after unsetenv, because a failing ASSERT leaves the test at once and the proxy
    // setting would then stay for the tests that follow.
    ASSERT_FALSE(result.ok());
    // The reason names the probed port and not the proxy's port 9, which shows that the proxy was
    // passed by.
    EXPECT_TRUE(holds(result.reason(), "Failed to connect to 127.0.0.1 port " + std::to_string(port))) << result.reason();
}

TEST(CurlHttpClient, WhichHostsAreThisMachine) {
    for (const char* url : {"http://127.0.0.1/", "http://127.255.0.9:80/a", "http://localhost:5232/", "http://LOCALHOST/",
                            "http://[::1]:5232/"})
        EXPECT_TRUE(isLoopbackUrl(url)) << url;
    for (const char* url : {"http://128.0.0.1/", "http://127.0.0.1.example.org/", "http://127.0.0.256/",
                            "http://localhost.example.org/", "http://[::2]/", "not a url"})
        EXPECT_FALSE(isLoopbackUrl(url)) << url;
}

}  // namespace
}  // namespace se
