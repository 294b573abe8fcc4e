/*
 * Uploads each primitive mesh once, then draws a frame's instances with one instanced call per
 * non-empty group, followed by the shadow decals. Draw clears, sorts the instances into groups,
 * uploads them into one buffer, sets the uniforms and lets DrawGroup point each mesh's vertex
 * array at its run. _groupStart and _instances carry the result of SortInstances to DrawGroup, so
 * the sort must come first. The constructor and Draw need a current GL context.
 */
#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/Meshes.h"
#include "platform/gl/Shaders.h"

namespace Velmora::Platform {
namespace {

constexpr GLuint kModelLocation = 2;  // four columns: 2..5
// These locations must match the layout lines of the vertex shader and stay contiguous, because
// UploadMeshes enables the whole range from the model to the emission.
constexpr GLuint kColorLocation = 6;
constexpr GLuint kEmissionLocation = 7;

// The normal transform is the cofactor matrix of the model's linear part: exact under
// non-uniform scale and cheaper than an inverse per vertex.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
flat out vec3 vColor;
flat out vec3 vEmission;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 c0 = aModel0.xyz;
    vec3 c1 = aModel1.xyz;
    vec3 c2 = aModel2.xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float handedness = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
    vNormal = handedness * (cofactor * aNormal);
    vColor = aColor.rgb;
    vEmission = aEmission.rgb * aEmission.a;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Half-Lambert with a squared wrap keeps the shadow side readable, and a slight sky tint on
// upward faces gives the soft toy-like look.
constexpr std::string_view kFragmentShader = R"(
in vec3 vNormal;
flat in vec3 vColor;
flat in vec3 vEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float wrap = dot(n, uToLight) * 0.5 + 0.5;
    vec3 diffuse = uLightColor * (wrap * wrap);
    float sky = 0.85 + 0.15 * n.y;
    fragColor = vec4(vColor * (uAmbient * sky + diffuse) + vEmission, 1.0);
}
)";

