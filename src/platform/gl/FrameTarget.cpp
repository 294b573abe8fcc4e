/*
 * Supplies the framebuffer a frame is drawn into and brings the result to the window. Begin binds
 * the target and sizes its storage when needed, and Resolve copies the colour out after drawing. A
 * sample count of 0 means drawing straight into the window, and both methods branch on it.
 */
#include "platform/gl/FrameTarget.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace Velmora::Platform {

FrameTarget::FrameTarget(int samples) : _samples(samples) {
    if (_samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        _samples = std::min(_samples, static_cast<int>(most));
    }
    // One sample or fewer is stored as 0, so a request for 1 creates no GL objects.
    if (_samples > 1) {
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_color);
        glGenRenderbuffers(1, &_depth);
    } else {
        _samples = 0;
    }
}

FrameTarget::~FrameTarget() {
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
}

void FrameTarget::Rebuild(glm::ivec2 size) {
    _size = size;
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    // On failure the names and sample count go to 0, so Begin binds the window in the same call
    // and the destructor deletes nothing.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        spdlog::warn("the {}x multisampled target is incomplete; drawing without multisampling", _samples);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
        _framebuffer = _color = _depth = 0;
        _samples = 0;
    }
}

void FrameTarget::Begin(glm::ivec2 size) {
    // The stored size starts at 0, so the first non-empty size allocates the storage. An empty
    // size keeps the old one.
    if (_samples > 0 && size != _size && size.x > 0 && size.y > 0) {
        Rebuild(size);
    }
    // The count is tested again because Rebuild may just have set it to 0.
    glBindFramebuffer(GL_FRAMEBUFFER, _samples > 0 ? _framebuffer : 0);
    glViewport(0, 0, size.x, size.y);
}

void FrameTarget::Resolve() {
    if (_samples == 0) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles match because a multisampled resolve can't scale in OpenGL
    // ES 3.0.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Velmora::Platform
