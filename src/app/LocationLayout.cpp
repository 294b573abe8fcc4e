/*
 * Turns a location's JSON file into a LocationLayout and stops at the first problem with an
 * exception that names the file and the place in it. Read parses the file and walks the tree
 * through LayoutObject, one for each JSON object, with helper functions for the larger sections.
 * Asking for a member marks its key as known, and Done then rejects the keys nobody asked for, so
 * it has to come after the last read of that object. The office positions are read before the
 * palette, because their number decides how many parcel looks the palette must have.
 */
#include "app/LocationLayout.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "catalogs/ContentProblem.h"
#include "catalogs/JsonReader.h"

namespace Velmora::App {

namespace {

using Json = nlohmann::json;

// Reads one JSON object of the layout; every problem names the file and the JSON path. Keys not
// asked for are errors too, so a misspelt key never passes silently.
class LayoutObject {
public:
    // Keeps references to `value` and `file`, so both must outlive this object; only the path is
    // its own copy.
    LayoutObject(const Json& value, std::string path, const std::string& file)
        : _value(value), _path(std::move(path)), _file(file) {
        // Arrays, null and plain values stop here, so the lookups by key below run on objects
        // only.
        if (!_value.is_object()) {
            Fail(_path, "expected an object, found " + DescribeJson(_value));
        }
    }

    // An empty path means the root and is shown as "/". Since this never returns, callers need no
    // return value after it.
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw std::runtime_error(_file + ": " + (path.empty() ? "/" : path) + ": " + message);
    }

    // The key is noted before the lookup, and asking for it twice does no harm. The result refers
    // into the parsed document, not to a copy.
    const Json& Member(const char* key) {
        _known.emplace_back(key);
        const auto found = _value.find(key);
        if (found == _value.end()) {
            Fail(_path, std::string("missing required member \"") + key + "\"");
        }
        return *found;
    }
    // Does not mark the key as known. An optional member that is present must still be read
    // through Member, or Done reports it as unknown.
    bool Has(const char* key) const { return _value.contains(key); }
    std::string PathOf(const char* key) const { return JsonPath(_path, key); }

    // The child keeps its own list of known keys, so it needs its own call to Done; the parent's
    // call does not look inside it.
    LayoutObject Object(const char* key) { return LayoutObject(Member(key), PathOf(key), _file); }

    // Whole numbers pass as well as fractions, and so do zero and negative values.
    float Number(const char* key) {
        const Json& value = Member(key);
        if (!value.is_number()) {
            Fail(PathOf(key), "expected a number, found " + DescribeJson(value));
        }
        return value.get<float>();
    }
    float PositiveNumber(const char* key) {
        const float value = Number(key);
        // The test runs on the float, so a tiny value such as 1e-60, which rounds to 0, fails too.
        // Written this way round it would also turn away a NaN.
        if (!(value > 0.0f)) {
            Fail(PathOf(key), "expected a number above 0, found " + DescribeJson(Member(key)));
        }
        return value;
    }
    int Int(const char* key, int minimum) {
        const Json& value = Member(key);
        // The type is tested first, because reading a string as a number would throw a different
        // error without the path. The range is tested in the wider type before narrowing, so
        // 2147483648 fails instead of wrapping. 3.0 is refused, as it is not stored as an integer.
        if (!value.is_number_integer() || value.get<long long>() < minimum ||
            value.get<long long>() > INT32_MAX) {
            Fail(PathOf(key), "expected a whole number from " + std::to_string(minimum) + ", found " +
                                  DescribeJson(value));
        }
        return value.get<int>();
    }
    glm::vec3 Vector(const char* key) { return VectorAt(Member(key), PathOf(key)); }
    // `minimum` is only a lower bound; a caller that needs an exact count checks the size itself.
    // A bad point is reported with its index in the path.
    std::vector<glm::vec3> Points(const char* key, std::size_t minimum) {
        const Json& value = Member(key);
        if (!value.is_array() || value.size() < minimum) {
            Fail(PathOf(key), "expected an array of at least " + std::to_string(minimum) + " points, found " +
                                  DescribeJson(value));
        }
        std::vector<glm::vec3> points;
        for (std::size_t i = 0; i < value.size(); ++i) {
            points.push_back(VectorAt(value[i], JsonPath(PathOf(key), i)));
        }
        return points;
    }
    Platform::Color Colour(const char* key) {
        const Json& value = Member(key);
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        // These tests leave stoul with exactly six hex digits, so it can neither throw nor stop
        // early. "#1E90FF" passes and becomes 0x1E90FF, while "#FFF" fails on length. A value that
        // is not a string becomes empty text and fails there too.
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            Fail(PathOf(key), "expected a colour \"#RRGGBB\", found " + DescribeJson(value));
        }
        return Platform::Color::Rgb(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
    }
    // Checks only that the value is an array; its elements are left to the caller.
    const Json& Array(const char* key) {
        const Json& value = Member(key);
        if (!value.is_array()) {
            Fail(PathOf(key), "expected an array, found " + DescribeJson(value));
        }
        return value;
    }

