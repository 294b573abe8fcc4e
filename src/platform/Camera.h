#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/MatrixProducts.h"
#include "platform/Ray.h"
#include "platform/RenderList.h"

namespace Velmora::Platform {

enum class Projection { Perspective, Orthographic };

// A camera looking along its object's +Z. Screen points are in physical pixels with the origin at
// the top-left corner (as the pointer reports them); viewport points run 0..1 from the top-left.
class Camera : public Component {
public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 50.0f;       // vertical, degrees
    float orthographicSize = 10.0f;  // half the view height, world units
    float nearClip = 0.3f;
    float farClip = 500.0f;
    Color clearColor = Color::Rgb(0x8FC7E8);
    bool isMain = true;

    void OnEnable() override;
    void OnDisable() override;

    // Both are kept until the camera moves or its projection settings change.
    const glm::mat4& ViewMatrix() const;
    const glm::mat4& ProjectionMatrix(float aspect) const;
    const glm::mat4& InverseViewProjection(float aspect) const;
    Ray ViewportPointToRay(const glm::vec2& viewport, float aspect) const;
    Ray ScreenPointToRay(const glm::vec2& screen, const glm::ivec2& screenSize) const;
    // x, y in screen pixels (top-left origin); z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::ivec2& screenSize) const;
    // The matrices of one screen, taken once for a pass that projects many points with them.
    struct ScreenProjection {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::ivec2 screenSize{0};
    };
    ScreenProjection ProjectionFor(const glm::ivec2& screenSize) const;
    // Exactly WorldToScreenPoint, with the matrices taken beforehand (inline: a canvas pass
    // projects every corner of every element through it).
    static glm::vec3 WorldToScreenPoint(const ScreenProjection& projection, const glm::vec3& world) {
        return Project(projection.view, projection.projection, world, projection.screenSize);
    }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const glm::ivec2& screenSize) const;

private:
    static glm::vec3 Project(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& world,
                             const glm::ivec2& screenSize) {
        const glm::vec4 eye = Multiply(view, glm::vec4(world, 1.0f));
        glm::vec4 clip = Multiply(projection, eye);
        if (clip.w != 0.0f) {
            clip /= clip.w;
        }
        const float x = (clip.x * 0.5f + 0.5f) * static_cast<float>(screenSize.x);
        const float y = (0.5f - clip.y * 0.5f) * static_cast<float>(screenSize.y);
        return {x, y, eye.z};
    }

    struct ProjectionKey {
        Projection projection;
        float fieldOfView, orthographicSize, nearClip, farClip, aspect;
        bool operator==(const ProjectionKey&) const = default;
    };

    mutable glm::mat4 _view{1.0f};
    mutable std::uint32_t _viewVersion = 0;
    mutable bool _viewValid = false;
    mutable glm::mat4 _projection{1.0f};
    mutable ProjectionKey _projectionKey{};
    mutable bool _projectionValid = false;
    // Counts the view and projection matrices made; the inverse is of the pair it counted.
    mutable std::uint32_t _matricesMade = 0;
    mutable glm::mat4 _inverse{1.0f};
    mutable std::uint32_t _inverseOf = 0;
    mutable bool _inverseValid = false;
};

}  // namespace Velmora::Platform
