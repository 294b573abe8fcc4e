/*
 * Turns a label into text draw commands, with eight shifted copies for the outline placed ahead of
 * the label itself so that it lands on top of them.
 */
#include "platform/ui/Text.h"

namespace Velmora::Platform {

void Text::AppendDrawCommands(std::vector<UiCommand>& out, const UiElement& element) const {
    const Color drawn = DrawColor(element.alpha);
    if (text.empty() || drawn.a <= 0.0f) {
        return;
    }
    const float sizePx = fontSize * element.pixelsPerUnit;
    const auto append = [&](const ScreenRect& rect, const Color& color) {
        UiCommand command;
        command.kind = UiCommand::Kind::Text;
        command.text = UiText{rect, text, face, sizePx, color, alignment};
        out.push_back(std::move(command));
    };
    if (outlineWidth > 0.0f) {
        Color outline = outlineColor;
        // Scaled by the label's drawn alpha so the outline fades with it: 0.8 at a drawn alpha of
        // 0.5 becomes 0.4.
        outline.a *= drawn.a;
        const float d = outlineWidth * element.pixelsPerUnit;
        // About 1/√2, so diagonal copies move as far as straight ones: with d = 3 they shift about
        // 2.12 on each axis.
        constexpr float kDiagonal = 0.7071f;
        for (const glm::vec2 direction :
             {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1),
              glm::vec2(kDiagonal, kDiagonal), glm::vec2(-kDiagonal, kDiagonal),
              glm::vec2(kDiagonal, -kDiagonal), glm::vec2(-kDiagonal, -kDiagonal)}) {
            ScreenRect shifted = element.screen;
            shifted.x += direction.x * d;
            shifted.y += direction.y * d;
            append(shifted, outline);
        }
    }
    append(element.screen, drawn);
}

}  // namespace Velmora::Platform
