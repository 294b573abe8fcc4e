/*
 * Multiplies colour by tint per channel; the group's alpha scales only alpha.
 */
#include "platform/ui/Graphic.h"

namespace Velmora::Platform {

Color Graphic::DrawColor(float groupAlpha) const {
    return Color{color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * groupAlpha};
}

}  // namespace Velmora::Platform
