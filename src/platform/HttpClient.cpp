/*
 * Runs GET requests a few at a time and hands successful bodies to their callbacks from Update.
 * Get puts a request in _queue, StartQueued moves it to _running while there is room, and Collect
 * matches ended transfers to it by id. OnDestroy drains what it can before a deadline, without
 * callbacks.
 */
#include "platform/HttpClient.h"

#include <algorithm>
#include <chrono>

#include <spdlog/spdlog.h>

#include "platform/World.h"

namespace Velmora::Platform {

HttpClient& HttpClient::Of(World& world) {
    if (HttpClient* client = Find(world)) {
        return *client;
    }
    SceneObject& host = world.CreateObject(kObjectName);
    world.DontDestroyOnSceneChange(host);
    return host.AddComponent<HttpClient>();
}

// Creates nothing, so asking for the client does not bring one into being as Of does.
HttpClient* HttpClient::Find(const World& world) {
    const SceneObject* host = world.Find(kObjectName);
    return host != nullptr ? host->GetComponent<HttpClient>() : nullptr;
}

bool HttpClient::EnsureOpen() {
    if (_transport) {
        return true;
    }
    if (_openFailed) {
        return false;
    }
    _transport = HttpTransport::Open();
    // A failed opening is remembered, so later requests are dropped at once instead of trying
    // again.
    _openFailed = !_transport;
    return !_openFailed;
}

void HttpClient::Get(const std::string& url, SuccessCallback onSuccess, const std::string& logName) {
    if (!EnsureOpen()) {
        ++_failed;
        spdlog::debug("http: GET {} dropped: no HTTP library", logName);
        return;
    }
    // With the default options 4 requests run and 32 wait, so the 37th made in one frame is
    // dropped. Its callback is not called.
    if (_queue.size() >= options.maxQueued) {
        ++_failed;
        spdlog::debug("http: GET {} dropped: {} requests already wait", logName, _queue.size());
        return;
    }
    _queue.push_back(Request{_nextId++, url, logName, std::move(onSuccess)});
    StartQueued();
}

void HttpClient::StartQueued() {
    while (!_queue.empty() && InFlight() < options.maxInFlight) {
        Request request = std::move(_queue.front());
        _queue.pop_front();
        Start(std::move(request));
    }
}

void HttpClient::Start(Request request) {
    std::string failure;
    // A request that cannot start never enters _running, so it takes no slot and StartQueued goes
    // on to the next.
    if (!_transport->Start(request.id, request.url, options, failure)) {
        ++_failed;
        spdlog::debug("http: GET {} dropped: {}", request.logName, failure);
        return;
    }
    _running.push_back(std::move(request));
}

void HttpClient::Update() {
    if (_transport && (!_running.empty() || !_queue.empty())) {
        // Collecting first frees slots that waiting requests can take in the same frame.
        Collect(true);
        StartQueued();
    }
}

void HttpClient::Collect(bool runCallbacks) {
    for (const HttpOutcome& outcome : _transport->TakeFinished()) {
        auto found = std::find_if(_running.begin(), _running.end(),
                                  [&outcome](const Request& running) { return running.id == outcome.id; });
        if (found == _running.end()) {
            continue;
        }
        // Moved out and erased before Finish, because the callback may call Get, which can grow
        // _running and invalidate the iterator.
        Request request = std::move(*found);
        _running.erase(found);
        Finish(request, outcome, runCallbacks);
    }
}

void HttpClient::Finish(const Request& request, const HttpOutcome& outcome, bool runCallbacks) {
    if (!outcome.succeeded) {
        ++_failed;
        spdlog::debug("http: GET {} failed: {}", request.logName, outcome.failure);
        return;
    }
    ++_succeeded;
    if (runCallbacks && request.onSuccess) {
        request.onSuccess(outcome.body);
    }
}

void HttpClient::OnDestroy() {
    if (!_transport) {
        return;
    }
    // The requests still running get a short while; callbacks are not run any more, since the
    // world is going away around them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.exitWaitMs);
    StartQueued();
    while (!_running.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Each wait is at most 50 ms and never longer than the time left: with 20 ms to go it
        // waits 20. A transport that cannot wait ends the loop at once.
        if (left.count() <= 0 || !_transport->Wait(static_cast<int>(std::min<long>(left.count(), 50)))) {
            break;
        }
        Collect(false);
        // Waiting requests still get their turn as slots free up, within the same deadline.
        StartQueued();
    }
    for (const Request& request : _running) {
        spdlog::debug("http: GET {} abandoned at exit", request.logName);
    }
    for (const Request& request : _queue) {
        spdlog::debug("http: GET {} abandoned at exit", request.logName);
    }
    _transport->AbandonAll();
    _running.clear();
    _queue.clear();
    _transport.reset();
}

}  // namespace Velmora::Platform
