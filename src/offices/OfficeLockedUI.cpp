/*
 * Fills the level number into a sign's label and hands its canvas a camera. Awake keeps the
 * authored text as a template, so it has to run before SetAccessLevel.
 */
#include "offices/OfficeLockedUI.h"

#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

namespace {
std::string ReplaceAll(std::string text, const std::string& placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so a value containing the placeholder cannot
    // loop forever.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}
}  // namespace

void OfficeLockedUI::Awake() {
    if (_levelText) {
        _levelTextForReplace = _levelText->text;
    }
}

void OfficeLockedUI::SetAccessLevel(int value) {
    if (_levelText) {
        // Built from the template each time: the label loses its "{1}" after the first call.
        _levelText->text = ReplaceAll(_levelTextForReplace, "{1}", std::to_string(value));
    }
}

void OfficeLockedUI::SetCamera(Platform::Ref<Platform::Camera> camera) {
    if (_canvas) {
        _canvas->worldCamera = std::move(camera);
    }
}

}  // namespace Velmora::Engine
