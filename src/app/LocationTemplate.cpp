/*
 * Registers the templates from which a location, its offices, its parcels and the forklift's box
 * are built, and holds the code that builds them. Registration only stores builders with copies of
 * the layout data; the objects are made when a builder runs. BuildLocation lays out camera,
 * ground, managers, conveyors and office positions, while each office is a template of its own, to
 * be placed at one of the spawn points. The builders create objects and components and connect
 * them by filling in fields, mostly through the installer, so a component has to exist before
 * another can refer to it.
 */
#include "app/LocationTemplate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/BeltLook.h"
#include "app/BeltRoadsTemplate.h"
#include "app/LocationCamera.h"
#include "app/LocationLook.h"
#include "catalogs/Catalogs.h"
#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "catalogs/PostSubjectType.h"
#include "conveyor/ConveyerBegin.h"
#include "conveyor/ConveyerCycleSwipeController.h"
#include "conveyor/ConveyorBeltLinesElementController.h"
#include "conveyor/ConveyorCycleManager.h"
#include "conveyor/ConveyorManager.h"
#include "conveyor/CycleConveyor.h"
#include "conveyor/GoldenPackageClicker.h"
#include "conveyor/OfficeBranchConveyor.h"
#include "conveyor/PostSubject.h"
#include "conveyor/PostSubjectsCollector.h"
#include "conveyor/PostSubjectsCreator.h"
#include "core/GameLayers.h"
#include "core/LocationController.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "economy/LevelControllerTollbrook.h"
#include "economy/UpgradeLevels.h"
#include "economy/Upgrades.h"
#include "input/LocationScrollController.h"
#include "input/SceneObjectClickController.h"
#include "input/SceneObjectDragController.h"
#include "offices/Barrier.h"
#include "offices/BarrierController.h"
#include "offices/BuildingClicker.h"
#include "offices/DestinationTruck.h"
#include "offices/Forklift.h"
#include "offices/GateController.h"
#include "offices/LocationInstallerTollbrook.h"
#include "offices/Office.h"
#include "offices/OfficeLockedUI.h"
#include "offices/OfficesManager.h"
#include "offices/Progressor3D.h"
#include "offices/Truck.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Curve.h"
#include "platform/Layers.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PinPongUpDownUI.h"