    // Call once every member has been read.
    void Done() const {
        // ReadTruck, for example, asks for seven keys, so a stray "colour" next to "color" is
        // reported here with its path.
        for (const auto& [key, value] : _value.items()) {
            if (std::find(_known.begin(), _known.end(), key) == _known.end()) {
                Fail(JsonPath(_path, key), "unknown member");
            }
        }
    }

    const std::string& File() const { return _file; }

private:
    // Takes a full path instead of a key, because a point inside an array has no key of its own.
    glm::vec3 VectorAt(const Json& value, const std::string& path) const {
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            Fail(path, "expected an array of 3 numbers, found " + DescribeJson(value));
        }
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }

    const Json& _value;
    std::string _path;
    const std::string& _file;
    std::vector<std::string> _known;
};

Json ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    try {
        // A syntax error is rethrown as the same exception type that Fail uses, so a caller
        // handles one type for both unreadable and invalid files.
        return Json::parse(in);
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(file.string() + ": not valid JSON: " + error.what());
    }
}

LocationLayout::TruckLayout ReadTruck(LayoutObject object) {
    LocationLayout::TruckLayout truck;
    truck.anchor = object.Vector("anchor");
    truck.yaw = object.Number("yaw");
    truck.speed = object.PositiveNumber("speed");
    // Zero and negative values are allowed here, unlike for the speed and the destination.
    truck.lengthSpeedUp = object.Number("lengthSpeedUp");
    truck.size = object.Vector("size");
    truck.color = object.Colour("color");
    truck.destination = object.PositiveNumber("destination");
    object.Done();
    return truck;
}

LocationLayout::OfficeLayout ReadOffice(LayoutObject object) {
    LocationLayout::OfficeLayout office;
    // Two points are the fewest that make a segment.
    office.branch = object.Points("branch", 2);
    {
        LayoutObject building = object.Object("building");
        office.building.position = building.Vector("position");
        office.building.size = building.Vector("size");
        office.building.color = building.Colour("color");
        building.Done();
    }
    office.maxStockLabel = object.Vector("maxStockLabel");
    office.truck = ReadTruck(object.Object("truck"));
    {
        LayoutObject forklift = object.Object("forklift");
        office.forklift.position = forklift.Vector("position");
        office.forklift.yaw = forklift.Number("yaw");
        office.forklift.duration = forklift.PositiveNumber("duration");
        forklift.Done();
    }
    {
        LayoutObject gate = object.Object("gate");
        office.gate.position = gate.Vector("position");
        office.gate.open = gate.Vector("open");
        // May be zero, whereas the forklift's duration must be above it.
        office.gate.duration = gate.Number("duration");
        gate.Done();
    }
    {
        LayoutObject barrier = object.Object("barrier");
        office.barrier.position = barrier.Vector("position");
        office.barrier.minAngle = barrier.Number("minAngle");
        office.barrier.maxAngle = barrier.Number("maxAngle");
        office.barrier.speed = barrier.PositiveNumber("speed");
        barrier.Done();
    }
    object.Done();
    return office;
}

