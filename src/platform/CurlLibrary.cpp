#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <spdlog/spdlog.h>

namespace Velmora::Platform {

namespace {

template <class Function>
bool Bind(void* handle, const char* name, Function& target) {
    target = reinterpret_cast<Function>(dlsym(handle, name));
    if (target == nullptr) {
        spdlog::warn("http: libcurl has no '{}'; nothing will be sent", name);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::Open() {
    // Never unloaded: its TLS library registers exit handlers of its own.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        spdlog::warn("http: cannot load libcurl ({}); nothing will be sent", dlerror());
        return nullptr;
    }
    std::unique_ptr<CurlLibrary> curl(new CurlLibrary);
    curl->_handle = handle;
    const bool bound = Bind(handle, "curl_global_init", curl->global_init) &&
                       Bind(handle, "curl_global_cleanup", curl->global_cleanup) &&
                       Bind(handle, "curl_easy_init", curl->easy_init) &&
                       Bind(handle, "curl_easy_setopt", curl->easy_setopt) &&
                       Bind(handle, "curl_easy_getinfo", curl->easy_getinfo) &&
                       Bind(handle, "curl_easy_cleanup", curl->easy_cleanup) &&
                       Bind(handle, "curl_easy_strerror", curl->easy_strerror) &&
                       Bind(handle, "curl_multi_init", curl->multi_init) &&
                       Bind(handle, "curl_multi_add_handle", curl->multi_add_handle) &&
                       Bind(handle, "curl_multi_remove_handle", curl->multi_remove_handle) &&
                       Bind(handle, "curl_multi_perform", curl->multi_perform) &&
                       Bind(handle, "curl_multi_poll", curl->multi_poll) &&
                       Bind(handle, "curl_multi_info_read", curl->multi_info_read) &&
                       Bind(handle, "curl_multi_cleanup", curl->multi_cleanup);
    if (!bound) {
        curl->global_cleanup = nullptr;
        return nullptr;
    }
    if (const CURLcode code = curl->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        spdlog::warn("http: libcurl did not initialise ({}); nothing will be sent",
                     curl->easy_strerror(code));
        curl->global_cleanup = nullptr;
        return nullptr;
    }
    return curl;
}

CurlLibrary::~CurlLibrary() {
    if (global_cleanup != nullptr) {
        global_cleanup();
    }
    if (_handle != nullptr) {
        dlclose(_handle);
    }
}

}  // namespace Velmora::Platform
