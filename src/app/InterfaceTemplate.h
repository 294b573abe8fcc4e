#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Velmora::Platform {
class Resources;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::App {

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

// Registers one interface template per file of `dataDir`/interface, under the file's template
// name (the name the interface catalog's entry gives). Returns the names, in file-name order.
std::vector<std::string> RegisterInterfaceTemplates(Platform::Resources& resources,
                                                    const std::filesystem::path& dataDir);
void RegisterInterfaceTemplate(Platform::Resources& resources, std::shared_ptr<const InterfaceData> data);

// Builds the interface tree under `root`: the installer and controller, the master canvas, the
// game screen (top bar, change-location button, the two shops in a bottom panel), the three collect
// windows and the office window.
void BuildInterface(Platform::SceneObject& root, const std::shared_ptr<const InterfaceData>& data);

}  // namespace Velmora::App
