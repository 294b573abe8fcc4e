#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Velmora::Platform {

namespace {
// Keeps every screen canvas over every camera canvas over every world canvas.
constexpr int kModeBand = 1 << 20;
}  // namespace

void Canvas::OnEnable() {
    GetWorld().GetGraphics().Add(this);
    UiSystem& system = UiSystem::Of(GetWorld());
    system.Register(*this);
    _system = &system;
}

void Canvas::OnDisable() {
    GetWorld().GetGraphics().Remove(this);
    if (UiSystem* system = _system.Get()) {
        system->Unregister(*this);
    }
}

void Canvas::OnDestroy() {
    OnDisable();
}

int Canvas::SortOrder() const {
    const int band = static_cast<int>(Root().renderMode) - static_cast<int>(RenderMode::ScreenSpaceOverlay);
    return sortOrder - band * kModeBand;
}

void Canvas::AppendDrawCommands(std::vector<UiCommand>& out, const glm::ivec2& screenSize) {
    std::vector<UiElement> elements;
    CollectElements(screenSize, elements);
    for (const UiElement& element : elements) {
        element.graphic->AppendDrawCommands(out, element);
    }
}

bool Canvas::IsRoot() const {
    const SceneObject* parent = Owner().Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

const Canvas& Canvas::Root() const {
    const Canvas* root = this;
    for (const SceneObject* node = Owner().Parent(); node != nullptr; node = node->Parent()) {
        if (const auto* canvas = node->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return *root;
}

bool Canvas::DrawsItself() const {
    return IsActiveAndEnabled() && (IsRoot() || overrideSorting);
}

float Canvas::ScaleFactor(const glm::ivec2& screenSize) const {
    const auto* scaler = Owner().GetComponent<CanvasScaler>();
    const float factor = scaler != nullptr ? scaler->ScaleFactor(screenSize) : 1.0f;
    return factor > 0.0f ? factor : 1.0f;
}

UiLayout Canvas::RootLayout(const glm::ivec2& screenSize) const {
    if (renderMode == RenderMode::WorldSpace) {
        const auto* rect = Owner().GetComponent<RectTransform>();
        const glm::vec2 size = rect != nullptr ? rect->sizeDelta : glm::vec2(100.0f);
        const glm::vec2 pivot = rect != nullptr ? rect->pivot : glm::vec2(0.5f);
        return UiLayout{UiRect{-size * pivot, size}, UiSpace{}};
    }
    return UiLayout{UiRect{glm::vec2(0.0f), glm::vec2(screenSize) / ScaleFactor(screenSize)}, UiSpace{}};
}

bool Canvas::MapsLikeOverlay() const {
    return renderMode == RenderMode::ScreenSpaceOverlay ||
           (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera);
}

const Camera* Canvas::ProjectionCamera() const {
    if (const Camera* camera = worldCamera.Get()) {
        return camera;
    }
    return renderMode == RenderMode::WorldSpace ? GetWorld().MainCamera() : nullptr;
}

glm::vec3 Canvas::CanvasToWorld(const glm::vec2& point, const glm::ivec2& screenSize,
                                const Camera& camera) const {
    if (renderMode == RenderMode::WorldSpace) {
        return Owner().TransformPoint(glm::vec3(point, 0.0f));
    }
    // A plane facing the camera at planeDistance that exactly fills its view.
    const SceneObject& eye = camera.Owner();
    const float halfHeight = camera.projection == Projection::Orthographic
                                 ? camera.orthographicSize
                                 : planeDistance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const glm::vec2 canvasSize = RootLayout(screenSize).rect.size;
    const float worldPerUnit = canvasSize.y > 0.0f ? 2.0f * halfHeight / canvasSize.y : 0.0f;
    const glm::vec2 fromCentre = (point - canvasSize * 0.5f) * worldPerUnit;
    return eye.Position() + eye.Forward() * planeDistance + eye.Right() * fromCentre.x +
           eye.Up() * fromCentre.y;
}

std::optional<glm::vec2> Canvas::ToScreen(const glm::vec2& canvasPoint, const glm::ivec2& screenSize) const {
    if (MapsLikeOverlay()) {
        const float scale = ScaleFactor(screenSize);
        return glm::vec2(canvasPoint.x * scale, static_cast<float>(screenSize.y) - canvasPoint.y * scale);
    }
    const Camera* camera = ProjectionCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 screen =
        camera->WorldToScreenPoint(CanvasToWorld(canvasPoint, screenSize, *camera), screenSize);
    if (screen.z <= 0.0f) {
        return std::nullopt;
    }
    return glm::vec2(screen);
}

std::optional<ScreenRect> Canvas::ToScreen(const UiRect& canvasRect, const glm::ivec2& screenSize) const {
    const glm::vec2 corners[] = {canvasRect.min, canvasRect.min + glm::vec2(canvasRect.size.x, 0.0f),
                                 canvasRect.min + glm::vec2(0.0f, canvasRect.size.y),
                                 canvasRect.min + canvasRect.size};
    glm::vec2 low(0.0f);
    glm::vec2 high(0.0f);
    bool first = true;
    for (const glm::vec2& corner : corners) {
        const std::optional<glm::vec2> screen = ToScreen(corner, screenSize);
        if (!screen) {
            return std::nullopt;
        }
        low = first ? *screen : glm::min(low, *screen);
        high = first ? *screen : glm::max(high, *screen);
        first = false;
    }
    return ScreenRect{low.x, low.y, high.x - low.x, high.y - low.y};
}

std::optional<glm::vec2> Canvas::ScreenToCanvas(const glm::vec2& screenPoint,
                                                const glm::ivec2& screenSize) const {
    if (renderMode != RenderMode::WorldSpace) {
        // A camera canvas fills the view exactly, so it maps like an overlay.
        const float scale = ScaleFactor(screenSize);
        return glm::vec2(screenPoint.x, static_cast<float>(screenSize.y) - screenPoint.y) / scale;
    }
    const Camera* camera = ProjectionCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint, screenSize);
    const glm::vec3 normal = Owner().Forward();
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) {
        return std::nullopt;
    }
    const float distance = glm::dot(Owner().Position() - ray.origin, normal) / facing;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    return glm::vec2(Owner().InverseTransformPoint(ray.At(distance)));
}

float Canvas::PixelsPerUnit(const glm::vec2& canvasPoint, const glm::ivec2& screenSize) const {
    if (MapsLikeOverlay()) {
        return ScaleFactor(screenSize);
    }
    const auto a = ToScreen(canvasPoint, screenSize);
    const auto b = ToScreen(canvasPoint + glm::vec2(0.0f, 1.0f), screenSize);
    return a && b ? glm::length(*b - *a) : 0.0f;
}

Canvas::GroupState Canvas::InheritedGroups() const {
    GroupState state;
    if (IsRoot()) {
        return state;
    }
    const SceneObject& root = Root().Owner();
    for (const SceneObject* node = Owner().Parent(); node != nullptr; node = node->Parent()) {
        if (const auto* group = node->GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
        if (node == &root) {
            break;
        }
    }
    return state;
}

void Canvas::CollectElements(const glm::ivec2& screenSize, std::vector<UiElement>& out) const {
    if (!DrawsItself()) {
        return;
    }
    Walk(Owner(), RectTransform::LayoutOf(Owner(), screenSize), InheritedGroups(), screenSize, out);
}

void Canvas::Walk(const SceneObject& node, const UiLayout& layout, GroupState state,
                  const glm::ivec2& screenSize, std::vector<UiElement>& out) const {
    if (const auto* group = node.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    const std::vector<Graphic*> graphics = node.GetComponents<Graphic>();
    if (!graphics.empty()) {
        const Canvas& root = Root();
        const UiRect rect = layout.space.Apply(layout.rect);
        if (const std::optional<ScreenRect> screen = root.ToScreen(rect, screenSize)) {
            const float pixels =
                root.PixelsPerUnit(rect.min + rect.size * 0.5f, screenSize) * std::abs(layout.space.scale.y);
            for (Graphic* graphic : graphics) {
                if (graphic->IsActiveAndEnabled()) {
                    out.push_back(UiElement{graphic, *screen, pixels, state.alpha,
                                            graphic->raycastTarget && state.blocksRaycasts});
                }
            }
        }
    }
    for (const SceneObject* child : node.Children()) {
        if (!child->ActiveInHierarchy()) {
            continue;
        }
        if (const auto* canvas = child->GetComponent<Canvas>();
            canvas != nullptr && canvas->overrideSorting && canvas->IsActiveAndEnabled()) {
            continue;  // drawn as a layer of its own
        }
        const auto* rect = child->GetComponent<RectTransform>();
        Walk(*child, rect != nullptr ? rect->ChildLayout(layout) : layout, state, screenSize, out);
    }
}

}  // namespace Velmora::Platform
