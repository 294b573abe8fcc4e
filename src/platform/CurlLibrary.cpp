/*
 * Binds the libcurl functions the transport needs at run time and initialises the library once for
 * the returned object. Open either returns an object with every pointer bound and global_init
 * done, or returns null. The destructor pairs that initialisation with global_cleanup, so the
 * object must outlive every handle made through it.
 */
#include "platform/CurlLibrary.h"

#include <spdlog/spdlog.h>

#include "platform/SharedLibrary.h"

namespace Velmora::Platform {

std::unique_ptr<CurlLibrary> CurlLibrary::Open() {
    const SharedLibrary library("libcurl.so.4", "http: nothing will be sent");
    if (!library.Loaded()) {
        return nullptr;
    }
    std::unique_ptr<CurlLibrary> curl(new CurlLibrary);
    // The chain stops at the first symbol that fails to bind, so a partly bound library is
    // rejected as a whole.
    const bool bound = library.Bind("curl_global_init", curl->global_init) &&
                       library.Bind("curl_global_cleanup", curl->global_cleanup) &&
                       library.Bind("curl_easy_init", curl->easy_init) &&
                       library.Bind("curl_easy_setopt", curl->easy_setopt) &&
                       library.Bind("curl_easy_getinfo", curl->easy_getinfo) &&
                       library.Bind("curl_easy_cleanup", curl->easy_cleanup) &&
                       library.Bind("curl_easy_strerror", curl->easy_strerror) &&
                       library.Bind("curl_multi_init", curl->multi_init) &&
                       library.Bind("curl_multi_add_handle", curl->multi_add_handle) &&
                       library.Bind("curl_multi_remove_handle", curl->multi_remove_handle) &&
                       library.Bind("curl_multi_perform", curl->multi_perform) &&
                       library.Bind("curl_multi_poll", curl->multi_poll) &&
                       library.Bind("curl_multi_info_read", curl->multi_info_read) &&
                       library.Bind("curl_multi_cleanup", curl->multi_cleanup);
    if (!bound) {
        // Returning destroys curl, and its destructor calls a non-null global_cleanup. Clearing
        // the pointer prevents a cleanup that has no matching global_init.
        curl->global_cleanup = nullptr;
        return nullptr;
    }
    if (const CURLcode code = curl->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        spdlog::warn("http: libcurl did not initialise ({}); nothing will be sent",
                     curl->easy_strerror(code));
        // A failed global_init must not be paired with a cleanup either.
        curl->global_cleanup = nullptr;
        return nullptr;
    }
    return curl;
}

CurlLibrary::~CurlLibrary() {
    if (global_cleanup != nullptr) {
        global_cleanup();
    }
}

}  // namespace Velmora::Platform
