#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace Velmora::Platform {

// A filled rectangle: a plain colour or a sprite tinted by the colour, with rounded corners
// (canvas units) and an optional partial fill (fillAmount 0..1 along fillMethod). Turning its
// object about z turns the picture about its centre (its rectangle and hit area stay upright).
class Image : public Graphic {
public:
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;

    void AppendDrawCommands(std::vector<UiCommand>& out, const UiElement& element) const override;
};

}  // namespace Velmora::Platform
