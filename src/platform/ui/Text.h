#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace Velmora::Platform {

// A UTF-8 label laid out in its element's rectangle; fontSize is in canvas units. Labels are not
// raycast targets unless asked, so a label over a button or the scene does not catch presses.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    FontFace face = FontFace::Body;
    float fontSize = 36.0f;
    TextAlign alignment = TextAlign::Center;

    void AppendDrawCommands(std::vector<UiCommand>& out, const UiElement& element) const override;
};

}  // namespace Velmora::Platform
