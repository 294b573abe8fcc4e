#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Platform {

struct HttpOptions {
    int maxInFlight = 4;
    std::size_t maxQueued = 32;
    long timeoutMs = 10000;
    long connectTimeoutMs = 5000;
    long exitWaitMs = 1000;
    std::size_t maxBodyBytes = 64 * 1024;
};

// How one GET ended: the body of a 2xx answer, or why there is none.
struct HttpOutcome {
    std::uint64_t id = 0;
    bool succeeded = false;
    std::string body;
    std::string failure;
};

// The platform's half of the HTTP client: starts GET transfers without ever blocking a frame and
// hands over those that ended. The desktop's runs on libcurl, the browser's on emscripten_fetch.
// Only http and https addresses are fetched, and an answer longer than `maxBodyBytes` fails.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // The platform's transport; empty (with a log line) where the platform has none.
    static std::unique_ptr<HttpTransport> Open();

    // False, with the reason in `failure`, when the transfer could not start.
    virtual bool Start(std::uint64_t id, const std::string& url, const HttpOptions& options,
                       std::string& failure) = 0;
    // The transfers that ended since the last call.
    virtual std::vector<HttpOutcome> TakeFinished() = 0;
    // Waits up to `milliseconds` for the running transfers to move on; false where the platform
    // cannot wait at all (a browser answers only between frames).
    virtual bool Wait(int milliseconds) = 0;
    // Gives up every running transfer; none of them is reported any more.
    virtual void AbandonAll() = 0;
};

}  // namespace Velmora::Platform
