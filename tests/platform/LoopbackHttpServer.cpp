#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace lftest {

namespace {
// No poll waits longer than this, so the thread soon notices _stop.
constexpr int kSliceMs = 10;
constexpr int kReadGiveUpMs = 3000;
constexpr size_t kMaxRequestBytes = 4u << 20;

// Binds to port 0, which lets the system pick a free port, and reads the choice back with
// getsockname. On failure it returns -1 and leaves port as it was.
int bindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer(Mode mode) : _mode(mode) {
    int port = 0;
    _listen = bindLoopback(port);
    if (_listen >= 0 && ::listen(_listen, 16) == 0) {
        _port = port;
        _thread = std::thread([this] { serve(); });
    }
}

LoopbackHttpServer::~LoopbackHttpServer() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    // _held is touched only by the serving thread, so after the join it can be read without the
    // lock.
    for (int fd : _held) ::close(fd);
    if (_listen >= 0) ::close(_listen);
}

// Takes a free port and closes it without ever listening, so a connection to it is refused.
int LoopbackHttpServer::closedPort() {
    int port = 0;
    int fd = bindLoopback(port);
    if (fd >= 0) ::close(fd);
    return port;
}

// Returns a copy made under the lock, so a test can index it while the thread goes on recording.
std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests.size();
}

void LoopbackHttpServer::serve() {
    while (!_stop) {
        pollfd p{_listen, POLLIN, 0};
        if (::poll(&p, 1, kSliceMs) <= 0) continue;
        int fd = ::accept(_listen, nullptr, nullptr);
        if (fd < 0) continue;
        RecordedRequest request;
        if (!readRequest(fd, request)) {
            ::close(fd);
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Recorded before the answer is sent, so a client that has its answer is already
            // counted.
            _requests.push_back(request);
        }
        if (_mode == Mode::Silent) {
            // Kept open until the destructor; closing it would end the client's wait early.
            _held.push_back(fd);
            continue;
        }
        // The length of 2 matches "ok", and the send leaves out the array's final NUL.
        // MSG_NOSIGNAL keeps a client that has gone away from killing the process with SIGPIPE.
        static const char kAnswer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        (void)!::send(fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
        ::close(fd);
    }
}

// Reads the head and a Content-Length body; false on a broken or endless request.
bool LoopbackHttpServer::readRequest(int fd, RecordedRequest& out) {
    std::string data;
    size_t headEnd = std::string::npos;
    size_t bodyLength = 0;
    // Only idle slices count towards the limit; time spent receiving data does not.
    for (int waited = 0; waited < kReadGiveUpMs && !_stop;) {
        // The 4 is the blank line after the head: a head of 80 bytes and a body of 20 are complete
        // at 104 bytes.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kSliceMs) <= 0) {
            waited += kSliceMs;
            continue;
        }
        char buffer[4096];
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, size_t(n));
        if (data.size() > kMaxRequestBytes) return false;
        // Searches all the data so far, so an end mark split between two reads is still found.
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::string head = data.substr(0, headEnd);
            size_t at = 0;
            // Starts at the first line break, which skips the request line. Header names are
            // compared without regard to case, and 15 is the length of "Content-Length:".
            while ((at = head.find("\r\n", at)) != std::string::npos) {
                at += 2;
                if (strncasecmp(head.c_str() + at, "Content-Length:", 15) == 0)
                    bodyLength = size_t(std::strtoul(head.c_str() + at + 15, nullptr, 10));
            }
            // Refuses a too long body before it arrives, and keeps the sums with bodyLength from
            // overflowing.
            if (bodyLength > kMaxRequestBytes) return false;
        }
    }
    // The loop also ends on a time-out or on _stop, so completeness is checked again.
    if (headEnd == std::string::npos || data.size() < headEnd + 4 + bodyLength) return false;
    // In "POST /OnEventVer HTTP/1.1" the spaces are at 4 and 16, so the path is the 11 characters
    // from 5.
    size_t sp1 = data.find(' ');
    size_t sp2 = data.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return false;
    out.method = data.substr(0, sp1);
    out.path = data.substr(sp1 + 1, sp2 - sp1 - 1);
    out.body = data.substr(headEnd + 4, bodyLength);
    return true;
}

} // namespace lftest
