#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Velmora {

// A small sound data folder in a fresh temporary directory, removed again with the object.
// Tests change `catalogs` (keyed by catalog name) before Write to make broken variants.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& Dir() const { return _dir; }
    void Write() const;
    void WriteRaw(std::string_view catalog, std::string_view text) const;

    std::map<std::string, nlohmann::json> catalogs;

private:
    std::filesystem::path _dir;
};

}  // namespace Velmora
