#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace Velmora {

class ContentProblemSink;

// The texts and layout numbers of one interface variant, from data/interface/<variant>.json.
// Labels keep their placeholders ("{1}", "{2}"); the views fill them at run time.
class InterfaceData {
public:
    // The largest layout number and reference size, in canvas units.
    static constexpr int MaxUnits = 10000;

    // Reads and checks the file: a missing, mistyped or out-of-range value and an unknown key are
    // each added to `sink` with the JSON path; answers the data only when the file has no problem.
    static std::optional<InterfaceData> Read(const std::filesystem::path& file, ContentProblemSink& sink);
    // The same on its own; a problem throws a ContentError listing all of them.
    static InterfaceData Load(const std::filesystem::path& file);

    const std::string& TemplateName() const { return _templateName; }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    // True when the canvas expands to fit the whole reference rectangle on any screen shape.
    bool ExpandToFit() const { return _expandToFit; }
    const std::string& Text(const std::string& key) const;
    float Number(const std::string& key) const;

private:
    std::string _templateName;
    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.0f;
    bool _expandToFit = false;
    std::map<std::string, std::string> _texts;
    std::map<std::string, float> _numbers;
};

}  // namespace Velmora
