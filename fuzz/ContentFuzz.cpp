// Feeds the content reader one damaged file at a time. The first byte of an input picks a file of
// a sound copy of the data folder and the rest of the input replaces it; then the whole folder is
// read as the start reads it. When it reads cleanly, the layouts' curves are built and walked, as
// the location template does with them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>

#include "catalogs/GameContent.h"
#include "platform/Curve.h"

namespace {

using Velmora::ContentReport;
using Velmora::GameContent;
using Velmora::LocationLayout;

constexpr const char* kFiles[] = {"catalogs/InterfaceTypesManager.json",
                                  "catalogs/LevelTypesManager.json",
                                  "catalogs/LocationTypesManager.json",
                                  "catalogs/OfficeTypesManager.json",
                                  "catalogs/PostSubjectTypesManager.json",
                                  "interface/portrait.json",
                                  "locations/location1.json",
                                  "locations/location2.json"};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const char* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

// A copy of the shipped data folder, removed at exit, with each file's sound text kept.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tollbrook-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        }
        _dir = pattern;
        std::filesystem::copy(TOLLBROOK_DATA_DIR, _dir, std::filesystem::copy_options::recursive);
        for (const char* file : kFiles) {
            _sound[file] = ReadFile(_dir / file);
        }
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

    const std::filesystem::path& Dir() const { return _dir; }
    const std::string& Sound(const char* file) const { return _sound.at(file); }

private:
    std::filesystem::path _dir;
    std::map<std::string, std::string> _sound;
};

void Walk(const std::vector<glm::vec3>& points, bool closed) {
    const Velmora::Platform::Curve curve(points, closed);
    float tf = 0.0f;
    int direction = 1;
    curve.Move(tf, direction, curve.Length() * 0.75f, Velmora::Platform::CurveClamping::Loop);
    curve.Interpolate(0.5f);
    curve.DistanceToTF(curve.Length() * 0.5f);
}

void WalkCurves(const LocationLayout& layout) {
    Walk(layout.beginLeft, false);
    Walk(layout.beginRight, false);
    for (const auto& loop : layout.loops) {
        Walk(loop, true);
    }
    Walk(layout.office.branch, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const DataFolder folder;
    if (size == 0) {
        return 0;
    }
    const char* file = kFiles[data[0] % std::size(kFiles)];
    WriteFile(folder.Dir() / file, reinterpret_cast<const char*>(data + 1), size - 1);
    ContentReport report;
    const GameContent content = GameContent::Read(folder.Dir(), report);
    if (report.IsClean()) {
        for (const auto& [id, layout] : content.layouts) {
            WalkCurves(layout);
        }
    }
    const std::string& sound = folder.Sound(file);
    WriteFile(folder.Dir() / file, sound.data(), sound.size());
    return 0;
}
