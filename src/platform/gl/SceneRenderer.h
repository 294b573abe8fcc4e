#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/RenderList.h"
#include "platform/gl/GlObjects.h"
#include "platform/gl/ShadowDecals.h"

namespace Velmora::Platform {

// Draws the frame's meshes: one instanced draw per mesh kind, then the contact shadows. Back
// faces are culled; mirrored instances (a negative scale) turn inside out, so they are drawn
// as a group of their own with the other winding.
class SceneRenderer {
public:
    SceneRenderer();

    // Clears colour and depth with the camera's colour; returns draw calls and instances drawn.
    RenderStats Draw(const RenderList& frame);
    // Clears colour and depth as Draw does before drawing.
    static void Clear(const Color& color);

private:
    static constexpr size_t kKinds = static_cast<size_t>(MeshKind::Count);
    static constexpr size_t kGroups = 2 * kKinds;  // each kind upright, then mirrored

    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 emission;
    };
    struct GpuMesh {
        GlVertexArray vao;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };

    void UploadMeshes();
    void SortInstances(const std::vector<MeshInstance>& meshes);
    void SetLighting(const DirectionalLight& light);
    void DrawGroup(size_t group, bool cameraMirrors);

    GlProgram _program;
    GLint _viewProjection = -1;
    GLint _toLight = -1;
    GLint _lightColor = -1;
    GLint _ambient = -1;
    std::array<GpuMesh, kKinds> _meshes;
    GlBuffer _instanceBuffer;
    std::vector<Instance> _instances;
    std::array<size_t, kGroups + 1> _groupStart{};
    ShadowDecals _shadows;
};

}  // namespace Velmora::Platform
