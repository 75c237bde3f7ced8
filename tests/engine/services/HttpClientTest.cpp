// The HTTP client against a tiny server this test runs on 127.0.0.1 (ephemeral port). The server
// serves a bounded number of connections and gives up after a few seconds, so nothing can hang.
#include "engine/HttpClient.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// Bounds each single wait, not a whole test: the server's wait for a connection, its wait before
// each read and the test's waits on the two condition variables each get this long.
constexpr int kGiveUpMs = 5000;

// Both fields stay empty when the client never sent a complete head.
struct ReceivedRequest {
    std::string head; // request line and headers
    std::string body;
};

// One instance handles one connection, so each request needs a new server. Once setup has
// succeeded, a client may connect before the thread reaches accept, because the kernel queues the
// connection on the listening socket.
class TinyServer {
public:
    // answer = false: accept and read, then hold the connection without answering.
    explicit TinyServer(bool answer = true) : _answer(answer) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below overwrites addr with the real
        // one.
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        // A failure in this chain leaves _port at 0, which makes serveOne finish at once and which
        // a test can check through port().
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::listen(_listen, 4) == 0 &&
            ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            _port = ntohs(addr.sin_port);
        // Started in the body, when the port is known and _mutex, _cv and _done, which are
        // declared after _thread, already exist for the thread to use.
        _thread = std::thread([this] { serveOne(); });
    }
    // The stop flag ends whichever polling loop the thread is in. The join comes before the close
    // because the thread may still be using _listen.
    ~TinyServer() {
        _stop = true;
        _thread.join();
        ::close(_listen);
    }
    int port() const { return _port; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Returns true once the server has finished, even if it gave up without a request, so the
    // caller has to check what is in out. The predicate also covers a finish() that ran before
    // this call.
    bool waitForRequest(ReceivedRequest& out) {
        std::unique_lock<std::mutex> lock(_mutex);
        if (!_cv.wait_for(lock, std::chrono::milliseconds(kGiveUpMs), [this] { return _done; }))
            return false;
        out = _received;
        return true;
    }

private:
    // Polls in short slices so the destructor's stop flag is seen promptly.
    bool waitReadable(int fd) {
        for (int waited = 0; waited < kGiveUpMs && !_stop; waited += 20) {
            pollfd p{fd, POLLIN, 0};
            // A connection closed by the peer also counts as readable; the read that follows then
            // returns 0 and ends the loop in serveOne.
            if (::poll(&p, 1, 20) > 0)
                return true;
        }
        return false;
    }

    void serveOne() {
        if (_port == 0 || !waitReadable(_listen))
            return finish();
        int fd = ::accept(_listen, nullptr, nullptr);
        if (fd < 0)
            return finish();
        std::string data;
        size_t headEnd = std::string::npos, need = 0;
        char buf[4096];
        while (waitReadable(fd)) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            data.append(buf, static_cast<size_t>(n));
            // Searches everything received so far, so a terminator split over two reads is still
            // found. Once headEnd is set, the length is not parsed again.
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                auto cl = data.find("Content-Length: ");
                // A match past headEnd lies in the body and is not a header. The 16 skips
                // "Content-Length: " itself; without that header the body counts as empty.
                need = cl != std::string::npos && cl < headEnd
                           ? std::strtoul(data.c_str() + cl + 16, nullptr, 10)
                           : 0;
            }
            // The 4 covers the blank-line marker: with headEnd at 150 and a length of 48, reading
            // stops at 202 bytes. Without this check the server would wait for more data while the
            // client waits for its answer.
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + need)
                break;
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (headEnd != std::string::npos) {
                _received.head = data.substr(0, headEnd);
                _received.body = data.substr(headEnd + 4);
            }
        }
        if (_answer) {
            const std::string reply =
                "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nthanks";
            (void)!::write(fd, reply.data(), reply.size());
        }
        // Signals before the hold below, so a test can act while the exchange is still open. An
        // answering server has already written its reply by now.
        finish();
        // Keeps fd open until the destructor sets the flag; closing it earlier would end the
        // exchange that is meant to stall.
        if (!_answer)
            while (!_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::close(fd);
    }
    void finish() {
        std::lock_guard<std::mutex> lock(_mutex);
        _done = true;
        _cv.notify_all();
    }

    bool _answer;
    int _listen = -1;
    int _port = 0;
    // Atomic because the test thread sets it and the server thread reads it without taking _mutex.
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _done = false;
    ReceivedRequest _received;
};

