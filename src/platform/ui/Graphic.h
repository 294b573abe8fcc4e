#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/RenderList.h"
#include "platform/ui/UiGeometry.h"

namespace Velmora::Platform {

// Something an interface element shows. It fills its element's rectangle; a raycast target is
// what pointer hit tests find (and what makes the pointer count as over the interface).
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    virtual void AppendDrawCommands(std::vector<UiCommand>& out, const UiElement& element) const = 0;

    // A run-time multiplier of the colour (a button's pressed tint).
    void SetTint(const Color& tint) { _tint = tint; }
    const Color& Tint() const { return _tint; }

protected:
    // The colour as drawn: tinted, with the canvas groups' alpha.
    Color DrawColor(float groupAlpha) const;

private:
    Color _tint;
};

}  // namespace Velmora::Platform
