#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace Velmora::Platform {

// A UTF-8 label laid out in its element's rectangle; fontSize is in canvas units. Labels are not
// raycast targets unless asked, so a label over a button or the scene does not catch presses.
// With an outline width (canvas units) the label is drawn over copies of itself in the outline
// colour, shifted all round, so it reads on any ground.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    FontFace face = FontFace::Body;
    float fontSize = 36.0f;
    TextAlign alignment = TextAlign::Center;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Rgb(0x000000, 0.8f);

    void AppendDrawCommands(std::vector<UiCommand>& out, const UiElement& element) const override;
};

}  // namespace Velmora::Platform