// Stands in for the main-thread queue: the worker posts here, the test drains on its own thread.
class MainQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(std::move(fn));
        _cv.notify_all();
    }
    bool waitForPosts(size_t n) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _cv.wait_for(lock, std::chrono::milliseconds(kGiveUpMs), [&] { return _queue.size() >= n; });
    }
    size_t size() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _queue.size();
    }
    // Takes the whole queue under the lock but runs it unlocked, so a callback may post again
    // without deadlock; such a post waits for the next drain.
    void drain() {
        std::vector<std::function<void()>> q;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            q.swap(_queue);
        }
        for (auto& fn : q)
            fn();
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    std::vector<std::function<void()>> _queue;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy from the environment must not see the loopback traffic.
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        HttpClient::destroyInstance();
        HttpClient::setCompletionPoster([this](std::function<void()> fn) { queue.post(std::move(fn)); });
    }
    // The client goes first, while its poster still leads to a live queue. The poster captures
    // this fixture, so it is removed next, and leftover callbacks run last, while the vectors they
    // write to still exist.
    void TearDown() override {
        HttpClient::destroyInstance();
        HttpClient::setCompletionPoster(nullptr);
        queue.drain();
    }

    HttpRequest request(const std::string& url, HttpRequest::Type type, const std::string& body) {
        HttpRequest r;
        r.setUrl(url);
        r.setRequestType(type);
        r.setRequestData(body);
        r.setTag("report");
        // Records without a lock, which is sound only because the callback runs on the thread that
        // drains the queue; the thread ids are kept so a test can check that.
        r.setResponseCallback([this](const HttpResponse& resp) {
            responses.push_back(resp);
            callbackThreads.push_back(std::this_thread::get_id());
        });
        return r;
    }

    MainQueue queue;
    std::vector<HttpResponse> responses;
    std::vector<std::thread::id> callbackThreads;
};

TEST_F(HttpClientTest, RequestReachesServerAndCompletesOnlyWhenTheMainQueueIsDrained) {
    struct Case {
        HttpRequest::Type type;
        std::string body;
        std::string requestLine;
    };
    const std::vector<Case> cases = {
        {HttpRequest::Type::POST, "&appid=A&uid=U&level_id=12&level_name=&version=9",
         "POST /LevelSuccessVer HTTP/1.1"},
        {HttpRequest::Type::GET, "", "GET /LevelSuccessVer HTTP/1.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requestLine);
        // The fixture's vectors are shared by both cases, so the previous case's result must go
        // before the size checks below.
        responses.clear();
        callbackThreads.clear();
        TinyServer server;
        ASSERT_NE(server.port(), 0);
        HttpRequest r = request(server.url("/LevelSuccessVer"), c.type, c.body);
        r.setHeaders({"X-Lanternfall: 1"});
        // Starts before the send and stops after the drain, so log lines from the whole exchange
        // are searched for the body.
        engine::logStartCapture();
        HttpClient::getInstance()->send(r);

        ReceivedRequest got;
        ASSERT_TRUE(server.waitForRequest(got));
        EXPECT_EQ(got.head.substr(0, got.head.find("\r\n")), c.requestLine);
        EXPECT_NE(got.head.find("X-Lanternfall: 1"), std::string::npos);
        EXPECT_EQ(got.body, c.body);

        // Waiting for the post first gives the emptiness check its meaning: the exchange is over,
        // yet the callback has not run.
        ASSERT_TRUE(queue.waitForPosts(1));
        EXPECT_TRUE(responses.empty()); // posted, not yet run
        queue.drain();
        auto lines = engine::logStopCapture();
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_TRUE(responses[0].succeeded) << responses[0].errorBuffer;
        EXPECT_EQ(responses[0].responseCode, 200);
        EXPECT_EQ(responses[0].body, "thanks");
        EXPECT_EQ(responses[0].tag, "report");
        EXPECT_EQ(callbackThreads[0], std::this_thread::get_id());
        for (const auto& l : lines) {
            // The GET case has an empty body, and finding an empty string succeeds in every line,
            // so the check would fail there.
            if (!c.body.empty()) {
                EXPECT_EQ(l.find(c.body), std::string::npos) << "body logged: " << l;
            }
        }
    }
}

TEST_F(HttpClientTest, RefusedConnectionCompletesWithAnError) {
    // A port just bound and released has no listener.
    int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The socket is bound but never listens, and the zero port in addr makes the kernel choose a
    // free one.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    int port = ntohs(addr.sin_port);
    ::close(sock);
    responses.clear();
    HttpClient::getInstance()->send(
        request("http://127.0.0.1:" + std::to_string(port) + "/OnEventVer", HttpRequest::Type::POST, "b"));
    ASSERT_TRUE(queue.waitForPosts(1));
    queue.drain();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].succeeded);
    EXPECT_EQ(responses[0].responseCode, 0);
    EXPECT_FALSE(responses[0].errorBuffer.empty());
}