// GL ties the attribute to whatever buffer is bound to GL_ARRAY_BUFFER at this call, so the
// instance buffer must be bound first. The pointer argument is a byte offset into it.
void SetInstanceAttribute(GLuint location, GLsizei stride, std::size_t offset) {
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Kind 3 gives group 6 upright and 7 mirrored; a scale of (-1, 1, 1) has determinant -1 and counts
// as mirrored. Callers must rule out kinds at or above Count, which would index past the groups.
// The vertex shader makes a similar sign test to keep normals pointing outward.
size_t GroupOf(const MeshInstance& instance) {
    const bool mirrored = glm::determinant(glm::mat3(instance.model)) < 0.0f;
    return 2 * static_cast<size_t>(instance.mesh) + (mirrored ? 1 : 0);
}

// Meshes wind counter-clockwise seen from outside. A right-handed camera keeps that winding on
// screen; a left-handed one (or a mirrored instance) reverses it.
bool CameraMirrors(const CameraView& camera) {
    // A usual right-handed GL projection scales x and y by positive factors and z by a negative
    // one, and a pure rotation in the view has determinant 1, so the product is negative and
    // nothing is mirrored.
    return glm::determinant(glm::mat3(camera.projection) * glm::mat3(camera.view)) > 0.0f;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : _program(BuildProgram("mesh", kVertexShader, kFragmentShader)), _instanceBuffer(MakeGlBuffer()) {
    _viewProjection = UniformLocation(_program, "uViewProjection");
    _toLight = UniformLocation(_program, "uToLight");
    _lightColor = UniformLocation(_program, "uLightColor");
    _ambient = UniformLocation(_program, "uAmbient");
    UploadMeshes();
}

void SceneRenderer::UploadMeshes() {
    for (size_t kind = 0; kind < kKinds; ++kind) {
        const MeshData data = BuildMesh(static_cast<MeshKind>(kind));
        GpuMesh& mesh = _meshes[kind];
        mesh.vao = MakeGlVertexArray();
        mesh.vertices = MakeGlBuffer();
        mesh.indices = MakeGlBuffer();
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindVertexArray(mesh.vao.Id());
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        // The element buffer binding is stored in the vertex array, so this must happen while
        // mesh.vao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Id());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        for (GLuint location = kModelLocation; location <= kEmissionLocation; ++location) {
            glEnableVertexAttribArray(location);
            // A divisor of 1 advances these attributes once per instance instead of once per
            // vertex. Their pointers are set later, in DrawGroup.
            glVertexAttribDivisor(location, 1);
        }
        // Unbound so that a later element buffer binding cannot alter this mesh.
        glBindVertexArray(0);
    }
}

// A counting sort by group, so each group's instances are one contiguous run.
void SceneRenderer::SortInstances(const std::vector<MeshInstance>& meshes) {
    std::array<size_t, kGroups> counts{};
    for (const MeshInstance& instance : meshes) {
        // Both passes must skip the same instances, or the runs would not match their counts.
        if (instance.mesh < MeshKind::Count) {
            ++counts[GroupOf(instance)];
        }
    }
    _groupStart[0] = 0;
    for (size_t group = 0; group < kGroups; ++group) {
        // Counts of 2, 0 and 3 give starts 0, 2, 2 and 5; an empty group has equal start and end.
        _groupStart[group + 1] = _groupStart[group] + counts[group];
    }
    _instances.resize(_groupStart[kGroups]);
    std::array<size_t, kGroups> next{};
    std::copy_n(_groupStart.begin(), kGroups, next.begin());
    for (const MeshInstance& instance : meshes) {
        if (instance.mesh < MeshKind::Count) {
            // next holds the write position of each group, so instances keep their list order
            // within a group.
            _instances[next[GroupOf(instance)]++] = {instance.model, ToVec4(instance.color),
                                                     ToVec4(instance.emission)};
        }
    }
}

void SceneRenderer::SetLighting(const DirectionalLight& light) {
    const float length = glm::length(light.direction);
    // The light's direction is the way it travels, so it is negated: (0, -2, 0) becomes (0, 1, 0).
    // A direction of almost no length falls back to light from straight above instead of dividing
    // by zero.
    const glm::vec3 toLight = length > 1e-6f ? -light.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 color = glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
    // glUniform calls write to the program in use, so Draw must call glUseProgram before this
    // method.
    glUniform3fv(_toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(_lightColor, 1, glm::value_ptr(color));
    glUniform3f(_ambient, light.ambient.r, light.ambient.g, light.ambient.b);
}

void SceneRenderer::DrawGroup(size_t group, bool cameraMirrors) {
    const size_t first = _groupStart[group];
    const auto count = static_cast<GLsizei>(_groupStart[group + 1] - first);
    const GpuMesh& mesh = _meshes[group / 2];
    // A mirrored instance under a mirroring camera is reversed twice and ends up counter-clockwise
    // again.
    const bool mirrored = (group % 2 == 1) != cameraMirrors;
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    glBindVertexArray(mesh.vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.Id());
    // Pointing the instance attributes at this kind's run stands in for base-instance drawing,
    // which neither GL 3.3 nor GLES 3.0 has.
    const size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        SetInstanceAttribute(kModelLocation + column, sizeof(Instance), base + column * sizeof(glm::vec4));
    }
    SetInstanceAttribute(kColorLocation, sizeof(Instance), base + offsetof(Instance, color));
    SetInstanceAttribute(kEmissionLocation, sizeof(Instance), base + offsetof(Instance, emission));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

void SceneRenderer::Clear(const Color& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    // glClear leaves depth untouched while depth writes are off, so they are turned on first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

RenderStats SceneRenderer::Draw(const RenderList& frame) {
    Clear(frame.camera.clear);
    RenderStats stats;
    // With no meshes the frame is only cleared, and the shadow pass is skipped too.
    if (frame.meshes.empty()) {
        return stats;
    }
    SortInstances(frame.meshes);
    // One upload serves every group. glBufferData gives the buffer new storage each frame, sized
    // to the sorted instances.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
                 _instances.data(), GL_STREAM_DRAW);
    const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glUseProgram(_program.Id());
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetLighting(frame.light);
    glEnable(GL_CULL_FACE);
    const bool cameraMirrors = CameraMirrors(frame.camera);
    for (size_t group = 0; group < kGroups; ++group) {
        if (_groupStart[group + 1] > _groupStart[group]) {
            DrawGroup(group, cameraMirrors);
            ++stats.drawCalls;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    // The last group may have left clockwise winding set, so the default is restored before the
    // shadows are drawn.
    glFrontFace(GL_CCW);
    stats.instances = static_cast<int>(_instances.size());
    // Runs after the meshes have filled the depth buffer and while the depth test is still on.
    stats.drawCalls += _shadows.Draw(frame.meshes, viewProjection);
    glDisable(GL_DEPTH_TEST);
    return stats;
}

}  // namespace Velmora::Platform