// Fills the caller's layout in place, so a field that is not read here keeps the value it had.
void ReadConveyor(LayoutObject object, LocationLayout::ConveyorLayout& conveyor) {
    conveyor.baseSpeed = object.PositiveNumber("baseSpeed");
    conveyor.distanceBetweenPostSubjects = object.PositiveNumber("distanceBetweenPostSubjects");
    conveyor.maxTF = object.PositiveNumber("maxTF");
    conveyor.swipeSpeed = object.Number("swipeSpeed");
    conveyor.swipeInterval = object.Number("swipeInterval");
    conveyor.beltWidth = object.PositiveNumber("beltWidth");
    conveyor.beltColor = object.Colour("beltColor");
    conveyor.slatSpacing = object.PositiveNumber("slatSpacing");
    object.Done();
}

// A name from a fixed list; the error lists the names allowed.
template <typename Enum, std::size_t N>
Enum Choice(LayoutObject& object, const char* key, const char* const (&names)[N]) {
    // The index of the matching name is cast to the enum, so `names` must follow the order of the
    // enumerators, counted from 0. The list of allowed names grows with each miss and is complete
    // once the loop ends without a match, which is also where a value that is not a string ends
    // up.
    const Json& value = object.Member(key);
    std::string allowed;
    for (std::size_t i = 0; i < N; ++i) {
        if (value.is_string() && value.get<std::string>() == names[i]) {
            return static_cast<Enum>(i);
        }
        allowed += (i == 0 ? "\"" : ", \"") + std::string(names[i]) + "\"";
    }
    object.Fail(object.PathOf(key), "expected one of " + allowed + ", found " + DescribeJson(value));
}

void ReadPalette(LayoutObject object, std::size_t parcelKinds, LocationLayout::PaletteLayout& palette) {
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
    const Json& parcels = object.Array("parcels");
    // The looks are appended below, so the palette must come in without parcels for this count to
    // hold.
    if (parcels.size() != parcelKinds) {
        object.Fail(object.PathOf("parcels"), "expected " + std::to_string(parcelKinds) +
                                                  " parcel looks, one per office position, found " +
                                                  std::to_string(parcels.size()));
    }
    // The order fixes the values: "sack" is 4, and a name inserted before it would make it 5.
    // Change this list and ParcelShape together.
    static const char* const shapes[] = {"box", "flat", "tall", "tube", "sack", "crate"};
    for (std::size_t i = 0; i < parcels.size(); ++i) {
        // Array elements have no key for Object to look up, so the reader is made directly with an
        // indexed path.
        LayoutObject parcel(parcels[i], JsonPath(object.PathOf("parcels"), i), object.File());
        LocationLayout::ParcelLook look;
        look.shape = Choice<LocationLayout::ParcelShape>(parcel, "shape", shapes);
        look.color = parcel.Colour("color");
        look.band = parcel.Colour("band");
        parcel.Done();
        palette.parcels.push_back(look);
    }
    object.Done();
}

std::vector<LocationLayout::SceneryLayout> ReadScenery(const Json& items, const std::string& path,
                                                       const std::string& file) {
    // Must follow the order of SceneryKind, for the same reason as the parcel shapes.
    static const char* const kinds[] = {"tree", "pine", "rock", "crates", "water", "lamp"};
    std::vector<LocationLayout::SceneryLayout> scenery;
    // An empty array is valid and gives a location without scenery.
    for (std::size_t i = 0; i < items.size(); ++i) {
        LayoutObject item(items[i], JsonPath(path, i), file);
        LocationLayout::SceneryLayout piece;
        piece.kind = Choice<LocationLayout::SceneryKind>(item, "kind", kinds);
        piece.position = item.Vector("position");
        piece.size = item.Vector("size");
        piece.yaw = item.Number("yaw");
        item.Done();
        scenery.push_back(piece);
    }
    return scenery;
}

}  // namespace

