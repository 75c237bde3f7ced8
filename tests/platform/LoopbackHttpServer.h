// LoopbackHttpServer: a small HTTP/1.1 server on 127.0.0.1 (ephemeral port) for the statistics
// tests. It serves connections one after another on its own thread and records every request
// (method, path, body) in arrival order. Silent mode reads each request and then holds the
// connection without answering, as a stalled server does. Every wait is bounded, and the
// destructor stops it promptly, so a test can never hang on it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lftest {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string body;
};

class LoopbackHttpServer {
public:
    enum class Mode { Answer, Silent };

    explicit LoopbackHttpServer(Mode mode = Mode::Answer);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool isListening() const { return _port != 0; }
    int port() const { return _port; }
    std::string baseAddress() const { return "http://127.0.0.1:" + std::to_string(_port); }

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;

    // A port on 127.0.0.1 with nobody listening (it was bound and closed again).
    static int closedPort();

private:
    void serve();
    bool readRequest(int fd, RecordedRequest& out);

    Mode _mode;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::vector<RecordedRequest> _requests;
    std::vector<int> _held; // silent mode: connections kept open until the end
    std::thread _thread;
};

} // namespace lftest
