// The HTTP client: requests are sent one after another on one worker thread (libcurl), and each
// completion callback is queued to the main thread, where it runs during a scheduler update.
// Only http:// and https:// addresses are accepted; anything else completes at once as failed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    bool succeeded = false; // the exchange completed and the status is 2xx
    long responseCode = 0;  // HTTP status, 0 when no answer arrived
    std::string body;
    std::string errorBuffer; // why it failed, "" on success
    std::string tag;         // the request's tag
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpRequest {
public:
    enum class Type { GET, POST };

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setRequestData(const char* data, size_t size) { _data.assign(data, size); }
    void setRequestData(const std::string& data) { _data = data; }
    const std::string& getRequestData() const { return _data; }
    // Whole header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    void setResponseCallback(HttpCallback callback) { _callback = std::move(callback); }
    const HttpCallback& getResponseCallback() const { return _callback; }

private:
    std::string _url;
    Type _type = Type::GET;
    std::string _data;
    std::vector<std::string> _headers;
    std::string _tag;
    HttpCallback _callback;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    // Test hook and shutdown: stops the worker (an exchange in flight is aborted, queued ones are
    // dropped without completion) and joins it.
    static void destroyInstance();

    // Queues the request; the worker starts on the first send. Callable from the main thread.
    void send(const HttpRequest& request);

    // Seconds to establish a connection (default 10) and for the whole exchange (default 30).
    // Both apply to requests sent afterwards.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;

    // Where completions go. Default: the director's scheduler, performFunctionInMainThread.
    // Tests install their own queue; an empty function restores the default.
    using Poster = std::function<void(std::function<void()>)>;
    static void setCompletionPoster(Poster poster);

    ~HttpClient();

private:
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
