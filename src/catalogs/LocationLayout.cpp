/*
 * Turns a location's JSON file into a LocationLayout, checking the values on the way. Read parses
 * the file, wraps the root object in a LayoutReader and calls ReadLayout, which passes nested
 * objects to the helpers for the office, conveyor and palette. A problem does not stop the
 * reading: it goes to one shared sink and a default takes the value's place, so one pass can
 * report several. Each reader ends with Done, after its last read, so that keys no read has asked
 * for can be reported. The layout is returned only if the sink's count has not changed.
 */
#include "catalogs/LocationLayout.h"

#include <array>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "catalogs/ContentError.h"
#include "catalogs/JsonReader.h"

namespace Velmora {

namespace {

using Json = nlohmann::json;
using Color = Platform::Color;

constexpr float kWorld = LocationLayout::WorldExtent;
// A point of the world, or an offset within it.
constexpr NumberRange kCoordinate = NumberRange::From(-kWorld, kWorld);
// The extent of a body along one axis.
constexpr NumberRange kSize = NumberRange::Above(0.0, kWorld);
// Turns in degrees, authored within one turn either way.
constexpr NumberRange kAngle = NumberRange::From(-360.0, 360.0);
// Speeds in units (or degrees) a second.
constexpr NumberRange kSpeed = NumberRange::Above(0.0, 1000.0);
// Durations in seconds.
constexpr NumberRange kSeconds = NumberRange::From(0.0, 60.0);
// Leaves out zero, so a forklift trip has to take some time, while kSeconds lets a gate open at
// once.
constexpr NumberRange kPositiveSeconds = NumberRange::Above(0.0, 60.0);
// The share of a begin lane a parcel rides before it waits for the loop.
constexpr NumberRange kShare = NumberRange::Above(0.0, 1.0);
// Spacings along a belt: small enough to read, large enough that a belt has a bounded number of
// parcels and slats.
constexpr NumberRange kSpacing = NumberRange::From(0.1, kWorld);
constexpr NumberRange kBeltWidth = NumberRange::Above(0.0, 100.0);
constexpr NumberRange kSwipeSpeed = NumberRange::From(0.0, 100.0);
// Progress per pixel of drag: a whole scroll takes at least a tenth of a pixel.
constexpr NumberRange kScrollSpeed = NumberRange::Above(0.0, 10.0);
constexpr NumberRange kProgress = NumberRange::From(0.0, 1.0);

// The order must match ParcelShape: Choice answers an index into this array and ReadPalette casts
// it straight to the enum. "tube" is at index 3, as is ParcelShape::Tube.
constexpr std::array<std::string_view, 6> kParcelShapes = {"box", "flat", "tall", "tube", "sack", "crate"};
// Same order as SceneryKind, for the same cast in ReadScenery; a new kind goes at the same place
// in both.
constexpr std::array<std::string_view, 6> kSceneryKinds = {"tree", "pine", "rock", "crates", "water", "lamp"};

// Reads the members of one layout object. Each read answers a usable default when the value has a
// problem: the problem is reported and the layout as a whole is not used.
class LayoutReader {
public:
    LayoutReader(JsonObjectReader reader, ContentProblemSink& sink)
        : _reader(std::move(reader)), _sink(sink) {}
    LayoutReader(const Json& value, std::string path, ContentProblemSink& sink)
        : _reader(value, std::move(path), sink), _sink(sink) {}