// Covers other schemes, an empty address, a missing scheme and a leading space. No server is
// needed, as none of these may get as far as a connection.
TEST_F(HttpClientTest, OnlyWebAddressesAreSent) {
    const std::vector<std::string> refused = {
        "ftp://127.0.0.1/file", "file:///etc/passwd",     "",
        "127.0.0.1/OnEventVer", "gopher://127.0.0.1:70/", " http://127.0.0.1/"};
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        responses.clear();
        engine::logStartCapture();
        HttpClient::getInstance()->send(request(url, HttpRequest::Type::POST, "secret-body"));
        // Stops before the drain, so the single line expected below comes from the send itself.
        auto lines = engine::logStopCapture();
        // Checked without waitForPosts: the completion must already be queued when send returns.
        EXPECT_EQ(queue.size(), 1u); // completed at once, still through the main queue
        queue.drain();
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_FALSE(responses[0].succeeded);
        EXPECT_EQ(responses[0].tag, "report");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("refused"), std::string::npos);
    }
}

TEST_F(HttpClientTest, DestroyAbortsAStalledExchangeWithoutCompleting) {
    TinyServer silent(false);
    HttpClient::getInstance()->send(request(silent.url("/StartLevelVer"), HttpRequest::Type::POST, "x"));
    ReceivedRequest got;
    // Makes sure the exchange is in flight; destroying the client earlier might only cancel a
    // request that had not yet connected.
    ASSERT_TRUE(silent.waitForRequest(got));
    HttpClient::destroyInstance(); // returns well before the 30 s exchange limit
    // Runs anything that was posted, so an empty vector shows that no completion was queued, not
    // merely that none had run.
    queue.drain();
    EXPECT_TRUE(responses.empty());
}

TEST_F(HttpClientTest, WithoutAPosterCompletionsRunInTheSchedulersMainThreadQueue) {
    // Removes the poster SetUp installed, so completions take the default route.
    HttpClient::setCompletionPoster(nullptr);
    // This address is refused on the spot, so one scheduler update is enough and no waiting is
    // needed.
    HttpClient::getInstance()->send(request("mailto:nobody", HttpRequest::Type::POST, ""));
    EXPECT_TRUE(responses.empty());
    engine::Director::getInstance()->getScheduler()->update(1.f / 60);
    EXPECT_EQ(responses.size(), 1u);
    HttpClient::destroyInstance();
    engine::Director::resetInstance();
}

} // namespace
