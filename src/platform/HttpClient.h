#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/HttpTransport.h"

namespace Velmora::Platform {

// HTTP GET requests on the platform's transport (libcurl on the desktop, the browser's fetch in
// the page), driven from Update on the main thread: no frame ever waits on the network. A few
// requests run at once; the next ones wait in a bounded queue, and a request beyond it is
// dropped. A failed request (no connection, timeout, an answer that is not HTTP or not 2xx) is
// dropped without retry and logged at debug level. When the client goes away (the world ends) it
// waits a short while for the requests still running; a browser cannot wait, so there they are
// given up at once. One per world, on a hidden object kept across scene changes, created with the
// first request; the transport (and libcurl) is opened only then.
class HttpClient : public Component {
public:
    static constexpr const char* kObjectName = "HttpClient";

    using Options = HttpOptions;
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
    struct Request {
        std::uint64_t id = 0;
        std::string url;
        std::string logName;
        SuccessCallback onSuccess;
    };

    bool EnsureOpen();
    void StartQueued();
    void Start(Request request);
    // Takes the transfers that ended and finishes them.
    void Collect(bool runCallbacks);
    void Finish(const Request& request, const HttpOutcome& outcome, bool runCallbacks);

    std::unique_ptr<HttpTransport> _transport;
    bool _openFailed = false;
    std::uint64_t _nextId = 1;
    std::deque<Request> _queue;
    std::vector<Request> _running;
    int _succeeded = 0;
    int _failed = 0;
};

}  // namespace Velmora::Platform
