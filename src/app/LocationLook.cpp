/*
 * Turns layout data into visible meshes for a location's parcels, buildings, vehicles, barriers,
 * belts and scenery. The builders rest on three helpers: Child makes an empty object, Shape puts a
 * renderer on an object itself, and Part makes a child that carries its own renderer. A larger
 * piece usually gets its main body from Shape and its details from Part, so moving or turning the
 * object carries the details along. No state is kept between calls; colours come from the palette,
 * the layout or the few constants below. Where the origin lies differs by piece, and callers place
 * objects by it.
 */
#include "app/LocationLook.h"

#include "platform/World.h"

namespace Velmora::App::LocationLook {

namespace {

using Platform::Color;
using Platform::MeshKind;
using Platform::SceneObject;
using Palette = LocationLayout::PaletteLayout;
using ParcelShape = LocationLayout::ParcelShape;

// Tyres, glass, trunks and lamp light look the same in each location, so these colours are fixed
// here and not read from the palette.
const Color kTyre = Color::Rgb(0x2B2B2B);
const Color kGlass = Color::Rgb(0x9DC3D6);
const Color kTrunk = Color::Rgb(0x7A5534);
const Color kLampGlow = Color::Rgb(0xFFE9A8);

// Scales red, green and blue and keeps alpha. Factors below 1 darken and factors above 1 lighten;
// nothing is clamped here, so 0.8 at 1.15 gives 0.92, while 0.9 gives 1.035.
Color Shade(const Color& color, float factor) {
    return Color{color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Four wheels whose axles lie `axle` above the parent's origin.
void Wheels(SceneObject& parent, float halfWidth, float front, float back, float radius, float axle) {
    // The cylinder stands upright by default, so the 90 degree roll lays its axis along x, where
    // the axle runs. Its width and depth are the diameter; 0.22 is the tyre's thickness.
    for (const float z : {front, back}) {
        for (const float x : {-halfWidth, halfWidth}) {
            Part(parent, MeshKind::Cylinder, glm::vec3(radius * 2.0f, 0.22f, radius * 2.0f), kTyre,
                 glm::vec3(x, axle, z), glm::vec3(0.0f, 0.0f, 90.0f));
        }
    }
}

// The trunk spans 0 to 1 and the crown 0.85 to 2.35, so they overlap and leave no gap between
// them.
void Tree(SceneObject& object, const Palette& palette) {
    Part(object, MeshKind::Cylinder, glm::vec3(0.3f, 1.0f, 0.3f), kTrunk, glm::vec3(0.0f, 0.5f, 0.0f));
    // Part switches shadows off, so the piece that gives the tree its outline has to switch its
    // own back on.
    Part(object, MeshKind::Sphere, glm::vec3(1.7f, 1.5f, 1.7f), palette.foliage, glm::vec3(0.0f, 1.6f, 0.0f))
        .castsShadow = true;
    Part(object, MeshKind::Sphere, glm::vec3(1.0f), Shade(palette.foliage, 1.15f),
         glm::vec3(0.35f, 2.2f, 0.2f));
}

// The snow cap spans 2.75 to 3.35 and the upper cone ends at 3.2, so the cap shows above the tip.
// Changing one cone's height or position means checking the other.
void Pine(SceneObject& object, const Palette& palette, const Color& snow) {
    Part(object, MeshKind::Cylinder, glm::vec3(0.3f, 0.8f, 0.3f), kTrunk, glm::vec3(0.0f, 0.4f, 0.0f));
    Part(object, MeshKind::Cone, glm::vec3(1.8f, 1.8f, 1.8f), palette.foliage, glm::vec3(0.0f, 1.5f, 0.0f))
        .castsShadow = true;
    Part(object, MeshKind::Cone, glm::vec3(1.2f, 1.4f, 1.2f), Shade(palette.foliage, 1.15f),
         glm::vec3(0.0f, 2.5f, 0.0f));
    Part(object, MeshKind::Cone, glm::vec3(0.55f, 0.6f, 0.55f), snow, glm::vec3(0.0f, 3.05f, 0.0f));
}

// The main stone is 0.8 high but centred at 0.3, which sinks it 0.1 below the origin so that it
// looks embedded in the ground.
void Rock(SceneObject& object, const Palette& palette) {
    Part(object, MeshKind::Sphere, glm::vec3(1.4f, 0.8f, 1.1f), palette.stone, glm::vec3(0.0f, 0.3f, 0.0f))
        .castsShadow = true;
    Part(object, MeshKind::Sphere, glm::vec3(0.7f, 0.5f, 0.6f), Shade(palette.stone, 0.85f),
         glm::vec3(0.75f, 0.2f, 0.35f));
}

// Two crates stand side by side with their tops at 0.9. The third is centred at 1.35, so its
// underside also lies at 0.9, and its x of 0.6 lets it rest on both.
void Crates(SceneObject& object, const Palette& palette) {
    Part(object, MeshKind::Box, glm::vec3(1.2f, 0.9f, 2.2f), palette.roof, glm::vec3(0.0f, 0.45f, 0.0f))
        .castsShadow = true;
    Part(object, MeshKind::Box, glm::vec3(1.2f, 0.9f, 2.2f), palette.barrier, glm::vec3(1.3f, 0.45f, 0.2f))
        .castsShadow = true;
    Part(object, MeshKind::Box, glm::vec3(1.2f, 0.9f, 2.2f), palette.trim, glm::vec3(0.6f, 1.35f, 0.1f));
}

void Lamp(SceneObject& object, const Palette& palette) {
    Part(object, MeshKind::Cylinder, glm::vec3(0.14f, 2.4f, 0.14f), Shade(palette.stone, 0.6f),
         glm::vec3(0.0f, 1.2f, 0.0f))
        .castsShadow = true;
    // Emission makes the globe look lit by its material alone; no light source is added. Only the
    // pole casts a shadow.
    Part(object, MeshKind::Sphere, glm::vec3(0.4f), kLampGlow, glm::vec3(0.0f, 2.5f, 0.0f))
        .material.emission = Shade(kLampGlow, 0.5f);
}

}  // namespace

// The object is created in the parent's own world, and the position is local to the parent.
SceneObject& Child(SceneObject& parent, const std::string& name, const glm::vec3& position) {
    SceneObject& child = parent.GetWorld().CreateObject(name, &parent);
    child.SetLocalPosition(position);
    return child;
}

// The renderer goes on the given object, and the offset moves the mesh without moving the object's
// origin. That is how bodies stand on their base or swing about one end. The shadow setting is
// left at the renderer's default, unlike in Part.
Platform::MeshRenderer& Shape(SceneObject& object, MeshKind mesh, const glm::vec3& size, const Color& color,
                              const glm::vec3& offset) {
    auto& renderer = object.AddComponent<Platform::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.size = size;
    renderer.offset = offset;
    renderer.material.color = color;
    return renderer;
}

// The position is set on the new child and the rotation on its renderer, so a part turns about its
// own centre. Callers use the returned renderer to change the shadow or material afterwards.
Platform::MeshRenderer& Part(SceneObject& parent, MeshKind mesh, const glm::vec3& size, const Color& color,
                             const glm::vec3& position, const glm::vec3& eulerAngles) {
    auto& renderer = Shape(Child(parent, "Part", position), mesh, size, color);
    renderer.eulerAngles = eulerAngles;
    // Details sit on a body that already casts the contact shadow.
    renderer.castsShadow = false;
    return renderer;
}

// Each body is raised by half its height so that its base rests on the root's origin: the tall one
// is 0.62 high and sits at 0.31. Only the body's renderer is returned, so a caller that recolours
// it leaves the band parts alone.
Platform::MeshRenderer& Parcel(SceneObject& root, const LocationLayout::ParcelLook& look) {
    switch (look.shape) {
        case ParcelShape::Flat: {
            auto& body = Shape(root, MeshKind::RoundedBox, glm::vec3(0.6f, 0.14f, 0.42f), look.color,
                               glm::vec3(0.0f, 0.07f, 0.0f));
            Part(root, MeshKind::Cylinder, glm::vec3(0.16f, 0.03f, 0.16f), look.band,
                 glm::vec3(0.0f, 0.15f, 0.0f));
            Part(root, MeshKind::Box, glm::vec3(0.5f, 0.02f, 0.04f), look.band,
                 glm::vec3(0.0f, 0.145f, -0.12f));
            return body;
        }
        case ParcelShape::Tall: {
            auto& body = Shape(root, MeshKind::RoundedBox, glm::vec3(0.42f, 0.62f, 0.42f), look.color,
                               glm::vec3(0.0f, 0.31f, 0.0f));
            Part(root, MeshKind::Box, glm::vec3(0.44f, 0.08f, 0.44f), look.band,
                 glm::vec3(0.0f, 0.42f, 0.0f));
            return body;
        }
        case ParcelShape::Tube: {
            auto& body = Shape(root, MeshKind::Cylinder, glm::vec3(0.3f, 0.62f, 0.3f), look.color,
                               glm::vec3(0.0f, 0.15f, 0.0f));
            // Lays the cylinder along x. It is then 0.3 thick, and the offset of 0.15 is its
            // radius, which keeps it resting on the origin.
            body.eulerAngles = glm::vec3(0.0f, 0.0f, 90.0f);
            for (const float x : {-0.3f, 0.3f}) {
                Part(root, MeshKind::Cylinder, glm::vec3(0.32f, 0.06f, 0.32f), look.band,
                     glm::vec3(x, 0.15f, 0.0f), glm::vec3(0.0f, 0.0f, 90.0f));
            }
            return body;
        }
        case ParcelShape::Sack: {
            auto& body = Shape(root, MeshKind::Sphere, glm::vec3(0.55f, 0.46f, 0.5f), look.color,
                               glm::vec3(0.0f, 0.23f, 0.0f));
            Part(root, MeshKind::Cone, glm::vec3(0.2f, 0.18f, 0.2f), look.color, glm::vec3(0.0f, 0.5f, 0.0f));
            Part(root, MeshKind::Cylinder, glm::vec3(0.14f, 0.06f, 0.14f), look.band,
                 glm::vec3(0.0f, 0.45f, 0.0f));
            return body;
        }
        case ParcelShape::Crate: {
            auto& body = Shape(root, MeshKind::Box, glm::vec3(0.52f, 0.44f, 0.52f), look.color,
                               glm::vec3(0.0f, 0.22f, 0.0f));
            // The bands are 0.55 wide against the crate's 0.52, so they stand out 0.015 on each
            // side and do not share a surface with it.
            for (const float y : {0.08f, 0.36f}) {
                Part(root, MeshKind::Box, glm::vec3(0.55f, 0.07f, 0.55f), look.band,
                     glm::vec3(0.0f, y, 0.0f));
            }
            return body;
        }
        // Box leaves the switch for the code after it. A value outside the listed shapes ends
        // there too, so the function returns a body in each case.
        case ParcelShape::Box:
            break;
    }
    auto& body = Shape(root, MeshKind::RoundedBox, glm::vec3(0.5f, 0.36f, 0.5f), look.color,
                       glm::vec3(0.0f, 0.18f, 0.0f));
    Part(root, MeshKind::Box, glm::vec3(0.1f, 0.37f, 0.52f), look.band, glm::vec3(0.0f, 0.185f, 0.0f));
    return body;
}

// The building's origin is the centre of its body, not the ground. Heights are therefore measured
// from `base`, the underside: with a height of 2, `base` is -1, and the 1.2 high door frame
// centred at base + 0.6 spans -1 to 0.2.
void Building(SceneObject& building, const LocationLayout::BuildingLayout& layout, const Palette& palette,
              const LocationLayout::ParcelLook& sign) {
    const glm::vec3 size = layout.size;
    const float front = size.x * 0.5f;
    const float base = -size.y * 0.5f;
    Shape(building, MeshKind::RoundedBox, size, layout.color);
    Part(building, MeshKind::Box, glm::vec3(size.x + 0.3f, 0.25f, size.z + 0.3f), palette.trim,
         glm::vec3(0.0f, base + 0.12f, 0.0f));
    Part(building, MeshKind::Wedge, glm::vec3(size.x + 0.4f, 0.8f, size.z + 0.4f), palette.roof,
         glm::vec3(0.0f, size.y * 0.5f + 0.4f, 0.0f))
        .castsShadow = true;
    // The door and windows face the belt.
    Part(building, MeshKind::Box, glm::vec3(0.06f, 1.2f, 0.8f), palette.trim,
         glm::vec3(front + 0.03f, base + 0.6f, 0.0f));
    // The door's outer face lies at front + 0.075 and its frame's at front + 0.06. The difference
    // keeps the two surfaces from flickering through each other; the window panes below use the
    // same depths.
    Part(building, MeshKind::Box, glm::vec3(0.07f, 1.05f, 0.62f), Shade(layout.color, 0.55f),
         glm::vec3(front + 0.04f, base + 0.55f, 0.0f));
    for (const float z : {-size.z * 0.32f, size.z * 0.32f}) {
        Part(building, MeshKind::Box, glm::vec3(0.06f, 0.6f, 0.6f), palette.trim,
             glm::vec3(front + 0.03f, 0.1f, z));
        Part(building, MeshKind::Box, glm::vec3(0.07f, 0.46f, 0.46f), kGlass,
             glm::vec3(front + 0.04f, 0.1f, z));
    }
    // The sign on the roof, towards the belt, shows the kind of parcel the office takes: seen from
    // above it reads before the building's colour does.
    const glm::vec3 signAt(front * 0.45f, size.y * 0.5f + 0.75f, 0.0f);
    // The plate is 0.12 thick, so raising the icon by 0.06 from the plate's centre sets the
    // parcel's base on its upper face.
    Part(building, MeshKind::Cylinder, glm::vec3(0.9f, 0.12f, 0.9f), palette.trim, signAt);
    SceneObject& icon = Child(building, "Sign", signAt + glm::vec3(0.0f, 0.06f, 0.0f));
    icon.SetLocalScale(glm::vec3(1.5f));
    // Parcel leaves its body's shadow setting alone, so it is switched off here for the sign.
    Parcel(icon, sign).castsShadow = false;
    // A pillar box by the door.
    Part(building, MeshKind::Cylinder, glm::vec3(0.4f, 0.9f, 0.4f), palette.barrier,
         glm::vec3(front + 0.5f, base + 0.45f, size.z * 0.5f + 0.1f))
        .castsShadow = true;
    Part(building, MeshKind::Sphere, glm::vec3(0.42f, 0.25f, 0.42f), palette.barrier,
         glm::vec3(front + 0.5f, base + 0.9f, size.z * 0.5f + 0.1f));
}

Platform::MeshRenderer& Truck(SceneObject& truck, const LocationLayout::TruckLayout& layout,
                              const Palette& palette) {
    const glm::vec3 size = layout.size;
    const float wheel = size.y * 0.18f;
    auto& cargo = Shape(truck, MeshKind::RoundedBox, glm::vec3(size.x, size.y * 0.8f, size.z * 0.66f),
                        layout.color, glm::vec3(0.0f, wheel + size.y * 0.45f, -size.z * 0.17f));
    Part(truck, MeshKind::Box, glm::vec3(size.x * 0.9f, 0.12f, size.z), Shade(palette.road, 0.6f),
         glm::vec3(0.0f, wheel + 0.05f, 0.0f));
    // Lengthwise the cargo body covers -0.5 to 0.16 of the truck's length and the cabin 0.19 to
    // 0.49, leaving a narrow gap between them above the chassis.
    Part(truck, MeshKind::RoundedBox, glm::vec3(size.x * 0.95f, size.y * 0.62f, size.z * 0.3f), palette.trim,
         glm::vec3(0.0f, wheel + size.y * 0.36f, size.z * 0.34f))
        .castsShadow = true;
    Part(truck, MeshKind::Box, glm::vec3(size.x * 0.8f, size.y * 0.26f, 0.04f), kGlass,
         glm::vec3(0.0f, wheel + size.y * 0.5f, size.z * 0.49f + 0.01f));
    // Slightly wider than the cargo body, so the stripe shows on both flanks.
    Part(truck, MeshKind::Box, glm::vec3(size.x + 0.02f, size.y * 0.12f, size.z * 0.5f), palette.trim,
         glm::vec3(0.0f, wheel + size.y * 0.6f, -size.z * 0.17f));
    Wheels(truck, size.x * 0.5f, size.z * 0.3f, -size.z * 0.32f, wheel, wheel);
    return cargo;
}

void Forklift(SceneObject& forklift, const Palette& palette) {
    // The object stands 0.3 above the ground.
    Shape(forklift, MeshKind::RoundedBox, glm::vec3(0.6f, 0.35f, 0.7f), palette.forklift,
          glm::vec3(0.0f, 0.0f, -0.05f));
    Part(forklift, MeshKind::Box, glm::vec3(0.5f, 0.04f, 0.45f), Shade(palette.stone, 0.5f),
         glm::vec3(0.0f, 0.75f, -0.1f));
    // Each side gets a roof post reaching the canopy at 0.75, a mast post at the front and a fork
    // prong ahead of it.
    for (const float x : {-0.22f, 0.22f}) {
        Part(forklift, MeshKind::Box, glm::vec3(0.04f, 0.6f, 0.04f), Shade(palette.stone, 0.5f),
             glm::vec3(x, 0.45f, -0.3f));
        Part(forklift, MeshKind::Box, glm::vec3(0.06f, 1.0f, 0.06f), Shade(palette.stone, 0.4f),
             glm::vec3(x, 0.3f, 0.36f));
        Part(forklift, MeshKind::Box, glm::vec3(0.08f, 0.04f, 0.5f), Shade(palette.stone, 0.4f),
             glm::vec3(x, -0.22f, 0.62f));
    }
    // An axle at -0.16 with a radius of 0.14 puts the bottom of the wheels at -0.3, matching the
    // height at which the object stands. Change these together.
    Wheels(forklift, 0.3f, 0.2f, -0.25f, 0.14f, -0.16f);
}

void Gate(SceneObject& gate, SceneObject& frameParent, const glm::vec3& position, const Palette& palette) {
    Shape(gate, MeshKind::Box, glm::vec3(1.6f, 1.4f, 0.1f), palette.rail);
    for (const float y : {-0.35f, 0.0f, 0.35f}) {
        Part(gate, MeshKind::Box, glm::vec3(1.55f, 0.05f, 0.12f), Shade(palette.rail, 0.75f),
             glm::vec3(0.0f, y, 0.0f));
    }
    // The frame is not a child of the gate, so moving the gate leaves it behind. The inner faces
    // of its posts lie at 0.82 either side, which clears the 1.6 wide shutter.
    SceneObject& frame = Child(frameParent, "Gate Frame", position);
    for (const float x : {-0.9f, 0.9f}) {
        Part(frame, MeshKind::Box, glm::vec3(0.16f, 1.7f, 0.2f), palette.trim, glm::vec3(x, 0.05f, 0.0f))
            .castsShadow = true;
    }
    Part(frame, MeshKind::Box, glm::vec3(1.96f, 0.18f, 0.22f), palette.trim, glm::vec3(0.0f, 0.9f, 0.0f));
}

void BarrierArm(SceneObject& arm, const Palette& palette) {
    // The offset is half the arm's length, so the arm starts at the origin and rotating the object
    // swings it about that end.
    Shape(arm, MeshKind::Box, glm::vec3(0.12f, 0.12f, 2.4f), palette.barrier, glm::vec3(0.0f, 0.0f, 1.2f));
    for (const float z : {0.6f, 1.4f, 2.2f}) {
        Part(arm, MeshKind::Box, glm::vec3(0.13f, 0.13f, 0.35f), palette.trim, glm::vec3(0.0f, 0.0f, z));
    }
}

// The origin is the top of the post and the column hangs down by `height`, so an arm placed at the
// origin pivots at the top. The footing is 0.3 high and rests on the bottom end.
void BarrierPost(SceneObject& post, float height, const Palette& palette) {
    Shape(post, MeshKind::Cylinder, glm::vec3(0.25f, height, 0.25f), Shade(palette.stone, 0.6f),
          glm::vec3(0.0f, -height * 0.5f, 0.0f));
    Part(post, MeshKind::Box, glm::vec3(0.45f, 0.3f, 0.45f), palette.barrier,
         glm::vec3(0.0f, -height + 0.15f, 0.0f));
}

void BeltRails(SceneObject& piece, float width, const Palette& palette) {
    // Half the rail's 0.08 thickness is added to half the belt's width, so the inner faces meet
    // the belt's edges: for a width of 1 the rails cover 0.5 to 0.58 on each side.
    for (const float x : {-width * 0.5f - 0.04f, width * 0.5f + 0.04f}) {
        Part(piece, MeshKind::Box, glm::vec3(0.08f, 0.14f, 1.0f), palette.rail, glm::vec3(x, -0.02f, 0.5f));
    }
}

void Scenery(SceneObject& root, const LocationLayout& layout) {
    SceneObject& scenery = Child(root, "Scenery");
    for (const LocationLayout::SceneryLayout& piece : layout.scenery) {
        SceneObject& object = Child(scenery, "Scenery Piece", piece.position);
        object.SetLocalEulerAngles(glm::vec3(0.0f, piece.yaw, 0.0f));
        switch (piece.kind) {
            case LocationLayout::SceneryKind::Water:
                // For water the size is the mesh's own dimensions. The `continue` goes on to the
                // next piece and skips the scaling below, which would otherwise apply the size
                // twice.
                Shape(object, MeshKind::Box, piece.size, layout.palette.water).castsShadow = false;
                continue;
            case LocationLayout::SceneryKind::Tree:
                Tree(object, layout.palette);
                break;
            case LocationLayout::SceneryKind::Pine:
                // The snow cap takes the ground's colour, so it matches whatever ground the
                // location has.
                Pine(object, layout.palette, layout.ground.color);
                break;
            case LocationLayout::SceneryKind::Rock:
                Rock(object, layout.palette);
                break;
            case LocationLayout::SceneryKind::Crates:
                Crates(object, layout.palette);
                break;
            case LocationLayout::SceneryKind::Lamp:
                Lamp(object, layout.palette);
                break;
        }
        // For the modelled kinds the size is a scale factor on shapes built at their standard
        // dimensions.
        object.SetLocalScale(piece.size);
    }
}

}  // namespace Velmora::App::LocationLook
