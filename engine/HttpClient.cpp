// The HTTP client over libcurl: one worker thread, one reused curl handle, a FIFO of requests.
// Depends on: libcurl, engine/Director + engine/Scheduler (default completion queue),
// engine/base/Log.
//
// Time-outs: 10 s to connect (the statistics reports rely on it) and 30 s for the whole exchange,
// so a server that accepts and then stalls cannot hold the single worker, and every report
// behind it, for longer than that.
//
// Lifetime: destroyInstance() aborts the exchange in flight through the progress callback and
// joins the worker. Completions already posted run later on the main thread; they hold no
// pointer to the client. The director must outlive the client (destroy the client first).
#include "engine/HttpClient.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/base/Log.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <strings.h>
#include <thread>

namespace engine {

namespace {

// Answers larger than this are cut off and reported as failed: nothing the game asks for comes
// near it, and a misbehaving server must not grow memory without bound.
constexpr size_t kMaxResponseBytes = 8u * 1024u * 1024u;

std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> slot;
    return slot;
}

std::mutex g_posterMutex;
HttpClient::Poster g_poster;

HttpClient::Poster currentPoster() {
    {
        std::lock_guard<std::mutex> lock(g_posterMutex);
        if (g_poster)
            return g_poster;
    }
    // Made on the main thread here so the worker only ever looks the director up.
    Director::getInstance();
    return [](std::function<void()> fn) {
        if (Director* d = Director::peekInstance())
            d->getScheduler()->performFunctionInMainThread(std::move(fn));
        else
            logAt(LogLevel::Warn, "HttpClient: no director, completion dropped");
    };
}

bool hasWebScheme(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

// The address without its query or any "user:password@", for log lines: those may carry ids
// and secrets.
std::string loggable(const std::string& url) {
    std::string s = url.substr(0, url.find_first_of("?#"));
    size_t scheme = s.find("://");
    if (scheme != std::string::npos) {
        size_t hostStart = scheme + 3;
        size_t at = s.find('@', hostStart);
        if (at != std::string::npos && at < s.find('/', hostStart))
            s.erase(hostStart, at + 1 - hostStart);
    }
    if (s.size() > 120)
        s = s.substr(0, 120) + "...";
    return s;
}

struct Job {
    HttpRequest request;
    long connectTimeout;
    long totalTimeout;
    HttpClient::Poster poster;
};

struct Received {
    std::string body;
    bool overflow = false;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Received*>(user);
    size_t n = size * count;
    if (r->body.size() + n > kMaxResponseBytes) {
        r->overflow = true;
        return 0; // curl ends the transfer with CURLE_WRITE_ERROR
    }
    r->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

void complete(const Job& job, HttpResponse response) {
    const HttpCallback& cb = job.request.getResponseCallback();
    if (!cb || !job.poster)
        return;
    HttpCallback callback = cb;
    job.poster([callback, response = std::move(response)]() { callback(response); });
}

} // namespace

struct HttpClient::Impl {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    bool stopping = false;
    std::atomic<bool> abort{false};
    std::thread worker;
    std::atomic<int> connectTimeout{10};
    std::atomic<int> totalTimeout{30};

    void run() {
        CURL* curl = curl_easy_init();
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [&] { return stopping || !queue.empty(); });
                if (stopping)
                    break;
                job = std::move(queue.front());
                queue.pop_front();
            }
            HttpResponse response = curl ? perform(curl, job) : HttpResponse{};
            if (!curl)
                response.errorBuffer = "curl unavailable";
            response.tag = job.request.getTag();
            if (!response.succeeded && !abort.load())
                logAt(LogLevel::Info, "HttpClient: %s failed: %s", loggable(job.request.getUrl()).c_str(),
                      response.errorBuffer.c_str());
            if (abort.load())
                break; // shutting down: nobody is left to hear about it
            complete(job, std::move(response));
        }
        if (curl)
            curl_easy_cleanup(curl);
    }

    HttpResponse perform(CURL* curl, const Job& job) {
        const HttpRequest& req = job.request;
        HttpResponse response;
        Received received;
        char errbuf[CURL_ERROR_SIZE] = {0};

        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, req.getUrl().c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, job.totalTimeout);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
        if (req.getRequestType() == HttpRequest::Type::POST) {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.getRequestData().data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(req.getRequestData().size()));
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        curl_slist* headers = nullptr;
        for (const auto& h : req.getHeaders())
            headers = curl_slist_append(headers, h.c_str());
        if (headers)
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

        CURLcode rc = curl_easy_perform(curl);
        curl_slist_free_all(headers);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);

        if (received.overflow) {
            response.errorBuffer = "response too large";
        } else if (rc != CURLE_OK) {
            response.errorBuffer = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        } else if (response.responseCode < 200 || response.responseCode >= 300) {
            response.errorBuffer = "HTTP status " + std::to_string(response.responseCode);
        } else {
            response.succeeded = true;
        }
        if (!received.overflow)
            response.body = std::move(received.body);
        logAt(LogLevel::Debug, "HttpClient: %s %s -> %ld",
              req.getRequestType() == HttpRequest::Type::POST ? "POST" : "GET",
              loggable(req.getUrl()).c_str(), response.responseCode);
        return response;
    }
};

HttpClient* HttpClient::getInstance() {
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new HttpClient());
    return slot.get();
}

void HttpClient::destroyInstance() {
    instanceSlot().reset();
}

HttpClient::HttpClient() : _impl(new Impl) {
    // Not thread-safe in libcurl, so done once here on the main thread before any worker exists.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() {
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(_impl->mutex);
        _impl->stopping = true;
        _impl->abort.store(true);
        dropped = _impl->queue.size();
        _impl->queue.clear();
    }
    _impl->wake.notify_all();
    if (_impl->worker.joinable())
        _impl->worker.join();
    if (dropped)
        logAt(LogLevel::Debug, "HttpClient: %zu queued request(s) dropped at shutdown", dropped);
}

void HttpClient::send(const HttpRequest& request) {
    Job job{request, _impl->connectTimeout.load(), _impl->totalTimeout.load(), currentPoster()};
    if (!hasWebScheme(request.getUrl())) {
        logAt(LogLevel::Warn, "HttpClient: refused %s: only http and https addresses are sent",
              loggable(request.getUrl()).c_str());
        HttpResponse response;
        response.errorBuffer = "unsupported address";
        response.tag = request.getTag();
        complete(job, std::move(response));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_impl->mutex);
        _impl->queue.push_back(std::move(job));
        if (!_impl->worker.joinable())
            _impl->worker = std::thread([impl = _impl.get()] { impl->run(); });
    }
    _impl->wake.notify_one();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    _impl->connectTimeout.store(seconds > 0 ? seconds : 10);
}
int HttpClient::getTimeoutForConnect() const {
    return _impl->connectTimeout.load();
}
void HttpClient::setTimeoutForRead(int seconds) {
    _impl->totalTimeout.store(seconds > 0 ? seconds : 30);
}
int HttpClient::getTimeoutForRead() const {
    return _impl->totalTimeout.load();
}

void HttpClient::setCompletionPoster(Poster poster) {
    std::lock_guard<std::mutex> lock(g_posterMutex);
    g_poster = std::move(poster);
}

} // namespace engine