    LayoutReader Object(std::string_view key) { return LayoutReader(_reader.Object(key), _sink); }
    // The default of 0 may lie outside `range`, as it does for kSize. That is harmless only
    // because Read drops a layout that had a problem.
    float Number(std::string_view key, NumberRange range) {
        return _reader.Number(key, range).value_or(0.0f);
    }
    int Int(std::string_view key, int minimum) { return _reader.Int(key, minimum).value_or(0); }
    // Answers the index of the matching name, for the caller to cast to an enum. A problem gives
    // 0, which is the first enumerator.
    template <std::size_t N>
    std::size_t Choice(std::string_view key, const std::array<std::string_view, N>& choices) {
        return _reader.Choice(key, choices).value_or(0);
    }
    // The same range holds for all three axes. Sizes pass kSize instead of the default, since -5
    // is a valid coordinate but not a valid extent.
    glm::vec3 Vector(std::string_view key, NumberRange range = kCoordinate) {
        const Json* value = _reader.Value(key, "an array of 3 numbers");
        return value == nullptr ? glm::vec3(0.0f) : VectorAt(*value, _reader.PathOf(key), range);
    }
    std::vector<glm::vec3> Points(std::string_view key, std::size_t minimum, std::size_t maximum) {
        std::vector<glm::vec3> points;
        const Json* list = _reader.Array(key, minimum, maximum);
        // A null list, left by a problem with the array itself, skips the loop and gives no
        // points.
        for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
            // The index goes into the path, so a problem in the third point is reported at index 2
            // of its list.
            points.push_back(VectorAt((*list)[i], JsonPath(_reader.PathOf(key), i), kCoordinate));
        }
        return points;
    }
    Color Colour(std::string_view key) {
        const Json* value = _reader.Value(key, "a colour \"#RRGGBB\"");
        if (value == nullptr) {
            return {};
        }
        // A value that is not a string becomes empty text, so it fails the length test below and
        // gets the same message as a malformed string.
        const std::string text = value->is_string() ? value->get<std::string>() : std::string();
        // Demands '#' and exactly six hex digits; the digit search starts at 1 to step over the
        // '#'. The test has to come before stoul, which throws on text without digits and would
        // accept a sign, as in "#-12345".
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            _sink.Add(_reader.PathOf(key), "expected a colour \"#RRGGBB\", found " + DescribeJson(*value));
            return {};
        }
        // "#FF8000" is cut to "FF8000" and read in base 16 as 16744448. Six digits reach at most
        // 0xFFFFFF, so the cast to 32 bits loses nothing.
        return Color::Rgb(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
    }
    const Json* Array(std::string_view key, std::size_t minimum, std::size_t maximum) {
        return _reader.Array(key, minimum, maximum);
    }
    std::string PathOf(std::string_view key) const { return _reader.PathOf(key); }
    const Json* Value(std::string_view key, std::string_view expected) {
        return _reader.Value(key, expected);
    }
    void Done() { _reader.ReportUnknownKeys(); }

private:
    glm::vec3 VectorAt(const Json& value, const std::string& path, NumberRange range) {
        // A wrong type or length is one problem for the whole vector and gives zeros. A bad number
        // inside an array of three is reported under its own axis, and the other two axes keep
        // their values.
        if (!value.is_array() || value.size() != 3) {
            _sink.Add(path, "expected an array of 3 numbers, found " + DescribeJson(value));
            return glm::vec3(0.0f);
        }
        glm::vec3 vector(0.0f);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            vector[static_cast<int>(axis)] =
                ReadJsonNumber(value[axis], JsonPath(path, axis), range, _sink).value_or(0.0f);
        }
        return vector;
    }

    JsonObjectReader _reader;
    // Held by reference and shared by nested readers, so the sink must outlive them all.
    ContentProblemSink& _sink;
};

LocationLayout::TruckLayout ReadTruck(LayoutReader object) {
    LocationLayout::TruckLayout truck;
    truck.anchor = object.Vector("anchor");
    truck.yaw = object.Number("yaw", kAngle);
    truck.speed = object.Number("speed", kSpeed);
    // Read as a duration of 0 to 60 seconds, although the name speaks of a length.
    truck.lengthSpeedUp = object.Number("lengthSpeedUp", kSeconds);
    truck.size = object.Vector("size", kSize);
    truck.color = object.Colour("color");
    // A distance, not an extent, but held to the size range so that it must be above zero.
    truck.destination = object.Number("destination", kSize);
    object.Done();
    return truck;
}

// Each nested object has its own scope and is closed with Done before the next one opens; the
// office's own Done waits until all of them have been asked for.
LocationLayout::OfficeLayout ReadOffice(LayoutReader object) {
    LocationLayout::OfficeLayout office;
    // Two points are the least that make a segment.
    office.branch = object.Points("branch", 2, LocationLayout::MaxCurvePoints);
    {
        LayoutReader building = object.Object("building");
        office.building.position = building.Vector("position");
        office.building.size = building.Vector("size", kSize);
        office.building.color = building.Colour("color");
        building.Done();
    }
    office.maxStockLabel = object.Vector("maxStockLabel");
    office.truck = ReadTruck(object.Object("truck"));
    {
        LayoutReader forklift = object.Object("forklift");
        office.forklift.position = forklift.Vector("position");
        office.forklift.yaw = forklift.Number("yaw", kAngle);
        office.forklift.duration = forklift.Number("duration", kPositiveSeconds);
        forklift.Done();
    }
    {
        LayoutReader gate = object.Object("gate");
        office.gate.position = gate.Vector("position");
        office.gate.open = gate.Vector("open");
        office.gate.duration = gate.Number("duration", kSeconds);
        gate.Done();
    }
    {
        LayoutReader barrier = object.Object("barrier");
        office.barrier.position = barrier.Vector("position");
        office.barrier.minAngle = barrier.Number("minAngle", kAngle);
        office.barrier.maxAngle = barrier.Number("maxAngle", kAngle);
        office.barrier.speed = barrier.Number("speed", kSpeed);
        barrier.Done();
    }
    object.Done();
    return office;
}

