/*
 * Turns a tree of interface objects into positioned draw elements and answers pointer hits against
 * the same positions. Drawing runs from AppendDrawCommands through CollectElements into the
 * recursive Walk; hit tests run from HitTest into HitWalk, which applies the same layout, group
 * and layer rules but visits children in reverse. Both take one ScreenMapping from the root canvas
 * and place rectangles through Place, which reuses an earlier placement while the mapping id and
 * rectangle stay the same. The root, rectangle and scaler pointers are cached per hierarchy
 * version, so they must be refreshed before they are read.
 */
#include "platform/ui/Canvas.h"

#include <atomic>
#include <cmath>

#include "platform/Camera.h"
#include "platform/SameBits.h"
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
    // Runs the same release steps whether or not OnDisable was called before, so Remove and
    // Unregister have to accept a canvas that has already left.
    OnDisable();
}

// The band comes from the root's render mode, the order within it from this canvas. With sortOrder
// 5 an overlay gives 5, a camera canvas 5 - 1048576 = -1048571 and a world canvas -2097147. The
// bands stay apart only while the sort orders in use differ by less than kModeBand.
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

void Canvas::RefreshRoot() const {
    const std::uint64_t version = GetWorld().HierarchyVersion();
    if (_root != nullptr && _rootVersion == version) {
        return;
    }
    const Canvas* root = this;
    // Climbs to the top instead of stopping at the first canvas found, so the outermost one wins
    // when canvases are nested several deep.
    for (const SceneObject* node = Owner().Parent(); node != nullptr; node = node->Parent()) {
        if (const auto* canvas = node->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    _root = root;
    _rootVersion = version;
}

void Canvas::RefreshParts() const {
    const std::uint64_t version = GetWorld().HierarchyVersion();
    // Null is a valid cached result here, so only the version is compared. Adding or removing
    // either component therefore has to change the hierarchy version, or a stale pointer would be
    // kept.
    if (_partsVersion != version) {
        _rect = Owner().GetComponent<RectTransform>();
        _scaler = Owner().GetComponent<CanvasScaler>();
        _partsVersion = version;
    }
}

bool Canvas::IsRoot() const {
    return &Root() == this;
}

const Canvas& Canvas::Root() const {
    RefreshRoot();
    return *_root;
}

// Counterpart of InLayer: a nested canvas without overrideSorting returns false here because the
// walk of the enclosing layer already emits its elements, and drawing it here as well would list
// them twice.
bool Canvas::DrawsItself() const {
    return IsActiveAndEnabled() && (IsRoot() || overrideSorting);
}

float Canvas::ScaleFactor(const glm::ivec2& screenSize) const {
    RefreshParts();
    const CanvasScaler* scaler = _scaler;
    const float factor = scaler != nullptr ? scaler->ScaleFactor(screenSize) : 1.0f;
    // Zero, negative and NaN factors all fail the comparison and become 1, because RootLayout and
    // ScreenToCanvas divide by the result.
    return factor > 0.0f ? factor : 1.0f;
}

UiLayout Canvas::RootLayout(const glm::ivec2& screenSize) const {
    if (renderMode == RenderMode::WorldSpace) {
        RefreshParts();
        const RectTransform* rect = _rect;
        const glm::vec2 size = rect != nullptr ? rect->sizeDelta : glm::vec2(100.0f);
        const glm::vec2 pivot = rect != nullptr ? rect->pivot : glm::vec2(0.5f);
        // Puts the pivot at the object's local origin: size 200 x 100 with pivot (0.5, 0.5) gives
        // a rectangle starting at (-100, -50).
        return UiLayout{UiRect{-size * pivot, size}, UiSpace{}};
    }
    // The canvas shrinks as the factor grows: a 1080 x 1920 screen at factor 2 is 540 x 960 canvas
    // units.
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

namespace {
// Ids start at 1, which leaves 0 to mean "no id". The counter is shared by all canvases because
// Place stores just the id on an element, so two canvases must not produce the same one. Relaxed
// order is enough: only uniqueness matters.
std::uint64_t NextMappingId() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

Canvas::ScreenMapping Canvas::Mapping(const glm::ivec2& screenSize) const {
    ScreenMapping mapping = WorkOutMapping(screenSize);
    // The mapping is worked out on each call, but its id changes only when the contents do, which
    // is what keeps placements reusable from frame to frame. The test for 0 covers the first call,
    // where a result equal to the default mapping would otherwise keep id 0 and never be cached by
    // Place.
    if (_mapping.id == 0 || !SameMapping(mapping, _mapping)) {
        _mapping = mapping;
        _mapping.id = NextMappingId();
    }
    mapping.id = _mapping.id;
    return mapping;
}

// Has to compare every field of ScreenMapping except id. A field left out could change without a
// new id, and Place would go on returning outdated placements. The projection is compared by
// content as well as the camera by pointer, so a camera that moves also yields a new id.
bool Canvas::SameMapping(const ScreenMapping& a, const ScreenMapping& b) {
    return SameBits(a.screenSize, b.screenSize) && a.overlay == b.overlay && SameBits(a.scale, b.scale) &&
           a.camera == b.camera && SameBits(a.projection.view, b.projection.view) &&
           SameBits(a.projection.projection, b.projection.projection) &&
           SameBits(a.projection.screenSize, b.projection.screenSize) && a.worldSpace == b.worldSpace &&
           SameBits(a.canvasToWorld, b.canvasToWorld) && SameBits(a.planeCentre, b.planeCentre) &&
           SameBits(a.right, b.right) && SameBits(a.up, b.up) && SameBits(a.canvasSize, b.canvasSize) &&
           SameBits(a.worldPerUnit, b.worldPerUnit);
}

// Fills in only the fields its case needs and leaves the rest at their defaults, so unused fields
// cannot make two mappings differ.
Canvas::ScreenMapping Canvas::WorkOutMapping(const glm::ivec2& screenSize) const {
    ScreenMapping mapping;
    mapping.screenSize = screenSize;
    mapping.overlay = MapsLikeOverlay();
    if (mapping.overlay) {
        mapping.scale = ScaleFactor(screenSize);
        return mapping;
    }
    mapping.camera = ProjectionCamera();
    // Without a camera the mapping is returned with overlay false and a null camera, which
    // ToScreen answers with an empty result.
    if (mapping.camera == nullptr) {
        return mapping;
    }
    mapping.projection = mapping.camera->ProjectionFor(screenSize);
    if (renderMode == RenderMode::WorldSpace) {
        mapping.worldSpace = true;
        mapping.canvasToWorld = Owner().LocalToWorld();
        return mapping;
    }
    // A plane facing the camera at planeDistance that exactly fills its view.
    const Camera& camera = *mapping.camera;
    const SceneObject& eye = camera.Owner();
    // Half the height of the view at the plane. In perspective, distance 100 and a 60 degree field
    // of view give 100 * tan(30°), about 57.7; an orthographic view has the same height at any
    // distance.
    const float halfHeight = camera.projection == Projection::Orthographic
                                 ? camera.orthographicSize
                                 : planeDistance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    mapping.canvasSize = RootLayout(screenSize).rect.size;
    // World units per canvas unit, used for both axes: a half height of 57.7 over a canvas 1920
    // units high gives about 0.06. An empty canvas gets 0 instead of a division by zero.
    mapping.worldPerUnit = mapping.canvasSize.y > 0.0f ? 2.0f * halfHeight / mapping.canvasSize.y : 0.0f;
    mapping.planeCentre = eye.Position() + eye.Forward() * planeDistance;
    mapping.right = eye.Right();
    mapping.up = eye.Up();
    return mapping;
}

std::optional<glm::vec2> Canvas::ToScreen(const ScreenMapping& mapping, const glm::vec2& canvasPoint) {
    if (mapping.overlay) {
        // Canvas y grows upwards and screen y downwards, hence the flip: at scale 2 on a screen
        // 1920 high, (100, 50) becomes (200, 1820).
        return glm::vec2(canvasPoint.x * mapping.scale,
                         static_cast<float>(mapping.screenSize.y) - canvasPoint.y * mapping.scale);
    }
    if (mapping.camera == nullptr) {
        return std::nullopt;
    }
    glm::vec3 world;
    if (mapping.worldSpace) {
        world = glm::vec3(mapping.canvasToWorld * glm::vec4(glm::vec3(canvasPoint, 0.0f), 1.0f));
    } else {
        const glm::vec2 fromCentre = (canvasPoint - mapping.canvasSize * 0.5f) * mapping.worldPerUnit;
        world = mapping.planeCentre + mapping.right * fromCentre.x + mapping.up * fromCentre.y;
    }
    const glm::vec3 screen = Camera::WorldToScreenPoint(mapping.projection, world);
    if (screen.z <= 0.0f) {
        return std::nullopt;
    }
    return glm::vec2(screen);
}

std::optional<ScreenRect> Canvas::ToScreen(const ScreenMapping& mapping, const UiRect& canvasRect) {
    // All four corners are projected because the flip of y, or a turned world canvas, can make any
    // of them the extreme one. The result is their bounding box, and a single corner without a
    // screen position drops the whole rectangle.
    const glm::vec2 corners[] = {canvasRect.min, canvasRect.min + glm::vec2(canvasRect.size.x, 0.0f),
                                 canvasRect.min + glm::vec2(0.0f, canvasRect.size.y),
                                 canvasRect.min + canvasRect.size};
    glm::vec2 low(0.0f);
    glm::vec2 high(0.0f);
    bool first = true;
    for (const glm::vec2& corner : corners) {
        const std::optional<glm::vec2> screen = ToScreen(mapping, corner);
        if (!screen) {
            return std::nullopt;
        }
        // The first corner seeds both bounds; starting from the zeros above would stretch the box
        // to the screen's origin.
        low = first ? *screen : glm::min(low, *screen);
        high = first ? *screen : glm::max(high, *screen);
        first = false;
    }
    return ScreenRect{low.x, low.y, high.x - low.x, high.y - low.y};
}

std::optional<glm::vec2> Canvas::ToScreen(const glm::vec2& canvasPoint, const glm::ivec2& screenSize) const {
    return ToScreen(Mapping(screenSize), canvasPoint);
}

std::optional<ScreenRect> Canvas::ToScreen(const UiRect& canvasRect, const glm::ivec2& screenSize) const {
    return ToScreen(Mapping(screenSize), canvasRect);
}

std::optional<glm::vec2> Canvas::ScreenToCanvas(const glm::vec2& screenPoint,
                                                const glm::ivec2& screenSize) const {
    if (renderMode != RenderMode::WorldSpace) {
        // A camera canvas fills the view exactly, so it maps like an overlay.
        const float scale = ScaleFactor(screenSize);
        // The inverse of the overlay case of ToScreen: (200, 1820) at scale 2 on a screen 1920
        // high gives back (100, 50).
        return glm::vec2(screenPoint.x, static_cast<float>(screenSize.y) - screenPoint.y) / scale;
    }
    const Camera* camera = ProjectionCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint, screenSize);
    const glm::vec3 normal = Owner().Forward();
    const float facing = glm::dot(ray.direction, normal);
    // The ray runs almost parallel to the plane, so the division below would blow up.
    if (std::abs(facing) < 1e-6f) {
        return std::nullopt;
    }
    // Distance along the ray to the plane through the object's position. Numerator and divisor
    // change sign together, so the canvas can be met from either side; a negative result means the
    // plane lies behind the ray's origin.
    const float distance = glm::dot(Owner().Position() - ray.origin, normal) / facing;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    return glm::vec2(Owner().InverseTransformPoint(ray.At(distance)));
}

float Canvas::PixelsPerUnit(const ScreenMapping& mapping, const glm::vec2& canvasPoint) {
    if (mapping.overlay) {
        return mapping.scale;
    }
    // Measures the projected length of one canvas unit upwards from the point. In perspective this
    // varies across a tilted canvas, so the answer holds only near that point; it is 0 when either
    // end has no screen position.
    const auto a = ToScreen(mapping, canvasPoint);
    const auto b = ToScreen(mapping, canvasPoint + glm::vec2(0.0f, 1.0f));
    return a && b ? glm::length(*b - *a) : 0.0f;
}

ScreenPlacement Canvas::Place(const RectTransform* element, const ScreenMapping& mapping,
                              const UiRect& canvasRect) {
    // Each RectTransform keeps a single placement, so a different mapping or rectangle replaces
    // it. Empty results are kept too, which spares elements behind the camera from being projected
    // again.
    if (element != nullptr && mapping.id != 0) {
        const KeptPlacement& kept = element->_placement;
        if (kept.mapping == mapping.id && SameBits(kept.rect, canvasRect)) {
            return kept.placement;
        }
    }
    ScreenPlacement placement;
    placement.screen = ToScreen(mapping, canvasRect);
    if (placement.screen) {
        placement.pixelsPerCanvasUnit = PixelsPerUnit(mapping, canvasRect.min + canvasRect.size * 0.5f);
    }
    if (element != nullptr && mapping.id != 0) {
        element->_placement = KeptPlacement{mapping.id, canvasRect, placement};
    }
    return placement;
}

Canvas::GroupState Canvas::InheritedGroups() const {
    GroupState state;
    if (IsRoot()) {
        return state;
    }
    const SceneObject& root = Root().Owner();
    // Starts at the parent because Walk and HitWalk apply this canvas's own group themselves;
    // starting at the owner would count its alpha twice. The loop breaks only after the root's
    // group has been applied, so that one is included.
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
    // The mapping is the root's even for a nested canvas, since layouts are expressed in the
    // root's canvas units.
    Walk(Owner(), PartsOf(Owner()), RectTransform::LayoutOf(Owner(), screenSize), InheritedGroups(),
         Root().Mapping(screenSize), out);
}

namespace {
enum PartBits : std::uint8_t { kRect = 1, kCanvas = 2, kGroup = 4, kGraphic = 8, kKnown = 0x80 };

// Which of the parts a component class is, worked out once per class (like the type tables of
// ComponentAs, kept for the process): most components of an interface object are none of them.
std::uint8_t PartBitsOf(Component& component) {
    static std::vector<std::uint8_t> bitsByClass;
    const ComponentClassId id = component.ClassId();
    if (id < bitsByClass.size() && bitsByClass[id] != 0) {
        return bitsByClass[id];
    }
    if (id >= bitsByClass.size()) {
        bitsByClass.resize(id + 1, 0);
    }
    // The kKnown bit makes the stored value non-zero even for a class that is none of the parts,
    // because 0 in the table means "not worked out yet".
    std::uint8_t bits = kKnown;
    bits |= ComponentAs<RectTransform>(component) != nullptr ? kRect : 0;
    bits |= ComponentAs<Canvas>(component) != nullptr ? kCanvas : 0;
    bits |= ComponentAs<CanvasGroup>(component) != nullptr ? kGroup : 0;
    bits |= ComponentAs<Graphic>(component) != nullptr ? kGraphic : 0;
    bitsByClass[id] = bits;
    return bits;
}
}  // namespace

Canvas::NodeParts Canvas::PartsOf(const SceneObject& node) {
    NodeParts parts;
    for (const auto& owned : node.Components()) {
        Component& component = *owned;
        const std::uint8_t bits = PartBitsOf(component);
        if (bits == kKnown || component.Destroying()) {
            continue;
        }
        // Recorded before the IsAlive test, which is the whole difference between anyGraphic and
        // liveGraphic.
        parts.anyGraphic = parts.anyGraphic || (bits & kGraphic) != 0;
        if (!component.IsAlive()) {
            continue;
        }
        // The null checks here and below let the first matching component win when an object has
        // several.
        if (parts.rect == nullptr && (bits & kRect) != 0) {
            parts.rect = ComponentAs<RectTransform>(component);
        }
        if (parts.canvas == nullptr && (bits & kCanvas) != 0) {
            parts.canvas = ComponentAs<Canvas>(component);
        }
        if (parts.group == nullptr && (bits & kGroup) != 0) {
            parts.group = ComponentAs<CanvasGroup>(component);
        }
        parts.liveGraphic = parts.liveGraphic || (bits & kGraphic) != 0;
    }
    return parts;
}

// Alpha multiplies down the tree, so 0.5 inside 0.5 gives 0.25. Once blocksRaycasts is false no
// deeper group can turn it back on, which is why HitWalk may abandon the whole subtree.
Canvas::GroupState Canvas::WithGroup(const NodeParts& parts, GroupState state) {
    if (const CanvasGroup* group = parts.group; group != nullptr && group->Enabled()) {
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

// A nested canvas with overrideSorting leaves this layer only while it is active and enabled. When
// it is disabled it draws nothing itself, so its elements fall back into the enclosing layer.
bool Canvas::InLayer(const NodeParts& child) {
    return child.canvas == nullptr || !child.canvas->overrideSorting || !child.canvas->IsActiveAndEnabled();
}

UiLayout Canvas::ChildLayout(const NodeParts& child, const UiLayout& layout) {
    return child.rect != nullptr ? child.rect->ChildLayout(layout) : layout;
}

void Canvas::Walk(const SceneObject& node, const NodeParts& parts, const UiLayout& layout, GroupState state,
                  const ScreenMapping& mapping, std::vector<UiElement>& out) const {
    // The state is passed by value, so a group affects its own subtree and does not leak into
    // siblings.
    state = WithGroup(parts, state);
    if (parts.liveGraphic) {
        const ScreenPlacement placement = Place(parts.rect, mapping, layout.space.Apply(layout.rect));
        if (const std::optional<ScreenRect>& screen = placement.screen) {
            // The placement is measured in root canvas units, so the scale accumulated in the
            // layout is multiplied in; abs keeps the size positive for mirrored elements.
            const float pixels = placement.pixelsPerCanvasUnit * std::abs(layout.space.scale.y);
            node.ForEachComponent<Graphic>([&](Graphic& graphic) {
                if (graphic.IsActiveAndEnabled()) {
                    out.push_back(UiElement{&graphic, *screen, pixels, state.alpha,
                                            graphic.raycastTarget && state.blocksRaycasts});
                }
            });
        }
    }
    // Runs even when this node had no screen placement, since a child may still be visible.
    // Appending the node before its children puts parents behind them.
    for (const SceneObject* child : node.Children()) {
        if (!child->ActiveInHierarchy()) {
            continue;
        }
        const NodeParts childParts = PartsOf(*child);
        if (InLayer(childParts)) {
            Walk(*child, childParts, ChildLayout(childParts, layout), state, mapping, out);
        }
    }
}

Graphic* Canvas::HitTest(const glm::vec2& screenPoint, const glm::ivec2& screenSize) const {
    if (!DrawsItself()) {
        return nullptr;
    }
    return HitWalk(Owner(), PartsOf(Owner()), RectTransform::LayoutOf(Owner(), screenSize), InheritedGroups(),
                   Root().Mapping(screenSize), screenPoint);
}

Graphic* Canvas::HitWalk(const SceneObject& node, const NodeParts& parts, const UiLayout& layout,
                         GroupState state, const ScreenMapping& mapping, const glm::vec2& screenPoint) const {
    state = WithGroup(parts, state);
    if (!state.blocksRaycasts) {
        return nullptr;  // nothing below a group that lets rays through is hit
    }
    // Children draw over their parent, later children over earlier ones.
    const auto& children = node.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->ActiveInHierarchy()) {
            continue;
        }
        const NodeParts childParts = PartsOf(**child);
        if (InLayer(childParts)) {
            if (Graphic* hit = HitWalk(**child, childParts, ChildLayout(childParts, layout), state, mapping,
                                       screenPoint)) {
                return hit;
            }
        }
    }
    // Tested only after the children, because an object without graphics can still have a child
    // that is hit.
    if (!parts.anyGraphic) {
        return nullptr;
    }
    // The graphics of one object share its rectangle: the last raycastable one is on top.
    Graphic* top = nullptr;
    node.ForEachComponent<Graphic>([&](Graphic& graphic) {
        // Group alpha plays no part here, so a fully transparent graphic still takes the hit.
        if (graphic.raycastTarget && graphic.IsActiveAndEnabled()) {
            top = &graphic;
        }
    });
    if (top == nullptr) {
        return nullptr;
    }
    // Placement is the costly step, so it waits until a candidate exists.
    const std::optional<ScreenRect> screen =
        Place(parts.rect, mapping, layout.space.Apply(layout.rect)).screen;
    return screen && Contains(*screen, screenPoint) ? top : nullptr;
}

}  // namespace Velmora::Platform
