#include "platform/HttpClient.h"

#include <algorithm>
#include <chrono>

#include <spdlog/spdlog.h>

#include "platform/CurlLibrary.h"
#include "platform/World.h"

namespace Velmora::Platform {

struct HttpClient::Request {
    std::string url;
    std::string logName;
    SuccessCallback onSuccess;
    std::string body;
    std::size_t maxBodyBytes = 0;
    CURL* easy = nullptr;

    // An answer longer than the limit ends the transfer as failed.
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* userData) {
        auto* request = static_cast<Request*>(userData);
        const std::size_t bytes = size * count;
        if (request->body.size() + bytes > request->maxBodyBytes) {
            return 0;
        }
        request->body.append(data, bytes);
        return bytes;
    }
};

HttpClient& HttpClient::Of(World& world) {
    if (HttpClient* client = Find(world)) {
        return *client;
    }
    SceneObject& host = world.CreateObject(kObjectName);
    world.DontDestroyOnSceneChange(host);
    return host.AddComponent<HttpClient>();
}

HttpClient* HttpClient::Find(const World& world) {
    const SceneObject* host = world.Find(kObjectName);
    return host != nullptr ? host->GetComponent<HttpClient>() : nullptr;
}

bool HttpClient::EnsureOpen() {
    if (_multi != nullptr) {
        return true;
    }
    if (_openFailed) {
        return false;
    }
    _curl = CurlLibrary::Open();
    if (_curl) {
        _multi = _curl->multi_init();
    }
    _openFailed = _multi == nullptr;
    return !_openFailed;
}

void HttpClient::Get(const std::string& url, SuccessCallback onSuccess, const std::string& logName) {
    if (!EnsureOpen()) {
        ++_failed;
        spdlog::debug("http: GET {} dropped: no HTTP library", logName);
        return;
    }
    if (_queue.size() >= options.maxQueued) {
        ++_failed;
        spdlog::debug("http: GET {} dropped: {} requests already wait", logName, _queue.size());
        return;
    }
    auto request = std::make_unique<Request>();
    request->url = url;
    request->logName = logName;
    request->onSuccess = std::move(onSuccess);
    request->maxBodyBytes = options.maxBodyBytes;
    _queue.push_back(std::move(request));
    StartQueued();
}

void HttpClient::StartQueued() {
    while (!_queue.empty() && InFlight() < options.maxInFlight) {
        std::unique_ptr<Request> request = std::move(_queue.front());
        _queue.pop_front();
        Start(std::move(request));
    }
}

void HttpClient::Start(std::unique_ptr<Request> request) {
    CURL* easy = _curl->easy_init();
    if (easy == nullptr) {
        ++_failed;
        spdlog::debug("http: GET {} dropped: no transfer handle", request->logName);
        return;
    }
    request->easy = easy;
    _curl->easy_setopt(easy, CURLOPT_URL, request->url.c_str());
    _curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    _curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    _curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    _curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    _curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    _curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    _curl->easy_setopt(easy, CURLOPT_USERAGENT, "TollbrookPost");
    _curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::WriteBody);
    _curl->easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    _curl->easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    if (_curl->multi_add_handle(static_cast<CURLM*>(_multi), easy) != CURLM_OK) {
        ++_failed;
        spdlog::debug("http: GET {} dropped: the transfer did not start", request->logName);
        _curl->easy_cleanup(easy);
        return;
    }
    _running.push_back(std::move(request));
}

void HttpClient::Update() {
    if (_multi != nullptr && (!_running.empty() || !_queue.empty())) {
        Perform(true);
        StartQueued();
    }
}

void HttpClient::Perform(bool runCallbacks) {
    CURLM* multi = static_cast<CURLM*>(_multi);
    int stillRunning = 0;
    _curl->multi_perform(multi, &stillRunning);
    std::vector<std::pair<Request*, int>> done;
    int left = 0;
    while (CURLMsg* message = _curl->multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Request* request = nullptr;
        _curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        done.emplace_back(request, static_cast<int>(message->data.result));
    }
    for (auto& [request, result] : done) {
        auto found = std::find_if(_running.begin(), _running.end(),
                                  [request](const auto& running) { return running.get() == request; });
        if (found == _running.end()) {
            continue;
        }
        std::unique_ptr<Request> owned = std::move(*found);
        _running.erase(found);
        _curl->multi_remove_handle(multi, owned->easy);
        Finish(*owned, result, runCallbacks);
        _curl->easy_cleanup(owned->easy);
    }
}

void HttpClient::Finish(Request& request, int curlResult, bool runCallbacks) {
    long status = 0;
    _curl->easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
    const auto code = static_cast<CURLcode>(curlResult);
    if (code != CURLE_OK || status < 200 || status >= 300) {
        ++_failed;
        spdlog::debug(
            "http: GET {} failed: {}", request.logName,
            code != CURLE_OK ? std::string(_curl->easy_strerror(code)) : "status " + std::to_string(status));
        return;
    }
    ++_succeeded;
    if (runCallbacks && request.onSuccess) {
        request.onSuccess(request.body);
    }
}

void HttpClient::OnDestroy() {
    if (_multi == nullptr) {
        return;
    }
    // The requests still running get a short while; callbacks are not run any more, since the
    // world is going away around them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.exitWaitMs);
    StartQueued();
    while (!_running.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        int ready = 0;
        _curl->multi_poll(static_cast<CURLM*>(_multi), nullptr, 0,
                          static_cast<int>(std::min<long>(left.count(), 50)), &ready);
        Perform(false);
        StartQueued();
    }
    CURLM* multi = static_cast<CURLM*>(_multi);
    for (auto& request : _running) {
        spdlog::debug("http: GET {} abandoned at exit", request->logName);
        _curl->multi_remove_handle(multi, request->easy);
        _curl->easy_cleanup(request->easy);
    }
    for (auto& request : _queue) {
        spdlog::debug("http: GET {} abandoned at exit", request->logName);
    }
    _running.clear();
    _queue.clear();
    _curl->multi_cleanup(multi);
    _multi = nullptr;
}

}  // namespace Velmora::Platform
