/*
 * Sends HTTP GET requests through Emscripten's fetch and collects their outcomes until
 * TakeFinished is called. Start hands a Transfer to the browser's fetch as user data; OnFetchEnded
 * turns the answer into an HttpOutcome, passes it to the transport and frees both. A transport can
 * go away while requests still run, because AbandonAll cuts the link back to it.
 */
#include "platform/web/FetchTransport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>

#include <emscripten.h>
#include <emscripten/fetch.h>
#include <spdlog/spdlog.h>

namespace Velmora::Platform {

// Owned by its fetch: deleted when the fetch ends, whether or not a transport still waits for it.
struct FetchTransport::Transfer {
    std::uint64_t id = 0;
    std::size_t maxBodyBytes = 0;
    // Null once the transport has abandoned the request; the callback then drops the answer and
    // only cleans up.
    FetchTransport* owner = nullptr;
};

namespace {

// clang-format off
EM_JS(int, PageCanFetch, (), { return typeof XMLHttpRequest !== "undefined"; });
// clang-format on

bool IsHttpUrl(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        return url.size() >= scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(), [](char expected, char actual) {
                   return expected == std::tolower(static_cast<unsigned char>(actual));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

HttpOutcome OutcomeOf(const emscripten_fetch_t& fetch, std::size_t maxBodyBytes) {
    HttpOutcome outcome;
    const auto bytes = static_cast<std::size_t>(fetch.numBytes);
    // Tested before the range check, which would otherwise report a bare "status 0".
    if (fetch.status == 0) {
        outcome.failure = "no answer (no connection, a timeout, or refused by the browser)";
    } else if (fetch.status < 200 || fetch.status >= 300) {
        outcome.failure = "status " + std::to_string(fetch.status);
    } else if (bytes > maxBodyBytes) {
        outcome.failure = "an answer of " + std::to_string(bytes) + " bytes is too long";
    } else {
        outcome.succeeded = true;
        outcome.body.assign(fetch.data, bytes);
    }
    return outcome;
}

// Both the success and the error callback: the fetch has ended either way.
void OnFetchEnded(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<FetchTransport::Transfer*>(fetch->userData);
    if (transfer->owner != nullptr) {
        HttpOutcome outcome = OutcomeOf(*fetch, transfer->maxBodyBytes);
        outcome.id = transfer->id;
        // Must come before the delete, since Finished looks the transfer up by its address. The
        // body was already copied out of the fetch, whose buffer goes with emscripten_fetch_close.
        transfer->owner->Finished(*transfer, std::move(outcome));
    }
    delete transfer;
    emscripten_fetch_close(fetch);
}

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::Open() {
    return FetchTransport::Create();
}

std::unique_ptr<FetchTransport> FetchTransport::Create() {
    // Emscripten's fetch is built on XMLHttpRequest, so without it the caller gets null instead of
    // a transport.
    if (PageCanFetch() == 0) {
        spdlog::warn("http: this runtime has no XMLHttpRequest; nothing will be sent");
        return nullptr;
    }
    return std::make_unique<FetchTransport>();
}

FetchTransport::~FetchTransport() {
    AbandonAll();
}

bool FetchTransport::Start(std::uint64_t id, const std::string& url, const HttpOptions& options,
                           std::string& failure) {
    if (!IsHttpUrl(url)) {
        failure = "not an http or https address";
        return false;
    }
    auto* transfer = new Transfer{id, options.maxBodyBytes, this};
    emscripten_fetch_attr_t attributes;
    // Resets the whole structure, so it has to run before the fields are filled in.
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(options.timeoutMs);
    attributes.userData = transfer;
    attributes.onsuccess = OnFetchEnded;
    attributes.onerror = OnFetchEnded;
    // Listed first: a request the browser refuses at once may end inside emscripten_fetch.
    _running.push_back(transfer);
    if (emscripten_fetch(&attributes, url.c_str()) == nullptr) {
        _running.pop_back();
        delete transfer;
        failure = "the browser did not start the request";
        return false;
    }
    return true;
}

void FetchTransport::Finished(Transfer& transfer, HttpOutcome outcome) {
    _running.erase(std::remove(_running.begin(), _running.end(), &transfer), _running.end());
    _finished.push_back(std::move(outcome));
}

std::vector<HttpOutcome> FetchTransport::TakeFinished() {
    // Leaves the list empty, so each outcome is handed out once.
    return std::exchange(_finished, {});
}

bool FetchTransport::Wait(int /*milliseconds*/) {
    // Returns at once: blocking the page's thread would hold back the callbacks that deliver the
    // answers.
    return false;
}

void FetchTransport::AbandonAll() {
    for (Transfer* transfer : _running) {
        // The requests are not cancelled, and their callbacks still hold these transfers, so they
        // are detached here and not deleted.
        transfer->owner = nullptr;
    }
    _running.clear();
    _finished.clear();
}

}  // namespace Velmora::Platform
