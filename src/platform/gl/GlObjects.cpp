/*
 * Wraps the GL calls that create and delete single object names; each Make function hands its new
 * name straight to an owning GlName, and all of them need a current GL context.
 */
#include "platform/gl/GlObjects.h"

namespace Velmora::Platform {

void DeleteGlBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void DeleteGlVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void DeleteGlTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
void DeleteGlProgram(GLuint id) {
    glDeleteProgram(id);
}

GlBuffer MakeGlBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}

GlVertexArray MakeGlVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}

GlTexture MakeGlTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

}  // namespace Velmora::Platform
