#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Ref.h"
#include "platform/ui/UiGeometry.h"

namespace Velmora::Platform {

class CanvasGroup;
class CanvasScaler;
class RectTransform;
class UiSystem;

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of an interface tree: lays out its elements, draws them (as interface commands) and
// answers hit tests. Screen-space canvases fill the screen, measured in canvas units of a
// CanvasScaler on the same object; a camera canvas fills the view of its camera at planeDistance
// (an overlay when it has no camera); a world-space canvas is a rectangle in the 3D world (its
// RectTransform's sizeDelta and pivot, placed and scaled by its object's transform), projected
// through worldCamera or the main camera and drawn as screen-aligned rectangles.
// Screen canvases draw over camera canvases, which draw over world canvases; within a kind the
// lower sortOrder draws first. A canvas below another canvas is part of it unless it has
// overrideSorting: then it is drawn as a layer of its own with its own sortOrder.
class Canvas : public Component, public IUiLayer {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    bool overrideSorting = false;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int SortOrder() const override;
    void AppendDrawCommands(std::vector<UiCommand>& out, const glm::ivec2& screenSize) override;

    bool IsRoot() const;
    const Canvas& Root() const;
    // True for the canvases that draw a layer: roots, and nested canvases with overrideSorting.
    bool DrawsItself() const;
    // Screen pixels per canvas unit of a screen-space canvas (the scaler's factor, else 1).
    float ScaleFactor(const glm::ivec2& screenSize) const;
    UiLayout RootLayout(const glm::ivec2& screenSize) const;

    // Canvas units of the root canvas to screen pixels; empty when it is behind the camera.
    std::optional<ScreenRect> ToScreen(const UiRect& canvasRect, const glm::ivec2& screenSize) const;
    std::optional<glm::vec2> ToScreen(const glm::vec2& canvasPoint, const glm::ivec2& screenSize) const;
    // A screen point on this canvas's plane, in canvas units; empty when the pointer misses it.
    std::optional<glm::vec2> ScreenToCanvas(const glm::vec2& screenPoint, const glm::ivec2& screenSize) const;

    // The visible graphics of this canvas's layer in draw order, back to front.
    void CollectElements(const glm::ivec2& screenSize, std::vector<UiElement>& out) const;
    // The topmost raycastable element of this canvas's layer under a screen point: the last one
    // CollectElements would list that contains it. Visits the layer front to back and works out
    // only what a hit test needs.
    Graphic* HitTest(const glm::vec2& screenPoint, const glm::ivec2& screenSize) const;

private:
    // How the root canvas maps its units to screen pixels, fixed for one pass over its elements.
    struct ScreenMapping {
        glm::ivec2 screenSize{0};
        bool overlay = true;
        float scale = 1.0f;
        const Camera* camera = nullptr;
        Camera::ScreenProjection projection;  // the camera's, for this pass
        bool worldSpace = false;
        glm::mat4 canvasToWorld{1.0f};  // world-space canvases
        glm::vec3 planeCentre{0.0f};    // camera canvases: the plane's centre and axes
        glm::vec3 right{0.0f};
        glm::vec3 up{0.0f};
        glm::vec2 canvasSize{0.0f};
        float worldPerUnit = 0.0f;
        // Changes whenever any field above does (between calls of Mapping on one canvas, and
        // between canvases); 0 for a mapping made elsewhere.
        std::uint64_t id = 0;
    };
    struct GroupState {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };

    bool MapsLikeOverlay() const;
    const Camera* ProjectionCamera() const;
    ScreenMapping Mapping(const glm::ivec2& screenSize) const;
    ScreenMapping WorkOutMapping(const glm::ivec2& screenSize) const;
    static bool SameMapping(const ScreenMapping& a, const ScreenMapping& b);
    static std::optional<glm::vec2> ToScreen(const ScreenMapping& mapping, const glm::vec2& canvasPoint);
    static std::optional<ScreenRect> ToScreen(const ScreenMapping& mapping, const UiRect& canvasRect);
    static float PixelsPerUnit(const ScreenMapping& mapping, const glm::vec2& canvasPoint);
    // ToScreen of a rectangle and PixelsPerUnit at its centre; kept on the element's
    // RectTransform (when it has one) while the mapping and the rectangle are bit for bit the same.
    static ScreenPlacement Place(const RectTransform* element, const ScreenMapping& mapping,
                                 const UiRect& canvasRect);
    // What drawing and hit tests read of one object, found in one pass over its components: what
    // GetComponent would give for RectTransform, Canvas and CanvasGroup, and whether it has a
    // graphic that GetComponent would find (live) or that ForEachComponent would visit (any).
    struct NodeParts {
        const RectTransform* rect = nullptr;
        const Canvas* canvas = nullptr;
        const CanvasGroup* group = nullptr;
        bool liveGraphic = false;
        bool anyGraphic = false;
    };

    GroupState InheritedGroups() const;
    static NodeParts PartsOf(const SceneObject& node);
    void Walk(const SceneObject& node, const NodeParts& parts, const UiLayout& layout, GroupState state,
              const ScreenMapping& mapping, std::vector<UiElement>& out) const;
    Graphic* HitWalk(const SceneObject& node, const NodeParts& parts, const UiLayout& layout,
                     GroupState state, const ScreenMapping& mapping, const glm::vec2& screenPoint) const;
    // The next layout and group state below a node, as drawing and hit tests both see them.
    static GroupState WithGroup(const NodeParts& parts, GroupState state);
    // An active child drawn as part of this layer (not a canvas of its own).
    static bool InLayer(const NodeParts& child);
    static UiLayout ChildLayout(const NodeParts& child, const UiLayout& layout);
    void RefreshRoot() const;
    void RefreshParts() const;

    Ref<UiSystem> _system;
    // The root canvas, and this object's rectangle and scaler, each kept until the world's
    // hierarchy changes.
    mutable const Canvas* _root = nullptr;
    mutable std::uint64_t _rootVersion = 0;
    mutable const RectTransform* _rect = nullptr;
    mutable const CanvasScaler* _scaler = nullptr;
    mutable std::uint64_t _partsVersion = 0;
    // The last mapping this canvas made and its id.
    mutable ScreenMapping _mapping;
};

}  // namespace Velmora::Platform
