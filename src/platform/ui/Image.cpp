/*
 * Turns an image's settings into a single quad command, or into none when nothing would show.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace Velmora::Platform {

void Image::AppendDrawCommands(std::vector<UiCommand>& out, const UiElement& element) const {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const Color drawn = DrawColor(element.alpha);
    // A fill of 0 hides the image only when a fill method is set; with None the amount does not
    // suppress it.
    if (drawn.a <= 0.0f || (fillMethod != FillMethod::None && fill <= 0.0f)) {
        return;
    }
    UiCommand command;
    command.kind = UiCommand::Kind::Quad;
    command.quad = UiQuad{element.screen, drawn,  cornerRadius * element.pixelsPerUnit,      fillMethod,
                          fill,           sprite, glm::radians(Owner().LocalEulerAngles().z)};
    out.push_back(std::move(command));
}

}  // namespace Velmora::Platform
