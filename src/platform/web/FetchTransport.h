#pragma once

#include <memory>
#include <vector>

#include "platform/HttpTransport.h"

namespace Velmora::Platform {

// The browser's transport: emscripten_fetch (the page's XMLHttpRequest). Answers arrive between
// frames, in the browser's own events, and wait here until the client takes them. The browser
// itself follows redirects and lets a page read only answers of its own origin or of servers that
// allow it (CORS). A browser cannot stop a request that emscripten gave up on, so a transfer that
// is abandoned stays alive on its own until its answer comes and is then dropped.
class FetchTransport final : public HttpTransport {
public:
    // Empty where the page has no XMLHttpRequest (node).
    static std::unique_ptr<FetchTransport> Create();
    FetchTransport() = default;
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    bool Start(std::uint64_t id, const std::string& url, const HttpOptions& options,
               std::string& failure) override;
    std::vector<HttpOutcome> TakeFinished() override;
    bool Wait(int milliseconds) override;
    void AbandonAll() override;

    struct Transfer;
    void Finished(Transfer& transfer, HttpOutcome outcome);

private:
    std::vector<Transfer*> _running;
    std::vector<HttpOutcome> _finished;
};

}  // namespace Velmora::Platform
