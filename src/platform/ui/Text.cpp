#include "platform/ui/Text.h"

namespace Velmora::Platform {

void Text::AppendDrawCommands(std::vector<UiCommand>& out, const UiElement& element) const {
    const Color drawn = DrawColor(element.alpha);
    if (text.empty() || drawn.a <= 0.0f) {
        return;
    }
    UiCommand command;
    command.kind = UiCommand::Kind::Text;
    command.text = UiText{element.screen, text, face, fontSize * element.pixelsPerUnit, drawn, alignment};
    out.push_back(std::move(command));
}

}  // namespace Velmora::Platform
