/*
 * Runs HTTP GET requests through libcurl's multi interface and turns finished transfers into
 * outcomes. Start configures an easy handle and adds it to the multi handle; TakeFinished then has
 * to be called repeatedly, because its multi_perform call moves the data. Each transfer in
 * _running owns the body buffer that libcurl's write callback fills, and the id in its outcome is
 * the one given to Start. Handles are released when their outcome is taken or when AbandonAll
 * drops them.
 */
#include "platform/CurlTransport.h"

#include <algorithm>
#include <utility>

#include "platform/CurlLibrary.h"

namespace Velmora::Platform {

struct CurlTransport::Transfer {
    std::uint64_t id = 0;
    std::string body;
    std::size_t maxBodyBytes = 0;
    CURL* easy = nullptr;

    // An answer longer than the limit ends the transfer as failed.
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* userData) {
        auto* transfer = static_cast<Transfer*>(userData);
        const std::size_t bytes = size * count;
        // Returning a count other than the one delivered makes libcurl end the transfer with a
        // write error. With a limit of 10 and 8 bytes held, a chunk of 2 is kept, while a chunk of
        // 3 returns 0.
        if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
            return 0;
        }
        transfer->body.append(data, bytes);
        return bytes;
    }
};

std::unique_ptr<HttpTransport> HttpTransport::Open() {
    return CurlTransport::Create();
}

std::unique_ptr<CurlTransport> CurlTransport::Create() {
    std::unique_ptr<CurlLibrary> curl = CurlLibrary::Open();
    if (!curl) {
        return nullptr;
    }
    void* multi = curl->multi_init();
    if (multi == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<CurlTransport>(new CurlTransport(std::move(curl), multi));
}

CurlTransport::CurlTransport(std::unique_ptr<CurlLibrary> curl, void* multi)
    : _curl(std::move(curl)), _multi(multi) {}

CurlTransport::~CurlTransport() {
    // Easy handles leave the multi handle before it is cleaned up. The library object is destroyed
    // after this body, so its function pointers still work here.
    AbandonAll();
    _curl->multi_cleanup(static_cast<CURLM*>(_multi));
}

bool CurlTransport::Start(std::uint64_t id, const std::string& url, const HttpOptions& options,
                          std::string& failure) {
    CURL* easy = _curl->easy_init();
    if (easy == nullptr) {
        failure = "no transfer handle";
        return false;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->maxBodyBytes = options.maxBodyBytes;
    transfer->easy = easy;
    _curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
    // The option call is variadic and does not convert its arguments, so numeric options need a
    // long, hence the L suffix.
    _curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    _curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed: a 301 arrives as the final status, and Outcome reports it as a
    // failure.
    _curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    _curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    _curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    _curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    _curl->easy_setopt(easy, CURLOPT_USERAGENT, "TollbrookPost");
    _curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
    // libcurl keeps this raw pointer. It stays valid when _running grows, because the vector moves
    // the unique_ptr and not the Transfer it owns.
    _curl->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    _curl->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (_curl->multi_add_handle(static_cast<CURLM*>(_multi), easy) != CURLM_OK) {
        _curl->easy_cleanup(easy);
        failure = "the transfer did not start";
        return false;
    }
    _running.push_back(std::move(transfer));
    return true;
}

std::vector<HttpOutcome> CurlTransport::TakeFinished() {
    CURLM* multi = static_cast<CURLM*>(_multi);
    int stillRunning = 0;
    _curl->multi_perform(multi, &stillRunning);
    // Results are copied out before any handle is removed, since removing a handle invalidates the
    // message libcurl returned for it.
    std::vector<std::pair<Transfer*, int>> done;
    int left = 0;
    while (CURLMsg* message = _curl->multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        _curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        done.emplace_back(transfer, static_cast<int>(message->data.result));
    }
    std::vector<HttpOutcome> outcomes;
    for (auto& [transfer, result] : done) {
        auto found = std::find_if(_running.begin(), _running.end(),
                                  [transfer](const auto& running) { return running.get() == transfer; });
        if (found == _running.end()) {
            continue;
        }
        std::unique_ptr<Transfer> owned = std::move(*found);
        _running.erase(found);
        _curl->multi_remove_handle(multi, owned->easy);
        // Outcome reads the response code from the easy handle, so it has to run before
        // easy_cleanup.
        outcomes.push_back(Outcome(*owned, result));
        _curl->easy_cleanup(owned->easy);
    }
    return outcomes;
}

HttpOutcome CurlTransport::Outcome(const Transfer& transfer, int curlResult) const {
    HttpOutcome outcome;
    outcome.id = transfer.id;
    long status = 0;
    _curl->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    const auto code = static_cast<CURLcode>(curlResult);
    // A transport error takes precedence over the status. The body is handed over only for 200 to
    // 299, so a 404 yields "status 404" and no body.
    if (code != CURLE_OK) {
        outcome.failure = _curl->easy_strerror(code);
    } else if (status < 200 || status >= 300) {
        outcome.failure = "status " + std::to_string(status);
    } else {
        outcome.succeeded = true;
        outcome.body = transfer.body;
    }
    return outcome;
}

bool CurlTransport::Wait(int milliseconds) {
    int ready = 0;
    // Sleeps until a transfer has activity or the time runs out. It moves no data itself;
    // TakeFinished does that.
    _curl->multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, milliseconds, &ready);
    return true;
}

void CurlTransport::AbandonAll() {
    for (const auto& transfer : _running) {
        _curl->multi_remove_handle(static_cast<CURLM*>(_multi), transfer->easy);
        _curl->easy_cleanup(transfer->easy);
    }
    _running.clear();
}

}  // namespace Velmora::Platform