namespace Velmora::App {

namespace {

using Core::Layers::Belt;
using Core::Layers::Ground;
using Core::Layers::Parcel;
using LocationLook::Child;
using LocationLook::Shape;
using Platform::Color;
using Platform::LayerMask;
using Platform::MeshKind;
using Platform::SceneObject;

using OfficeLayout = LocationLayout::OfficeLayout;
using Palette = LocationLayout::PaletteLayout;

// Belt pieces per curve segment: enough for the bends to read as curves.
constexpr int kPiecesPerSegment = 2;
// Belt pieces hang below their curve by this much, so the upper surface lies at the curve's own
// height.
constexpr float kBeltThickness = 0.1f;
const Color kGold = Color::Rgb(0xFFD24A);
// Bright enough to glow against every palette's ground and belts.
const Color kGoldGlow = Color::Rgb(0xB88A1C);
const Color kBoxColor = Color::Rgb(0xB9834F);
// Parcels read at the phone's size only when they fill most of the belt's width.
constexpr float kParcelLookScale = 1.25f;

// A world-space canvas with one label, facing the camera from above.
Platform::Text& Label(SceneObject& parent, const std::string& name, const glm::vec3& position,
                      const std::string& text, Platform::Canvas** canvasOut = nullptr) {
    // The canvas is laid out in large units and scaled down: 300 by 120 at 0.01 becomes 3 by 1.2
    // in the world. Changing the scale alone resizes the label without touching its layout.
    SceneObject& object = Child(parent, name, position);
    object.SetLocalScale(glm::vec3(0.01f));
    auto& canvas = object.AddComponent<Platform::Canvas>();
    canvas.renderMode = Platform::RenderMode::WorldSpace;
    object.AddComponent<Platform::RectTransform>().sizeDelta = glm::vec2(300.0f, 120.0f);
    SceneObject& textObject = Child(object, "Text");
    textObject.AddComponent<Platform::RectTransform>().Stretch();
    auto& label = textObject.AddComponent<Platform::Text>();
    label.text = text;
    label.fontSize = 72.0f;
    // The canvas is handed back only when the caller asks for it; by default just the text is
    // returned.
    if (canvasOut != nullptr) {
        *canvasOut = &canvas;
    }
    return label;
}

// The sign over a locked position: a dark badge with a lock and the level that opens it, in the
// interface's bold face, large and light enough to read on every location's ground (snow too).
Platform::Text& LockBadge(SceneObject& sign, Platform::Canvas*& canvas) {
    // At the scale of 0.02 set below, the badge measures 7.6 by 2.32 in the world. The corner
    // radius, the lock and the text margin are derived from this size.
    constexpr glm::vec2 kSize(380.0f, 116.0f);
    SceneObject& object = Child(sign, "Level", glm::vec3(0.0f, 1.0f, 0.0f));
    object.SetLocalScale(glm::vec3(0.02f));
    // Seen from the front whichever way the position faces, so the lock stays on the left.
    object.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    canvas = &object.AddComponent<Platform::Canvas>();
    canvas->renderMode = Platform::RenderMode::WorldSpace;
    object.AddComponent<Platform::RectTransform>().sizeDelta = kSize;
    SceneObject& plate = Child(object, "Badge");
    plate.AddComponent<Platform::RectTransform>().Stretch();
    auto& fill = plate.AddComponent<Platform::Image>();
    fill.color = Color::Rgb(0x1E2A38, 0.92f);
    // Half the height rounds the ends into semicircles, giving a pill shape.
    fill.cornerRadius = kSize.y * 0.5f;
    fill.raycastTarget = false;  // the ground under it still takes presses
    SceneObject& lock = Child(plate, "Lock");
    // The lock is a square of 116 - 24 = 92 units, which leaves 12 above and below it inside the
    // badge.
    lock.AddComponent<Platform::RectTransform>().Anchor({0.0f, 0.5f}, glm::vec2(kSize.y - 24.0f),
                                                        {18.0f, 0.0f});
    auto& icon = lock.AddComponent<Platform::Image>();
    icon.sprite = "ui_lock";
    icon.raycastTarget = false;
    SceneObject& textObject = Child(plate, "Text");
    // One badge height is kept free of text, which is the room the lock takes up.
    textObject.AddComponent<Platform::RectTransform>().Stretch(kSize.y, 0.0f, 20.0f, 0.0f);
    auto& label = textObject.AddComponent<Platform::Text>();
    // The label holds a placeholder where the level goes. It is returned so that the caller can
    // give it to the component that owns the sign.
    label.text = "Level {1}";
    label.fontSize = 66.0f;
    label.face = Platform::FontFace::Title;
    return label;
}

// Over an office that has an upgrade the player can afford: a green arrow bobbing above the roof.
SceneObject& UpgradeArrow(SceneObject& group, const glm::vec3& position) {
    // The other measures follow from this one. The arrow moves 36 either way and is 60 from centre
    // to edge, so it reaches 96 and stays inside the canvas, whose half height is 120.
    constexpr float kArrow = 120.0f;
    // The name comes from OfficesManager's own constant, so the marker and the manager cannot
    // drift apart on it.
    SceneObject& marker = Child(group, Engine::OfficesManager::kUpgradeMarkerName, position);
    marker.SetLocalScale(glm::vec3(0.02f));
    marker.AddComponent<Platform::Canvas>().renderMode = Platform::RenderMode::WorldSpace;
    marker.AddComponent<Platform::RectTransform>().sizeDelta = glm::vec2(kArrow, kArrow * 2.0f);
    SceneObject& arrow = Child(marker, "Arrow");
    auto& rect = arrow.AddComponent<Platform::RectTransform>();
    rect.Anchor({0.5f, 0.5f}, glm::vec2(kArrow));
    auto& image = arrow.AddComponent<Platform::Image>();
    image.sprite = "ui_arrow";
    image.raycastTarget = false;  // a press on it is a press on the office
    auto& bob = arrow.AddComponent<Engine::PinPongUpDownUI>();
    // The bobbing component moves the arrow's rectangle, not the marker, so the marker's position
    // above the roof stays fixed.
    bob._rt = &rect;
    bob._min = -kArrow * 0.3f;
    bob._max = kArrow * 0.3f;
    bob._speed = kArrow * 1.2f;
    return marker;
}

// The visible belt under a curve (points local to `conveyorObject`): straight pieces on the Belt
// layer, each with a row of slats that moves with the conveyor. The slats live under `slatContent`,
// which is not scaled.
// A belt drawn only up to position value `drawnEnd`.
void AddBelt(SceneObject& conveyorObject, const Platform::Curve& curve, const BeltLook& look,
             SceneObject& slatContent,
             std::vector<Platform::Ref<Engine::ConveyorBeltLinesElementController>>& slats,
             const std::string& name = "Belt", float drawnEnd = 1.0f) {
    // Samples the curve at even steps of position value and lays one straight piece between each
    // pair of neighbouring samples. A curve with 4 segments gives 8 pieces; if it is drawn only up
    // to 0.8, each step covers 0.1. The piece count does not depend on `drawnEnd`, so a shortened
    // belt just has shorter pieces.
    SceneObject& belt = Child(conveyorObject, name);
    const int pieces = curve.Count() * kPiecesPerSegment;
    const float step = drawnEnd / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        const glm::vec3 from = curve.Interpolate(static_cast<float>(i) * step);
        const glm::vec3 to = curve.Interpolate(static_cast<float>(i + 1) * step);
        const float length = glm::distance(from, to);
        // Two samples at the same point give no direction to turn towards and would scale the
        // piece to nothing.
        if (length <= 0.0f) {
            continue;
        }
        SceneObject& piece = Child(belt, "Belt piece", from);
        piece.SetLayer(Belt);
        piece.SetLocalEulerAngles(glm::vec3(0.0f, YawTowards(from, to), 0.0f));
        // The belt, its collider and its rails are all modelled one unit long on +z, so this
        // single scale fits them to the distance between the two samples.
        piece.SetLocalScale(glm::vec3(1.0f, 1.0f, length));
        const glm::vec3 centre(0.0f, -kBeltThickness * 0.5f, 0.5f);
        Shape(piece, MeshKind::Box, glm::vec3(look.width, kBeltThickness, 1.0f), look.color, centre);
        // The collider matches the visible belt and sits on the Belt layer, which is the layer the
        // swipe controller looks for and the ground scroll keeps away from.
        auto& collider = piece.AddComponent<Platform::BoxCollider>();
        collider.size = glm::vec3(look.width, kBeltThickness, 1.0f);
        collider.center = centre;
        LocationLook::BeltRails(piece, look.width, *look.palette);
        // The look has no slat in a run that draws nothing, and the pieces then get no slat
        // controller. Otherwise the slats go under `slatContent`, because as children of the piece
        // they would be stretched by its length scale.
        if (look.slat != nullptr) {
            auto& row = Child(piece, "Slats").AddComponent<Engine::ConveyorBeltLinesElementController>();
            row._distance = look.slatSpacing;
            row._lineTemplate = look.slat;
            row._content = slatContent;
            // Gathers the controllers in the conveyor's own list, which is how the conveyor
            // reaches the slats on its belt.
            slats.emplace_back(row);
        }
    }
}

// Where a feeding lane's drawn belt must end so that its end's corners stay on the loops' outer
// edge instead of poking through the loop belt: the lane runs on to the loop's start point (the
// hand-over), but its drawn width would overlap the loop there. Position values, looked for from
// the lane's end backwards.
float DrawnEndOutside(const Platform::Curve& lane, const std::vector<const Platform::Curve*>& loops,
                      float width) {
    // The search works on samples, not an exact solution: each loop becomes 240 straight chords,
    // and the lane is tried in steps of 1/200, or 0.005 of its position range. Raising either
    // number refines the result but multiplies the work done while building.
    constexpr int kLoopSamples = 240;
    constexpr int kSteps = 200;
    // Heights are dropped, since the overlap is judged as seen from above.
    const auto xz = [](const glm::vec3& p) { return glm::vec2(p.x, p.z); };
    const auto distanceToLoops = [&](const glm::vec2& point) {
        // With no loops this value is returned unchanged, so any point counts as far enough away.
        float nearest = std::numeric_limits<float>::max();
        for (const Platform::Curve* loop : loops) {
            glm::vec2 previous = xz(loop->Interpolate(0.0f));
            for (int i = 1; i <= kLoopSamples; ++i) {
                const glm::vec2 next = xz(loop->Interpolate(static_cast<float>(i) / kLoopSamples));
                const glm::vec2 along = next - previous;
                // Projects the point onto the chord and clamps to its ends, giving the nearest
                // point on the chord and not on the endless line through it. The 1e-6 floor
                // prevents a division by zero when two samples coincide.
                const float t = glm::clamp(
                    glm::dot(point - previous, along) / std::max(glm::dot(along, along), 1e-6f), 0.0f, 1.0f);
                nearest = std::min(nearest, glm::distance(point, previous + t * along));
                previous = next;
            }
        }
        return nearest;
    };
    const float half = width * 0.5f;
    // Goes backwards from the lane's end, so the first match is the longest belt whose end clears
    // the loops.
    for (int i = kSteps; i > 0; --i) {
        const float tf = static_cast<float>(i) / kSteps;
        const glm::vec2 end = xz(lane.Interpolate(tf));
        // The lane's heading is taken from a point 0.01 earlier. If the two coincide there is no
        // heading to normalise, and the step is skipped.
        const glm::vec2 direction = end - xz(lane.Interpolate(std::max(0.0f, tf - 0.01f)));
        if (glm::length(direction) <= 0.0f) {
            continue;
        }
        const glm::vec2 side = glm::normalize(glm::vec2(-direction.y, direction.x)) * half;
        // A loop's belt reaches half a width from its centre line, so both end corners must be at
        // least that far away. With a width of 1, a corner 0.4 from the line lies 0.1 inside the
        // loop's belt and the step is rejected.
        if (distanceToLoops(end + side) >= half && distanceToLoops(end - side) >= half) {
            return tf;
        }
    }
    // When no step qualifies, the lane is drawn to its full length.
    return 1.0f;
}

// A slat covers 90% of the belt's width, leaving 5% clear at each edge beside the rails.
void BuildSlat(SceneObject& root, float width, const Color& color) {
    Shape(root, MeshKind::Box, glm::vec3(width * 0.9f, 0.02f, 0.1f), color);
    root.GetComponent<Platform::MeshRenderer>()->castsShadow = false;
}

// Registered under the same template name that BuildOffice gives to the forklift.
void BuildBox(SceneObject& root) {
    Shape(root, MeshKind::RoundedBox, glm::vec3(0.45f), kBoxColor);
}

void BuildParcel(SceneObject& root, const LocationLayout::ParcelLook& look) {
    root.SetLayer(Parcel);
    // The look is a child so that it can be drawn larger than the parcel's authored footprint.
    SceneObject& body = Child(root, "Look");
    // Only the look is enlarged: a box parcel 0.5 wide is drawn 0.625 wide, while the collider on
    // the root keeps its size.
    body.SetLocalScale(glm::vec3(kParcelLookScale));
    auto& renderer = LocationLook::Parcel(body, look);
    auto& parcel = root.AddComponent<Engine::PostSubject>();
    // This is the renderer of the parcel's body, so a switch between the default and gold
    // materials acts on the body and not on the bands.
    parcel._meshRenderer = renderer;
    parcel._defaultMaterial.color = look.color;
    parcel._goldMaterial.color = kGold;
    parcel._goldMaterial.emission = kGoldGlow;
    root.AddComponent<Platform::KinematicBody>();
    auto& collider = root.AddComponent<Platform::BoxCollider>();
    // Each parcel shape gets the same 0.6 cube, reaching from -0.1 to 0.5 in height, so a flat
    // parcel is as easy to tap as a tall one.
    collider.size = glm::vec3(0.6f);
    collider.center = glm::vec3(0.0f, 0.2f, 0.0f);
}

// Lanes and office branches are open curves; the loops are closed, so that parcels can keep going
// round.
Platform::Curve LocalCurve(const std::vector<glm::vec3>& points, bool closed) {
    return Platform::Curve(points, closed);
}

// The mask picks the layer that takes taps. Buildings and trucks share the Office layer, so they
// pass true for `thisObject` to react to themselves alone; the golden parcel clicker passes false
// to react to the whole layer.
SceneObjectClickController& TapTarget(SceneObject& object, std::uint32_t mask, bool thisObject) {
    auto& click = object.AddComponent<SceneObjectClickController>();
    click._layerMask = mask;
    click._byLayerMask = true;
    click._byThisObject = thisObject;
    return click;
}

Engine::Truck& BuildTruck(SceneObject& anchor, const LocationLayout::TruckLayout& layout,
                          const Palette& palette, Engine::Office& office) {
    const int layer = Core::Layers::Office;
    SceneObject& truckObject = Child(anchor, "Truck");
    truckObject.SetLayer(layer);
    truckObject.AddComponent<Platform::KinematicBody>();
    auto& body = truckObject.AddComponent<Platform::BoxCollider>();
    // The truck's origin is on the ground, so the box is raised by half its height to cover the
    // truck.
    body.size = layout.size;
    body.center = glm::vec3(0.0f, layout.size.y * 0.5f, 0.0f);
    LocationLook::Truck(truckObject, layout, palette);
    auto& truck = truckObject.AddComponent<Engine::Truck>();
    truck._office = office;
    truck._speed = layout.speed;
    truck._lengthSpeedUp = layout.lengthSpeedUp;
    truck._sceneObjectClickController = TapTarget(truckObject, LayerMask::Of(layer), true);

    Platform::Canvas* canvas = nullptr;
    // The bar floats 1 above the truck's height. As a child of the truck it travels with it, and
    // at a scale of 0.01 it measures 1.6 by 0.24.
    SceneObject& barObject = Child(truckObject, "Loading Bar", glm::vec3(0.0f, layout.size.y + 1.0f, 0.0f));
    barObject.SetLocalScale(glm::vec3(0.01f));
    canvas = &barObject.AddComponent<Platform::Canvas>();
    canvas->renderMode = Platform::RenderMode::WorldSpace;
    barObject.AddComponent<Platform::RectTransform>().sizeDelta = glm::vec2(160.0f, 24.0f);
    SceneObject& fillObject = Child(barObject, "Fill");
    fillObject.AddComponent<Platform::RectTransform>().Stretch();
    auto& fill = fillObject.AddComponent<Platform::Image>();
    fill.color = Color::Rgb(0x6FCF97);
    // The amount filled shows the progress from left to right or the reverse by cropping the
    // image, so the rectangle itself keeps its size.
    fill.fillMethod = Platform::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    auto& progressor = barObject.AddComponent<Engine::Progressor3D>();
    progressor._canvas = *canvas;
    progressor._progressImage = fill;
    truck._progressor3D = progressor;
    // The bar starts hidden and empty. It is switched off last, once its parts are connected to
    // the truck.
    barObject.SetActive(false);
    return truck;
}

void BuildRoad(SceneObject& anchor, const LocationLayout::TruckLayout& layout, const Palette& palette) {
    SceneObject& road = Child(anchor, "Road");
    // The road runs from 1.5 behind the anchor to 0.5 past the destination. For a destination at
    // 10 the length is 12 and the centre 4.5, which covers -1.5 to 10.5. The 2 added here and the
    // 1.5 below belong together.
    const float length = layout.destination + 2.0f;
    Shape(road, MeshKind::Box, glm::vec3(layout.size.x + 1.2f, 0.04f, length), palette.road,
          glm::vec3(0.0f, 0.0f, length * 0.5f - 1.5f))
        .castsShadow = false;

    // Placed at half the truck's height, in line with the middle of the truck's own collider as it
    // arrives.
    SceneObject& destination =
        Child(anchor, "Destination", glm::vec3(0.0f, layout.size.y * 0.5f, layout.destination));
    auto& trigger = destination.AddComponent<Platform::BoxCollider>();
    trigger.isTrigger = true;
    trigger.detectLayers = LayerMask::Of(Core::Layers::Office);  // trucks only, not parcels
    // Wider and taller than the truck, so the truck's collider meets the trigger well within its
    // edges.
    trigger.size = glm::vec3(layout.size.x + 1.0f, layout.size.y * 2.0f, 1.0f);
    destination.AddComponent<Engine::DestinationTruck>()._layerMask = LayerMask::Of(Core::Layers::Office);
    // The object is raised by half the truck's height, so the painted mark is lowered by the same
    // amount to lie at road level.
    Shape(destination, MeshKind::Box, glm::vec3(layout.size.x + 1.6f, 0.06f, 0.6f), palette.trim,
          glm::vec3(0.0f, -layout.size.y * 0.5f, 0.0f))
        .castsShadow = false;
}

void BuildBarrier(SceneObject& anchor, const LocationLayout::BarrierLayout& layout, const Palette& palette,
                  Engine::Truck& truck) {
    SceneObject& post = Child(anchor, "Barrier Post", layout.position);
    // The post's height is its own y position, so it reaches down exactly to the anchor's level
    // wherever the layout puts the top.
    LocationLook::BarrierPost(post, layout.position.y, palette);
    // As a child at the post's origin, the arm pivots at the top of the post. Its starting pitch
    // is the same minimum angle that the barrier component receives below.
    SceneObject& arm = Child(post, "Barrier");
    // The arm points across the road along its own +z; the pitch raises it.
    arm.SetLocalEulerAngles(glm::vec3(layout.minAngle, -90.0f, 0.0f));
    LocationLook::BarrierArm(arm, palette);
    auto& barrier = arm.AddComponent<Engine::Barrier>();
    barrier._minAngle = layout.minAngle;
    barrier._maxAngle = layout.maxAngle;
    barrier._speed = layout.speed;
    // The controller sits on the post and not on the arm it moves, and takes its cue from this
    // office's truck.
    auto& controller = post.AddComponent<Engine::BarrierController>();
    controller._barrier = barrier;
    controller._truck = truck;
}

// Slats only show the belts moving, and each probes the belt every fixed step: a run that draws
// nothing goes without them.
BeltLook ForThisRun(const SceneObject& root, BeltLook look) {
    // The look arrives by value, so dropping the slat affects only this build and not the look
    // stored in the template.
    if (!root.GetWorld().Backend().Draws()) {
        look.slat = nullptr;
    }
    return look;
}

// Builds one office with the building, branch belt, truck, barrier, gate and forklift that belong
// to it. The order follows the references: the truck needs the office, the barrier and gate need
// the truck, and the forklift needs the office, the truck and the gate.
void BuildOffice(SceneObject& root, const OfficeLayout& layout, const BeltLook& authoredLook,
                 const LocationLayout::ParcelLook& sign) {
    const BeltLook look = ForThisRun(root, authoredLook);
    root.SetLayer(Core::Layers::Office);
    auto& office = root.AddComponent<Engine::Office>();

    SceneObject& building = Child(root, "Building", layout.building.position);
    building.SetLayer(Core::Layers::Office);
    const Palette& palette = *look.palette;
    LocationLook::Building(building, layout.building, palette, sign);
    // No centre is set, because the building's origin is already the middle of its body.
    building.AddComponent<Platform::BoxCollider>().size = layout.building.size;
    auto& clicker = building.AddComponent<Engine::BuildingClicker>();
    clicker._sceneObjectClickController = TapTarget(building, LayerMask::Of(Core::Layers::Office), true);
    office._buildingClicker = clicker;

    SceneObject& branchObject = Child(root, "Branch");
    auto& branch = branchObject.AddComponent<Engine::OfficeBranchConveyor>();
    // The curve is stored in the branch before AddBelt draws from it, so parcels and the visible
    // belt follow the same points.
    branch._spline = LocalCurve(layout.branch, false);
    branch._office = office;
    SceneObject& slats = Child(root, "Branch Slats");
    AddBelt(branchObject, branch._spline, look, slats, branch._conveyorBeltLinesElementController);
    auto& collector = root.AddComponent<Engine::PostSubjectsCollector>();
    // The collector and the office both refer to this one branch, so parcels taken from the loops
    // and the office's own belt meet in the same conveyor.
    collector._officeConveyer = branch;
    office._conveyer = branch;
    office._postSubjectsCollector = collector;
    office._capacityText = Label(root, "Stock", layout.maxStockLabel, "0");

    SceneObject& anchor = Child(root, "Truck Anchor", layout.truck.anchor);
    // The truck, road, destination and barrier are children of this anchor, so its yaw turns them
    // as one and each of them can be laid out along local +z.
    anchor.SetLocalEulerAngles(glm::vec3(0.0f, layout.truck.yaw, 0.0f));
    Engine::Truck& truck = BuildTruck(anchor, layout.truck, palette, office);
    office._truck = truck;
    BuildRoad(anchor, layout.truck, palette);
    BuildBarrier(anchor, layout.barrier, palette, truck);

    SceneObject& gateObject = Child(root, "Gate", layout.gate.position);
    // The frame is made under the office root at the gate's closed position, so it stays there
    // when the gate moves to its open one.
    LocationLook::Gate(gateObject, root, layout.gate.position, palette);
    auto& gate = gateObject.AddComponent<Engine::GateController>();
    gate._truck = truck;
    gate._toPositionForOpen = layout.gate.open;
    gate._duration = layout.gate.duration;

    SceneObject& forkliftObject = Child(root, "Forklift", layout.forklift.position);
    forkliftObject.SetLocalEulerAngles(glm::vec3(0.0f, layout.forklift.yaw, 0.0f));
    LocationLook::Forklift(forkliftObject, palette);
    auto& forklift = forkliftObject.AddComponent<Engine::Forklift>();
    forklift._office = office;
    forklift._truck = truck;
    forklift._gateController = gate;
    forklift._duration = layout.forklift.duration;
    // The box is given by template name, so that name has to be registered before the forklift can
    // make one.
    forklift._boxTemplate = LocationTemplate::kBoxTemplate;
}

// Dragging the ground, away from the belts, scrolls the location.
void BuildScroll(SceneObject& root, const LocationLayout::ScrollLayout& layout, SceneObject& target,
                 Platform::Camera& camera, Engine::LocationInstallerTollbrook& installer) {
    SceneObject& scrollObject = Child(root, "Location Scroll");
    // The scroll length is carried by the object's z scale and not by a field of the scroll
    // controller.
    scrollObject.SetLocalScale(glm::vec3(1.0f, 1.0f, layout.length));
    auto& drag = scrollObject.AddComponent<SceneObjectDragController>();
    drag._layerMask = LayerMask::Of(Ground);
    drag._noDragOnLayer = LayerMask::Of(Belt);
    drag._byLayerMask = true;
    auto& scroll = scrollObject.AddComponent<LocationScrollController>();
    // Both components get the same pair of masks, so they agree on which presses scroll. Change
    // them in the drag controller and the scroll controller follows.
    scroll._dragOnLayer = drag._layerMask;
    scroll._notDragOnLayer = drag._noDragOnLayer;
    scroll._moveSpeed = layout.moveSpeed;
    // The target is the camera's dolly, passed in by BuildLocation, so scrolling moves the view
    // and leaves the location's objects where they are.
    scroll._movementTarget = target;
    scroll._dragController = drag;
    scroll._camera = camera;
    scroll._progress = layout.progress;
    installer._locationScrollControllerObject = scrollObject;
}

void BuildManagers(SceneObject& root, Engine::LocationInstallerTollbrook& installer) {
    SceneObject& managers = Child(root, "Managers");
    managers.AddComponent<Engine::BalanceManager>();
    managers.AddComponent<Engine::UpgradeLevels>();
    managers.AddComponent<Engine::BusinessOwner>();
    managers.AddComponent<Engine::Upgrades>();
    managers.AddComponent<Engine::LevelControllerTollbrook>();
    // The five managers share one object, so the installer's five fields all point to it. Moving a
    // manager to an object of its own means changing its field here as well.
    installer._balanceManagerObject = managers;
    installer._upgradeLevelsObject = managers;
    installer._upgradesObject = managers;
    installer._businessOwnerObject = managers;
    installer._iLevelControllerObject = managers;

    SceneObject& golden = Child(root, "Golden Package Clicker");
    auto& clicker = golden.AddComponent<Engine::GoldenPackageClicker>();
    // This object has no shape of its own to tap, so it listens for taps on anything in the Parcel
    // layer.
    clicker._sceneObjectClickController = TapTarget(golden, LayerMask::Of(Parcel), false);
    installer._goldenPackageClickerObject = golden;
}

// Builds the two feeding lanes, the three loops, the parcel creator and the swipe control. It
// returns the conveyor object so that the caller can add the belt roads to it.
SceneObject& BuildConveyor(SceneObject& root, const LocationLayout& layout, const BeltLook& look,
                           Engine::LocationInstallerTollbrook& installer) {
    SceneObject& conveyorObject = Child(root, "Conveyor");
    auto& manager = conveyorObject.AddComponent<Engine::ConveyorManager>();
    manager._baseSpeed = layout.conveyor.baseSpeed;
    manager._distanceBetweenPostSubjects = layout.conveyor.distanceBetweenPostSubjects;
    installer._conveyorManagerObject = conveyorObject;
    SceneObject& slats = Child(root, "Slats");

    SceneObject& beginObject = Child(conveyorObject, "Begin");
    auto& begin = beginObject.AddComponent<Engine::ConveyerBegin>();
    begin._splineLeft = LocalCurve(layout.beginLeft, false);
    begin._splineRight = LocalCurve(layout.beginRight, false);
    begin._maxTF = layout.conveyor.maxTF;
    begin._needSetNextConveyerFromCode = true;
    std::vector<Platform::Curve> loopCurves;
    for (const auto& loop : layout.loops) {
        loopCurves.push_back(LocalCurve(loop, true));
    }
    // The pointers are taken in a second pass, after `loopCurves` has stopped growing. Taken while
    // it was being filled, they could be left dangling when the vector moved its elements.
    std::vector<const Platform::Curve*> loops;
    for (const Platform::Curve& loop : loopCurves) {
        loops.push_back(&loop);
    }
    // Only the drawn belt is cut short; the lane's curve keeps its full length, so parcels still
    // travel to the hand-over point. Both lanes share one slat holder and one list of slat
    // controllers.
    AddBelt(beginObject, begin._splineLeft, look, slats, begin._conveyorBeltLinesElementController,
            "Left Belt", DrawnEndOutside(begin._splineLeft, loops, look.width));
    AddBelt(beginObject, begin._splineRight, look, slats, begin._conveyorBeltLinesElementController,
            "Right Belt", DrawnEndOutside(begin._splineRight, loops, look.width));

    const char* names[] = {"Small Loop", "Medium Loop", "Large Loop"};
    // Names, holders and `layout.loops` are matched by index, so the layout must list its loops as
    // small, medium, large. The loop below reads three entries without a check, so the layout
    // needs at least three.
    Platform::Ref<Engine::ConveyorCycleManager>* holders[] = {
        &manager._smallConveyor, &manager._mediumConveyor, &manager._largeConveyor};
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject& loopObject = Child(conveyorObject, names[i]);
        auto& cycle = loopObject.AddComponent<Engine::CycleConveyor>();
        // The loop gets a closed curve of its own, since the curves built above for trimming the
        // lanes last only until this function returns.
        cycle._spline = LocalCurve(layout.loops[i], true);
        auto& holder = loopObject.AddComponent<Engine::ConveyorCycleManager>();
        holder._conveyer = cycle;
        *holders[i] = holder;
        // The tutorial points at the small loop's belt by this name.
        AddBelt(loopObject, cycle._spline, look, Child(loopObject, "Slats"),
                cycle._conveyorBeltLinesElementController,
                i == 0 ? LocationTemplate::kSmallLoopMarker : "Belt");
    }

