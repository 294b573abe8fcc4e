/*
 * Compiles a vertex and a fragment stage from source text and links them into an owned program,
 * throwing std::runtime_error with the driver's log when either step fails. BuildProgram calls
 * CompileStage for each stage, and CompileStage puts the version and precision lines before the
 * body, so bodies must not carry a version line of their own.
 */
#include "platform/gl/Shaders.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Velmora::Platform {
namespace {

constexpr std::string_view kPrecisionLines = "precision highp float;\n";

// The reported length counts the terminating null and is 0 when there is no log; one character is
// then kept so the buffer is not empty.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

GLuint CompileStage(std::string_view name, GLenum stage, std::string_view body) {
    // The version line must come first, as GLSL requires. Explicit lengths are passed because a
    // string_view need not end in a null.
    const std::array<const GLchar*, 3> parts{kGlslVersionLine.data(), kPrecisionLines.data(), body.data()};
    const std::array<GLint, 3> lengths{static_cast<GLint>(kGlslVersionLine.size()),
                                       static_cast<GLint>(kPrecisionLines.size()),
                                       static_cast<GLint>(body.size())};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), lengths.data());
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Read before the delete, since the log goes with the shader.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader '") + std::string(name) + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram BuildProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    const GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexBody);
    const GLuint fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentBody);
    // Owned from here on, so the throw below also deletes the program.
    GlProgram program(glCreateProgram());
    glAttachShader(program.Id(), vertex);
    glAttachShader(program.Id(), fragment);
    glLinkProgram(program.Id());
    // GL only marks an attached shader for deletion; it lives on until the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        throw std::runtime_error(std::string("shader '") + std::string(name) +
                                 "' does not link: " + ProgramLog(program.Id()));
    }
    return program;
}

// Gives -1 for a name the linked program does not use, and glUniform calls silently ignore that
// location.
GLint UniformLocation(const GlProgram& program, const char* name) {
    return glGetUniformLocation(program.Id(), name);
}

}  // namespace Velmora::Platform
