#pragma once

#include <string>

namespace Velmora::Platform {

// A library opened with dlopen on first use, so a run that never needs it never loads it (nor
// what it brings). It is never unloaded: the libraries it pulls in may keep exit handlers and
// state of their own. `purpose` starts its log lines and says what goes missing without it.
class SharedLibrary {
public:
    // Logs when the library cannot be loaded.
    SharedLibrary(const char* file, std::string purpose);

    bool Loaded() const { return _handle != nullptr; }
    // Finds a function; logs and answers false when the library has none of that name.
    template <class Function>
    bool Bind(const char* name, Function& target) const {
        target = reinterpret_cast<Function>(Find(name));
        return target != nullptr;
    }

private:
    void* Find(const char* name) const;

    void* _handle = nullptr;
    std::string _file;
    std::string _purpose;
};

}  // namespace Velmora::Platform