void ReadConveyor(LayoutReader object, LocationLayout::ConveyorLayout& conveyor) {
    conveyor.baseSpeed = object.Number("baseSpeed", kSpeed);
    // The range starts at 0.1, which allows at most about 10 parcels on one unit of belt.
    conveyor.distanceBetweenPostSubjects = object.Number("distanceBetweenPostSubjects", kSpacing);
    conveyor.maxTF = object.Number("maxTF", kShare);
    conveyor.swipeSpeed = object.Number("swipeSpeed", kSwipeSpeed);
    conveyor.swipeInterval = object.Number("swipeInterval", kSeconds);
    conveyor.beltWidth = object.Number("beltWidth", kBeltWidth);
    conveyor.beltColor = object.Colour("beltColor");
    conveyor.slatSpacing = object.Number("slatSpacing", kSpacing);
    object.Done();
}

// Needs the sink besides the reader, because each parcel look gets a LayoutReader of its own,
// built from a raw list element.
void ReadPalette(LayoutReader object, LocationLayout::PaletteLayout& palette, ContentProblemSink& sink) {
    palette.sky = object.Colour("sky");
    palette.slat = object.Colour("slat");
    palette.rail = object.Colour("rail");
    palette.roof = object.Colour("roof");
    palette.trim = object.Colour("trim");
    palette.road = object.Colour("road");
    palette.barrier = object.Colour("barrier");
    palette.forklift = object.Colour("forklift");
    palette.lockedSign = object.Colour("lockedSign");
    palette.foliage = object.Colour("foliage");
    palette.stone = object.Colour("stone");
    palette.water = object.Colour("water");
    // One parcel look per office position.
    constexpr std::size_t kinds = LocationLayout::OfficePositions;
    const Json* parcels = object.Array("parcels", kinds, kinds);
    for (std::size_t i = 0; parcels != nullptr && i < parcels->size(); ++i) {
        LayoutReader parcel((*parcels)[i], JsonPath(object.PathOf("parcels"), i), sink);
        LocationLayout::ParcelLook look;
        look.shape = static_cast<LocationLayout::ParcelShape>(parcel.Choice("shape", kParcelShapes));
        look.color = parcel.Colour("color");
        look.band = parcel.Colour("band");
        parcel.Done();
        palette.parcels.push_back(look);
    }
    object.Done();
}

// Takes `root` by reference, unlike the helpers that own a nested reader: ReadLayout goes on
// reading from it and calls its Done.
std::vector<LocationLayout::SceneryLayout> ReadScenery(LayoutReader& root, ContentProblemSink& sink) {
    std::vector<LocationLayout::SceneryLayout> scenery;
    const Json* items = root.Array("scenery", 0, LocationLayout::MaxScenery);
    for (std::size_t i = 0; items != nullptr && i < items->size(); ++i) {
        LayoutReader item((*items)[i], JsonPath(root.PathOf("scenery"), i), sink);
        LocationLayout::SceneryLayout piece;
        piece.kind = static_cast<LocationLayout::SceneryKind>(item.Choice("kind", kSceneryKinds));
        piece.position = item.Vector("position");
        piece.size = item.Vector("size", kSize);
        piece.yaw = item.Number("yaw", kAngle);
        item.Done();
        scenery.push_back(piece);
    }
    return scenery;
}