// Location 3 gives "locations/location3.json" under the data directory. Only the path is built;
// whether the file exists shows when it is read.
std::filesystem::path LocationLayout::FileOf(const std::filesystem::path& dataDir, int locationId) {
    return dataDir / "locations" / ("location" + std::to_string(locationId) + ".json");
}

LocationLayout LocationLayout::Read(const std::filesystem::path& file) {
    const Json json = ParseFile(file);
    // The name and the parsed JSON are held in locals because every LayoutObject refers to them
    // until the end of this function. A temporary string passed instead would be gone after the
    // first constructor call.
    const std::string name = file.string();
    LayoutObject root(json, "", name);
    LocationLayout layout;
    layout.location = root.Int("location", 1);
    {
        LayoutObject camera = root.Object("camera");
        layout.camera.position = camera.Vector("position");
        layout.camera.lookAt = camera.Vector("lookAt");
        layout.camera.fieldOfView = camera.PositiveNumber("fieldOfView");
        camera.Done();
    }
    {
        LayoutObject ground = root.Object("ground");
        layout.ground.center = ground.Vector("center");
        layout.ground.size = ground.Vector("size");
        layout.ground.color = ground.Colour("color");
        ground.Done();
    }
    ReadConveyor(root.Object("conveyor"), layout.conveyor);
    {
        LayoutObject creator = root.Object("creator");
        layout.creator = creator.Vector("position");
        creator.Done();
    }
    {
        LayoutObject lanes = root.Object("beginLanes");
        layout.beginLeft = lanes.Points("left", 2);
        layout.beginRight = lanes.Points("right", 2);
        lanes.Done();
    }
    {
        // Five points a loop: the branch points assume five segments of equal share.
        LayoutObject loops = root.Object("loops");
        // The order sets the index in `loops`: small is 0, medium 1 and large 2.
        const char* names[] = {"small", "medium", "large"};
        for (std::size_t i = 0; i < 3; ++i) {
            // Points turns away fewer than five and the test below more than five, so a loop of
            // six gets the second message.
            layout.loops[i] = loops.Points(names[i], 5);
            if (layout.loops[i].size() != 5) {
                loops.Fail(loops.PathOf(names[i]),
                           "expected exactly 5 points, found " + std::to_string(layout.loops[i].size()));
            }
        }
        loops.Done();
    }
    const Json& positions = root.Array("positions");
    // The palette's parcel looks and the belt elements are both read against this count.
    if (positions.size() != 6) {
        root.Fail(root.PathOf("positions"),
                  "expected 6 office positions, found " + std::to_string(positions.size()));
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        LayoutObject position(positions[i], JsonPath(root.PathOf("positions"), i), name);
        layout.positions.push_back({position.Vector("position"), position.Number("yaw")});
        position.Done();
    }
    layout.office = ReadOffice(root.Object("office"));
    // Has to follow the loop over the positions: before it the size is still 0, and a palette with
    // six looks would be refused.
    ReadPalette(root.Object("palette"), layout.positions.size(), layout.palette);
    layout.scenery = ReadScenery(root.Array("scenery"), root.PathOf("scenery"), name);
    // The one optional section. Member marks the key as known when it is present; without it the
    // layout keeps its default belt elements.
    if (root.Has("beltElements")) {
        std::vector<ContentProblem> problems;
        ContentProblemSink sink(name, problems);
        layout.beltElements = BeltElementsLayout::Read(
            root.Member("beltElements"), root.PathOf("beltElements"), layout.positions.size(), 500.0f, sink);
        // Belt elements report into a list instead of throwing, so the first entry is turned into
        // an exception here, in line with the other sections, and later entries are dropped.
        if (!problems.empty()) {
            throw std::runtime_error(problems.front().ToString());
        }
    }
    // Comes after the optional section, whose key would otherwise count as unknown.
    root.Done();
    return layout;
}

}  // namespace Velmora::App
