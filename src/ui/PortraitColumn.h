#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace Velmora::Engine {

// Keeps a portrait interface a centred column on a wide screen (landscape, a tablet on its side):
// on its first frame, after the safe-area bounds of the same element, its anchors narrow to at
// most `_maxAspect` times the screen height, so bars and panels keep the shape they are drawn for
// and the world shows on both sides. A desktop window that changes shape gets its column again.
class PortraitColumn : public Platform::Component {
public:
    // Authored configuration.
    float _maxAspect = 0.75f;  // widest width / height

    void Start() override;
    void Update() override;

private:
    void Fit();

    glm::vec2 _boundsX{0.0f, 1.0f};  // the horizontal anchors the safe-area bounds gave
    glm::ivec2 _fittedScreen{0};
};

}  // namespace Velmora::Engine