// Fills `layout` section by section without an early exit. `json` is the object `root` reads; it
// is used only to test for the optional key.
void ReadLayout(const Json& json, LayoutReader& root, LocationLayout& layout, ContentProblemSink& sink) {
    // Ids start at 1, so the 0 of a fresh layout or a failed read is not a valid id.
    layout.location = root.Int("location", 1);
    {
        LayoutReader camera = root.Object("camera");
        layout.camera.position = camera.Vector("position");
        layout.camera.lookAt = camera.Vector("lookAt");
        layout.camera.orthographicSize = camera.Number("orthographicSize", kSize);
        layout.camera.worldWidth = camera.Number("worldWidth", kSize);
        layout.camera.anchor = camera.Vector("anchor");
        layout.camera.arrivalTurn = camera.Number("arrivalTurn", kAngle);
        layout.camera.turnSpeed = camera.Number("turnSpeed", kSpeed);
        layout.camera.followSpeed = camera.Number("followSpeed", kSpeed);
        camera.Done();
    }
    {
        LayoutReader scroll = root.Object("scroll");
        layout.scroll.length = scroll.Number("length", kSize);
        layout.scroll.moveSpeed = scroll.Number("moveSpeed", kScrollSpeed);
        layout.scroll.progress = scroll.Number("progress", kProgress);
        scroll.Done();
    }
    {
        LayoutReader ground = root.Object("ground");
        layout.ground.center = ground.Vector("center");
        layout.ground.size = ground.Vector("size", kSize);
        layout.ground.color = ground.Colour("color");
        ground.Done();
    }
    ReadConveyor(root.Object("conveyor"), layout.conveyor);
    {
        LayoutReader creator = root.Object("creator");
        layout.creator = creator.Vector("position");
        creator.Done();
    }
    {
        LayoutReader lanes = root.Object("beginLanes");
        layout.beginLeft = lanes.Points("left", 2, LocationLayout::MaxCurvePoints);
        layout.beginRight = lanes.Points("right", 2, LocationLayout::MaxCurvePoints);
        lanes.Done();
    }
    {
        // Five points a loop: the branch points assume five segments of equal share.
        LayoutReader loops = root.Object("loops");
        // The order gives the index in LocationLayout::loops: small is 0, medium 1 and large 2.
        constexpr std::string_view names[] = {"small", "medium", "large"};
        constexpr std::size_t points = LocationLayout::LoopPoints;
        for (std::size_t i = 0; i < 3; ++i) {
            layout.loops[i] = loops.Points(names[i], points, points);
        }
        loops.Done();
    }
    constexpr std::size_t positions = LocationLayout::OfficePositions;
    const Json* list = root.Array("positions", positions, positions);
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        LayoutReader position((*list)[i], JsonPath(root.PathOf("positions"), i), sink);
        // The values fill PositionLayout in member order, and braces evaluate from left to right,
        // so the position is read before the yaw.
        layout.positions.push_back({position.Vector("position"), position.Number("yaw", kAngle)});
        position.Done();
    }
    layout.office = ReadOffice(root.Object("office"));
    ReadPalette(root.Object("palette"), layout.palette, sink);
    layout.scenery = ReadScenery(root, sink);
    // Belt-element roads are optional: most locations have none.
    if (json.contains("beltElements")) {
        if (const Json* roads = root.Value("beltElements", "an object")) {
            // The roads report to the same sink, so a problem in them also drops the whole layout.
            layout.beltElements = BeltElementsLayout::Read(*roads, root.PathOf("beltElements"), positions,
                                                           LocationLayout::WorldExtent, sink);
        }
    }
    // Must stay after the optional roads: closed any earlier, the root would not yet have been
    // asked for all its keys.
    root.Done();
}

}  // namespace

// Id 3 in the folder "data" gives data/locations/location3.json, with no padding of the number.
std::filesystem::path LocationLayout::FileOf(const std::filesystem::path& dataDir, int locationId) {
    return dataDir / "locations" / ("location" + std::to_string(locationId) + ".json");
}

std::optional<LocationLayout> LocationLayout::Read(const std::filesystem::path& file,
                                                   ContentProblemSink& sink) {
    // The sink may already hold problems from elsewhere, so success means that the count has not
    // changed, not that it is zero: 4 before and 4 after is a success, 4 and then 5 a failure.
    const std::size_t before = sink.Count();
    const std::optional<Json> json = ParseJsonFile(file, sink);
    if (!json) {
        return std::nullopt;
    }
    LayoutReader root(*json, "", sink);
    LocationLayout layout;
    ReadLayout(*json, root, layout, sink);
    // One new problem is enough, since fields of `layout` may now hold defaults that the file
    // never gave.
    if (sink.Count() != before) {
        return std::nullopt;
    }
    return layout;
}

LocationLayout LocationLayout::Read(const std::filesystem::path& file) {
    // The lambda selects the overload with a sink; the bare name Read is overloaded and could not
    // be deduced as a template argument.
    return ReadContentFileOrThrow<LocationLayout>(
        file, [](const std::filesystem::path& path, ContentProblemSink& sink) { return Read(path, sink); });
}

}  // namespace Velmora
