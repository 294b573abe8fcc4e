#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <glm/glm.hpp>

namespace Velmora {

// The texts and layout numbers of one interface variant, from data/interface/<variant>.json.
// Labels keep their placeholders ("{1}", "{2}"); the views fill them at run time.
class InterfaceData {
public:
    // Reads and checks the file: a missing or mistyped value and an unknown key are each reported
    // with the file and the JSON path (a ContentError listing every problem).
    static InterfaceData Load(const std::filesystem::path& file);

    const std::string& TemplateName() const { return _templateName; }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    const std::string& Text(const std::string& key) const;
    float Number(const std::string& key) const;

private:
    std::string _templateName;
    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.0f;
    std::map<std::string, std::string> _texts;
    std::map<std::string, float> _numbers;
};

}  // namespace Velmora