    SceneObject& creatorObject = Child(root, "Post Subjects Creator", layout.creator);
    auto& creator = creatorObject.AddComponent<Engine::PostSubjectsCreator>();
    creator._spawn = begin;
    // Parcels are created under the conveyor object, so they share its coordinates with the belt
    // curves.
    creator._content = conveyorObject;
    // The manager received the same spacing above; both come from one layout value, so creation
    // and movement use the same distance.
    creator._distanceBetweenPostSubjects = layout.conveyor.distanceBetweenPostSubjects;
    installer._postSubjectsCreatorObject = creatorObject;

    // Swipes begin and step on the belts only, so that dragging the ground scrolls instead.
    SceneObject& swipeObject = Child(root, "Swipe");
    auto& drag = swipeObject.AddComponent<SceneObjectDragController>();
    // This is the same layer that the ground scroll excludes, so one drag cannot both swipe the
    // loops and scroll the location.
    drag._layerMask = LayerMask::Of(Belt);
    drag._byLayerMask = true;
    auto& swipe = swipeObject.AddComponent<Engine::ConveyerCycleSwipeController>();
    swipe._speed = layout.conveyor.swipeSpeed;
    swipe._interval = layout.conveyor.swipeInterval;
    swipe._conveyorManager = manager;
    swipe._dragController = drag;
    installer._conveyerCycleSwipeControllerObject = swipeObject;
    return conveyorObject;
}

