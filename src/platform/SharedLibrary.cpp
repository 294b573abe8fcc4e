/*
 * Loads a library with dlopen and looks up its functions, turning a missing library or function
 * into a warning and a null pointer.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include <spdlog/spdlog.h>

namespace Velmora::Platform {

SharedLibrary::SharedLibrary(const char* file, std::string purpose)
    : _handle(dlopen(file, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)),
      _file(file),
      _purpose(std::move(purpose)) {
    if (_handle == nullptr) {
        spdlog::warn("{}: cannot load {} ({})", _purpose, _file, dlerror());
    }
}

void* SharedLibrary::Find(const char* name) const {
    void* symbol = _handle != nullptr ? dlsym(_handle, name) : nullptr;
    // The constructor has already logged a failed load, so lookups then stay quiet.
    if (_handle != nullptr && symbol == nullptr) {
        spdlog::warn("{}: {} has no '{}'", _purpose, _file, name);
    }
    return symbol;
}

}  // namespace Velmora::Platform
