#pragma once

#include <glm/glm.hpp>

#include "platform/gl/GlObjects.h"

namespace Velmora::Platform {

// Where the frame is drawn: a multisampled offscreen target that is resolved into the window,
// or the window's own framebuffer when multisampling is off. Choosing after the context exists
// lets the backend skip multisampling on software rasterisers, where it costs most.
class FrameTarget {
public:
    explicit FrameTarget(int samples);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    int Samples() const { return _samples; }
    // Binds the target at the drawable's size, rebuilding it when the size changed.
    void Begin(glm::ivec2 size);
    // Leaves the finished frame in the window's back buffer.
    void Resolve();

private:
    void Rebuild(glm::ivec2 size);

    int _samples;
    glm::ivec2 _size{0};
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
};

}  // namespace Velmora::Platform