// Prepares each place where an office can stand: a spawn point, a locked sign and an upgrade
// arrow. No office is made here.
void BuildPositions(SceneObject& root, const LocationLayout& layout, Engine::OfficesManager& offices) {
    SceneObject& officesObject = Child(root, "Offices");
    for (std::size_t i = 0; i < layout.positions.size(); ++i) {
        // Names count from 1 while the index counts from 0, so the first entry becomes "Position
        // 1" with "Spawn 1".
        const std::string number = std::to_string(i + 1);
        SceneObject& group = Child(officesObject, "Position " + number, layout.positions[i].position);
        group.SetLocalEulerAngles(glm::vec3(0.0f, layout.positions[i].yaw, 0.0f));
        // Spawn points are added in layout order, so an index into `_spawns` is also an index into
        // `layout.positions`.
        offices._spawns.emplace_back(Child(group, "Spawn " + number));

        SceneObject& sign = Child(group, "Locked Sign");
        Shape(sign, MeshKind::Box, glm::vec3(2.6f, 0.05f, 2.6f), layout.palette.lockedSign).castsShadow =
            false;
        auto& locked = sign.AddComponent<Engine::OfficeLockedUI>();
        // LockBadge fills this in through its reference parameter, so the pointer may be
        // dereferenced only after that call.
        Platform::Canvas* canvas = nullptr;
        locked._levelText = LockBadge(sign, canvas);
        locked._canvas = *canvas;

        // The offices share one layout, so the building's place within the group is known before
        // an office stands there. The arrow goes 3.2 above that point and starts hidden. It
        // belongs to the group and not to the office.
        UpgradeArrow(group, layout.office.building.position + glm::vec3(0.0f, 3.2f, 0.0f)).SetActive(false);
    }
}

