/*
 * A move-only owner for GL object names that takes its delete function as a template parameter, so
 * a buffer and a texture are distinct types and cannot be assigned to each other.
 */
#pragma once

#include <utility>

#include "platform/gl/Gl.h"

namespace Velmora::Platform {

void DeleteGlBuffer(GLuint id);
void DeleteGlVertexArray(GLuint id);
void DeleteGlTexture(GLuint id);
void DeleteGlProgram(GLuint id);

// Owns one GL object name and deletes it with the context still current.
template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint id) : _id(id) {}
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    // The source is left at 0, so its destructor deletes nothing and the name keeps a single
    // owner.
    GlName(GlName&& other) noexcept : _id(std::exchange(other._id, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            // The old name is deleted first; the self check keeps a self-move from deleting the
            // name it should keep.
            Reset();
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ~GlName() { Reset(); }

    GLuint Id() const { return _id; }
    void Reset() {
        if (_id != 0) {
            Delete(_id);
            _id = 0;
        }
    }

private:
    GLuint _id = 0;
};

using GlBuffer = GlName<DeleteGlBuffer>;
using GlVertexArray = GlName<DeleteGlVertexArray>;
using GlTexture = GlName<DeleteGlTexture>;
using GlProgram = GlName<DeleteGlProgram>;

GlBuffer MakeGlBuffer();
GlVertexArray MakeGlVertexArray();
GlTexture MakeGlTexture();

}  // namespace Velmora::Platform
