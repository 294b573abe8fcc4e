#pragma once

#include <string_view>

#include "platform/gl/GlObjects.h"

namespace Velmora::Platform {

// Shader bodies are written in the common subset of GLSL 3.30 core and GLSL ES 3.00, so each GL
// only gets its own version line. The bodies start after the version and precision lines.
#if defined(TOLLBROOK_GLES)
inline constexpr std::string_view kGlslVersionLine = "#version 300 es\n";
#else
inline constexpr std::string_view kGlslVersionLine = "#version 330 core\n";
#endif

// Compiles and links a program; throws std::runtime_error with the driver's log on failure.
GlProgram BuildProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);

GLint UniformLocation(const GlProgram& program, const char* name);

}  // namespace Velmora::Platform