void BuildLocation(SceneObject& root, const LocationLayout& layout, const BeltLook& authoredLook) {
    const BeltLook look = ForThisRun(root, authoredLook);
    // The installer first: its first frame loads the level before the managers' first frames.
    auto& installer = root.AddComponent<Engine::LocationInstallerTollbrook>();
    root.AddComponent<Core::LocationController>();

    // The camera comes before the scroll and the framing, since both take references to it.
    const LocationCamera view = BuildLocationCamera(root, layout);
    installer._camera = view.camera;
    BuildScroll(root, layout.scroll, *view.dolly, *view.camera, installer);
    // The framing places the world root so that the layout's anchor sits above the bottom panel.
    SceneObject& world = Child(root, "World");
    BuildFraming(root, layout, *view.camera, world);
    // Shifting the content by the negative anchor brings the anchor point to the world object's
    // origin. An anchor at z = 5 puts the content at -5, so whatever the layout places at 5 ends
    // up at 0 there.
    SceneObject& content = Child(world, "Layout", -layout.camera.anchor);

    SceneObject& ground = Child(content, "Ground", layout.ground.center);
    ground.SetLayer(Ground);
    Shape(ground, MeshKind::Box, layout.ground.size, layout.ground.color).castsShadow = false;
    // The collider has the mesh's size, so a drag can start wherever the ground is visible. The
    // Ground layer set above is what the scroll looks for.
    ground.AddComponent<Platform::BoxCollider>().size = layout.ground.size;
    LocationLook::Scenery(content, layout);

    BuildManagers(content, installer);
    SceneObject& conveyorObject = BuildConveyor(content, layout, look, installer);
    // The manager has to exist before BuildPositions, which fills its spawn list, and before the
    // belt roads, which take it as an argument.
    SceneObject& officesManagerObject = Child(content, "Offices Manager");
    auto& offices = officesManagerObject.AddComponent<Engine::OfficesManager>();
    installer._officesManagerObject = officesManagerObject;
    BuildPositions(content, layout, offices);
    // The roads hang under the conveyor, but their slats go in a separate holder under the
    // content, as with the other belts.
    BuildBeltRoads(conveyorObject, Child(content, "Belt Road Slats"), layout.beltElements, look, offices);
}

}  // namespace

