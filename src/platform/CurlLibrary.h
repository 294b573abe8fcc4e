#pragma once

#include <memory>

#include <curl/curl.h>

namespace Velmora::Platform {

// libcurl, opened with dlopen when the first request is made, so a run that sends nothing never
// loads it (nor its TLS libraries). The header gives the types; the calls go through these
// pointers.
struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    void (*global_cleanup)() = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL* handle) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* handle) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* handle) = nullptr;
    CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned count, int timeoutMs,
                            int* numfds) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;

    // Loads libcurl and initialises it; empty (with a log line) when it is not installed.
    static std::unique_ptr<CurlLibrary> Open();
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

private:
    CurlLibrary() = default;
};

}  // namespace Velmora::Platform
