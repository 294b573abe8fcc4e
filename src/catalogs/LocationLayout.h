#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "catalogs/BeltElementsLayout.h"
#include "platform/RenderList.h"

namespace Velmora {

class ContentProblemSink;

// The authored layout of one location (data/locations/location<id>.json): where the belts, the
// loops and the six office positions lie, and how an office of the location is laid out around
// its position. Offices are authored once in their position's frame: local +x points at the belt.
struct LocationLayout {
    // The orthographic camera: its pose, the zoom before framing, the world width that fills the
    // screen width, the ground point held just above the bottom panel, and the turn of its arrival.
    struct CameraLayout {
        glm::vec3 position{0.0f};
        glm::vec3 lookAt{0.0f};
        float orthographicSize = 10.0f;
        float worldWidth = 30.0f;
        glm::vec3 anchor{0.0f};
        float arrivalTurn = 0.0f;    // degrees of heading the camera turns through on arrival
        float turnSpeed = 20.0f;     // degrees a second
        float followSpeed = 100.0f;  // units a second the camera follows the scroll with
    };
    // The location scroll: how far the view can travel along +z (less what the camera already
    // sees), the progress a pixel of vertical drag moves, and the progress a visit starts at.
    struct ScrollLayout {
        float length = 0.0f;
        float moveSpeed = 1.0f;
        float progress = 0.0f;
    };
    struct GroundLayout {
        glm::vec3 center{0.0f};
        glm::vec3 size{1.0f};
        Platform::Color color;
    };
    struct ConveyorLayout {
        float baseSpeed = 1.0f;
        float distanceBetweenPostSubjects = 1.0f;
        float maxTF = 0.92f;
        float swipeSpeed = 1.0f;
        float swipeInterval = 0.1f;
        float beltWidth = 1.0f;
        Platform::Color beltColor;
        float slatSpacing = 0.5f;
    };
    struct PositionLayout {
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
    };
    struct TruckLayout {
        glm::vec3 anchor{0.0f};
        float yaw = 0.0f;
        float speed = 1.0f;
        float lengthSpeedUp = 0.3f;
        glm::vec3 size{1.0f};
        Platform::Color color;
        float destination = 10.0f;  // distance along the road to the destination's trigger
    };
    struct ForkliftLayout {
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
        float duration = 1.0f;
    };
    struct GateLayout {
        glm::vec3 position{0.0f};
        glm::vec3 open{0.0f};
        float duration = 0.0f;
    };
    struct BarrierLayout {
        glm::vec3 position{0.0f};
        float minAngle = 0.0f;
        float maxAngle = 0.0f;
        float speed = 0.0f;
    };
    struct BuildingLayout {
        glm::vec3 position{0.0f};
        glm::vec3 size{1.0f};
        Platform::Color color;
    };
    struct OfficeLayout {
        std::vector<glm::vec3> branch;
        BuildingLayout building;
        glm::vec3 maxStockLabel{0.0f};
        TruckLayout truck;
        ForkliftLayout forklift;
        GateLayout gate;
        BarrierLayout barrier;
    };

    // How a parcel kind reads on the belt; each location gives its six kinds their own.
    enum class ParcelShape { Box, Flat, Tall, Tube, Sack, Crate };
    struct ParcelLook {
        ParcelShape shape = ParcelShape::Box;
        Platform::Color color;
        Platform::Color band;  // tape, strap or seal
    };
    // The colours of the location's scenery and machines; parcels are listed in office position order.
    struct PaletteLayout {
        Platform::Color sky;
        Platform::Color slat;
        Platform::Color rail;
        Platform::Color roof;
        Platform::Color trim;
        Platform::Color road;
        Platform::Color barrier;
        Platform::Color forklift;
        Platform::Color lockedSign;
        Platform::Color foliage;
        Platform::Color stone;
        Platform::Color water;
        std::vector<ParcelLook> parcels;
    };
    // Decoration without behaviour: trees, rocks, stacks of crates, water.
    enum class SceneryKind { Tree, Pine, Rock, Crates, Water, Lamp };
    struct SceneryLayout {
        SceneryKind kind = SceneryKind::Tree;
        glm::vec3 position{0.0f};
        glm::vec3 size{1.0f};
        float yaw = 0.0f;
    };

    int location = 0;
    CameraLayout camera;
    ScrollLayout scroll;
    GroundLayout ground;
    ConveyorLayout conveyor;
    glm::vec3 creator{0.0f};
    std::vector<glm::vec3> beginLeft;
    std::vector<glm::vec3> beginRight;
    std::array<std::vector<glm::vec3>, 3> loops;  // small, medium, large
    std::vector<PositionLayout> positions;
    OfficeLayout office;
    PaletteLayout palette;
    std::vector<SceneryLayout> scenery;
    BeltElementsLayout beltElements;

    // The bounds of what a layout may say (docs/content.md lists them): every coordinate lies within
    // the world, every curve and list has a bounded number of points, so no layout can make the
    // game build without bound or compute with numbers that overflow.
    static constexpr float WorldExtent = 500.0f;
    static constexpr std::size_t MaxCurvePoints = 32;
    static constexpr std::size_t MaxScenery = 1000;
    static constexpr std::size_t OfficePositions = 6;
    static constexpr std::size_t LoopPoints = 5;

    // The layout file of a location in a data folder.
    static std::filesystem::path FileOf(const std::filesystem::path& dataDir, int locationId);
    // Reads and checks a layout file, adding every problem to `sink` with its JSON path; answers the
    // layout only when the file has none.
    static std::optional<LocationLayout> Read(const std::filesystem::path& file, ContentProblemSink& sink);
    // The same for a layout on its own; a problem throws a ContentError listing all of them.
    static LocationLayout Read(const std::filesystem::path& file);
};

}  // namespace Velmora