// Matches each location in the catalog with its layout by ID, not by position. A location without
// a layout stops the run with an exception that names its ID; the locations before it have been
// registered by then.
void LocationTemplate::RegisterAll(Platform::Resources& resources, const Catalogs& catalogs,
                                   const std::map<int, LocationLayout>& layouts) {
    for (int index = 0; index < catalogs.locationTypes->Count(); ++index) {
        const LocationType& location = *catalogs.locationTypes->GetByIndex(index);
        const auto layout = layouts.find(location.ID());
        if (layout == layouts.end()) {
            throw std::logic_error("location " + std::to_string(location.ID()) + " has no layout");
        }
        Register(resources, location, layout->second);
    }
}

// Registers everything one location needs: the box, the location itself, and for each of its
// office types the office and, where there is one, its parcel.
void LocationTemplate::Register(Platform::Resources& resources, const LocationType& location,
                                const LocationLayout& layout) {
    const float width = layout.conveyor.beltWidth;
    // The slat template is not registered by name. The belts reach it through the pointer in their
    // look, and its builder captures just the width and colour it needs.
    auto slat = std::make_shared<Platform::Template>(
        "Belt Slat",
        [width, color = layout.palette.slat](SceneObject& root) { BuildSlat(root, width, color); });
    // The templates copy the layout, so the looks point at the palette of their own copy.
    auto palette = std::make_shared<const Palette>(layout.palette);
    // The look holds plain pointers to the slat and the palette and does not keep them alive. Each
    // builder that captures the look must therefore capture the two shared pointers as well, even
    // though its body never mentions them.
    BeltLook look{width, layout.conveyor.beltColor, layout.conveyor.slatSpacing, slat.get(), palette.get()};
    resources.RegisterTemplate(kBoxTemplate, BuildBox);
    resources.RegisterTemplate(location.TemplateName(), [layout, look, slat, palette](SceneObject& root) {
        BuildLocation(root, layout, look);
    });
    const std::vector<OfficeType*> officeTypes = location.OfficeTypes();
    for (std::size_t i = 0; i < officeTypes.size(); ++i) {
        const OfficeType& officeType = *officeTypes[i];
        // Parcel looks are matched to office types by index. `at` throws if the palette lists
        // fewer looks than the location has office types.
        const LocationLayout::ParcelLook parcel = layout.palette.parcels.at(i);
        resources.RegisterTemplate(officeType.TemplateName(),
                                   [office = layout.office, look, slat, palette, parcel](SceneObject& root) {
                                       BuildOffice(root, office, look, parcel);
                                   });
        // An office type may have no parcel kind, and then only the office is registered. Where
        // there is one, the parcel uses the same look as the sign on the office roof, so the two
        // match.
        if (const PostSubjectType* kind = officeType.PostSubjectType()) {
            resources.RegisterTemplate(kind->TemplateName(),
                                       [parcel](SceneObject& root) { BuildParcel(root, parcel); });
        }
    }
}

}  // namespace Velmora::App
