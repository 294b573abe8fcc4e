#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace Velmora::Platform {

struct CurlLibrary;

// HTTP GET requests on libcurl's multi interface, driven from Update on the main thread: no
// frame ever waits on the network. A few requests run at once; the next ones wait in a bounded
// queue, and a request beyond it is dropped. A failed request (no connection, timeout, an answer
// that is not HTTP or not 2xx) is dropped without retry and logged at debug level. When the
// client goes away (the world ends) it waits a short while for the requests still running.
// One per world, on a hidden object kept across scene changes, created with the first request;
// libcurl is loaded only then.
class HttpClient : public Component {
public:
    static constexpr const char* kObjectName = "HttpClient";

    struct Options {
        int maxInFlight = 4;
        std::size_t maxQueued = 32;
        long timeoutMs = 10000;
        long connectTimeoutMs = 5000;
        long exitWaitMs = 1000;
        std::size_t maxBodyBytes = 64 * 1024;
    };
    using SuccessCallback = std::function<void(const std::string& body)>;

    static HttpClient& Of(World& world);
    static HttpClient* Find(const World& world);

    Options options;

    // `logName` stands for the request in log lines, so a URL with private values never reaches
    // the log. `onSuccess` runs on a later frame with the body of a 2xx answer.
    void Get(const std::string& url, SuccessCallback onSuccess, const std::string& logName);

    int InFlight() const { return static_cast<int>(_running.size()); }
    std::size_t Queued() const { return _queue.size(); }
    int Succeeded() const { return _succeeded; }
    int Failed() const { return _failed; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Request;

    bool EnsureOpen();
    void StartQueued();
    void Start(std::unique_ptr<Request> request);
    // Drives the transfers once without blocking and finishes those that ended.
    void Perform(bool runCallbacks);
    void Finish(Request& request, int curlResult, bool runCallbacks);

    std::unique_ptr<CurlLibrary> _curl;
    void* _multi = nullptr;
    bool _openFailed = false;
    std::deque<std::unique_ptr<Request>> _queue;
    std::vector<std::unique_ptr<Request>> _running;
    int _succeeded = 0;
    int _failed = 0;
};

}  // namespace Velmora::Platform
