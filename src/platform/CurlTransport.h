#pragma once

#include <memory>
#include <vector>

#include "platform/HttpTransport.h"

namespace Velmora::Platform {

struct CurlLibrary;

// The desktop's transport: libcurl's multi interface, driven without blocking from the frame.
class CurlTransport final : public HttpTransport {
public:
    // Empty when libcurl cannot be loaded.
    static std::unique_ptr<CurlTransport> Create();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    bool Start(std::uint64_t id, const std::string& url, const HttpOptions& options,
               std::string& failure) override;
    std::vector<HttpOutcome> TakeFinished() override;
    bool Wait(int milliseconds) override;
    void AbandonAll() override;

private:
    struct Transfer;

    CurlTransport(std::unique_ptr<CurlLibrary> curl, void* multi);
    HttpOutcome Outcome(const Transfer& transfer, int curlResult) const;

    std::unique_ptr<CurlLibrary> _curl;
    void* _multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> _running;
};

}  // namespace Velmora::Platform
