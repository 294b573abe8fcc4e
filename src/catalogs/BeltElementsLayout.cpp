/*
 * Reads the belt-element roads of a location and checks that they form a usable network. Read
 * first builds all elements and entries, putting defaults where a value is bad, and only then lets
 * CheckReferences follow the ids, since an element may name one that comes later in the list.
 * Links stay plain ids and are resolved by a linear search on each use. OfficesReachedFrom walks
 * the finished layout and also serves the check that each road leads to an office.
 */
#include "catalogs/BeltElementsLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "catalogs/JsonReader.h"

namespace Velmora {

namespace {

using Json = nlohmann::json;
using Kind = BeltElementsLayout::Kind;

// The order must match the Kind enum: ReadElement casts an index in this array to a Kind, and
// ReportUnknownKeys indexes it by Kind. "office" at index 2 becomes Kind::Office.
constexpr std::array<std::string_view, 3> kKinds = {"belt", "merge", "office"};
// Speeds in units a second, and the most a spacing may ask.
constexpr float kMaxSpeed = 1000.0f;

// Lists the members an element of each kind may carry. A member that ReadElement starts to read
// has to be added here too, or files that use it are reported.
bool Allowed(std::string_view key, Kind kind) {
    constexpr std::array<std::string_view, 7> common = {"id",    "kind",     "from",    "to",
                                                        "speed", "distance", "previous"};
    if (std::find(common.begin(), common.end(), key) != common.end()) {
        return true;
    }
    switch (kind) {
        case Kind::Belt:
            return key == "next" || key == "branches";
        case Kind::Merge:
            return key == "next" || key == "left" || key == "right";
        case Kind::Office:
            return key == "office";
    }
    return false;
}

// Reads one element object; every problem is reported with its path and the element keeps a
// default in its place.
class ElementReader {
public:
    // Keeps references to the JSON value and the sink, so both must outlive the reader. The extent
    // limits each coordinate of a point.
    ElementReader(const Json& value, std::string path, float extent, ContentProblemSink& sink)
        : _value(value), _path(std::move(path)), _extent(extent), _sink(sink) {}

    std::string PathOf(std::string_view key) const { return JsonPath(_path, key); }

    // Returns a pointer into the JSON document, or null when the member is absent. A missing
    // member is reported at the element's own path, because there is no value to point at. A
    // member that is present but null counts as found, and its type is left to the caller to
    // judge.
    const Json* Find(std::string_view key, bool required) const {
        const auto found = _value.find(std::string(key));
        if (found == _value.end()) {
            if (required) {
                _sink.Add(_path, fmt::format("missing required member \"{}\"", key));
            }
            return nullptr;
        }
        return &*found;
    }

    std::string Text(std::string_view key, bool required) const {
        const Json* value = Find(key, required);
        if (value == nullptr) {
            return {};
        }
        if (!value->is_string() || value->get<std::string>().empty()) {
            _sink.Add(PathOf(key), "expected a non-empty text, found " + DescribeJson(*value));
            return {};
        }
        return value->get<std::string>();
    }

    // Zero is excluded and the maximum included: with a maximum of 1000, both 0 and 1000.5 are
    // reported and replaced by 1, while 1000 is kept.
    float Positive(std::string_view key, float maximum) const {
        const Json* value = Find(key, true);
        if (value == nullptr) {
            return 1.0f;
        }
        // The 0.0 only stands in for a value that is not a number, since get<double> would throw
        // on it.
        const double number = value->is_number() ? value->get<double>() : 0.0;
        if (!value->is_number() || !std::isfinite(number) || number <= 0.0 || number > maximum) {
            _sink.Add(PathOf(key), fmt::format("expected a number above 0 up to {}, found {}", maximum,
                                               DescribeJson(*value)));
            return 1.0f;
        }
        return static_cast<float>(number);
    }

    glm::vec3 Point(std::string_view key) const {
        const Json* value = Find(key, true);
        if (value == nullptr) {
            return glm::vec3(0.0f);
        }
        // The order of the tests matters: the axes are looked at only once the value is known to
        // be an array of three. The extent applies to each axis on its own and includes its ends,
        // so with an extent of 50 the point (50, 0, -50) passes.
        const bool shaped = value->is_array() && value->size() == 3 &&
                            std::all_of(value->begin(), value->end(), [this](const Json& axis) {
                                return axis.is_number() && std::abs(axis.get<double>()) <= _extent;
                            });
        if (!shaped) {
            _sink.Add(PathOf(key), fmt::format("expected an array of 3 numbers from {} to {}, found {}",
                                               -_extent, _extent, DescribeJson(*value)));
            return glm::vec3(0.0f);
        }
        return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
    }

    // An absent list is allowed and gives an empty result. A bad item is reported and left out
    // while the remaining ones are still read.
    std::vector<std::string> Texts(std::string_view key) const {
        std::vector<std::string> texts;
        const Json* value = Find(key, false);
        if (value == nullptr) {
            return texts;
        }
        if (!value->is_array()) {
            _sink.Add(PathOf(key), "expected an array of ids, found " + DescribeJson(*value));
            return texts;
        }
        for (std::size_t i = 0; i < value->size(); ++i) {
            if (auto text = ReadJsonText((*value)[i], JsonPath(PathOf(key), i), TextRule::NonEmpty, _sink)) {
                texts.push_back(*text);
            }
        }
        return texts;
    }

    void ReportUnknownKeys(Kind kind) const {
        for (const auto& [key, value] : _value.items()) {
            if (!Allowed(key, kind)) {
                _sink.Add(PathOf(key),
                          fmt::format("unknown member for a {} element", kKinds[static_cast<int>(kind)]));
            }
        }
    }

private:
    const Json& _value;
    std::string _path;
    float _extent;
    ContentProblemSink& _sink;
};

BeltElementsLayout::Element ReadElement(const Json& value, const std::string& path,
                                        std::size_t officePositions, float extent, ContentProblemSink& sink) {
    BeltElementsLayout::Element element;
    if (!value.is_object()) {
        sink.Add(path, "expected an object, found " + DescribeJson(value));
        // The default element has no id, so nothing can refer to it. Read still appends it, which
        // keeps positions in the layout equal to those in the JSON array.
        return element;
    }
    ElementReader reader(value, path, extent, sink);
    element.id = reader.Text("id", true);
    const std::string kind = reader.Text("kind", true);
    const auto known = std::find(kKinds.begin(), kKinds.end(), kind);
    // An empty kind was already reported by Text, so only an unknown word is reported here.
    if (!kind.empty() && known == kKinds.end()) {
        sink.Add(reader.PathOf("kind"),
                 fmt::format("expected \"belt\", \"merge\" or \"office\", found \"{}\"", kind));
    }
    // An unknown kind is read on as a belt, so the remaining members are still checked, by the
    // rules for belts.
    element.kind = known == kKinds.end() ? Kind::Belt : static_cast<Kind>(known - kKinds.begin());
    element.from = reader.Point("from");
    element.to = reader.Point("to");
    // Two equal points have a distance of 0. That includes two points that both fell back to the
    // origin after a bad or missing value.
    if (glm::distance(element.from, element.to) <= 0.0f) {
        sink.Add(reader.PathOf("to"), "expected a point apart from \"from\": a belt needs a length");
    }
    element.speed = reader.Positive("speed", kMaxSpeed);
    // A spacing may be as large as the world extent, the same limit that a coordinate has.
    element.distance = reader.Positive("distance", extent);
    element.previous = reader.Text("previous", false);
    // An office element ends its road, so it has no next element and a "next" on it is reported as
    // unknown.
    if (element.kind != Kind::Office) {
        element.next = reader.Text("next", false);
    }
    if (element.kind == Kind::Belt) {
        element.branches = reader.Texts("branches");
    }
    if (element.kind == Kind::Merge) {
        // A merge moves both of its sides: without either it has nothing to join.
        element.left = reader.Text("left", true);
        element.right = reader.Text("right", true);
    }
    if (element.kind == Kind::Office) {
        const Json* office = reader.Find("office", true);
        // The upper limit is the number of office positions passed in. With 6 positions, 6 is
        // stored, while 7 is reported and leaves office at 0, the value for no position.
        const int maximum = static_cast<int>(officePositions);
        if (office != nullptr) {
            if (auto position = ReadJsonInt(*office, reader.PathOf("office"), 1, sink)) {
                if (*position > maximum) {
                    sink.Add(reader.PathOf("office"),
                             fmt::format("expected an office position from 1 to {}, found {}", maximum,
                                         *position));
                } else {
                    element.office = *position;
                }
            }
        }
    }
    // Needs the kind settled above, because the permitted members depend on it.
    reader.ReportUnknownKeys(element.kind);
    return element;
}

// Every id an element names must be another element, of the kind its role needs.
void CheckReferences(const BeltElementsLayout& layout, const std::string& path, ContentProblemSink& sink) {
    for (std::size_t i = 0; i < layout.elements.size(); ++i) {
        const BeltElementsLayout::Element& element = layout.elements[i];
        const std::string at = JsonPath(JsonPath(path, "elements"), i);
        // Compares with earlier elements only, so the problem lands on the later one: if elements
        // 0 and 3 share an id, element 3 is reported. Elements without an id are passed over, as
        // they were reported when read.
        for (std::size_t j = 0; j < i; ++j) {
            if (!element.id.empty() && layout.elements[j].id == element.id) {
                sink.Add(JsonPath(at, "id"), fmt::format("the id \"{}\" is used twice", element.id));
            }
        }
        // Checks one link. An empty id is either an optional link left out or a required one
        // already reported, so it is skipped. Otherwise the target must exist, must not be the
        // element itself, and must be an office element exactly when officeOnly is set: branches
        // demand one, the other links forbid one.
        auto refer = [&](const std::string& where, const std::string& id, bool officeOnly) {
            if (id.empty()) {
                return;
            }
            const BeltElementsLayout::Element* target = layout.Find(id);
            if (target == nullptr) {
                sink.Add(where, fmt::format("refers to no element \"{}\"", id));
            } else if (target == &element) {
                sink.Add(where, "an element cannot refer to itself");
            } else if (officeOnly != (target->kind == Kind::Office)) {
                sink.Add(where, (officeOnly ? "\"" + id + "\" is no office element"
                                            : "\"" + id + "\" is an office element"));
            }
        };
        refer(JsonPath(at, "next"), element.next, false);
        refer(JsonPath(at, "previous"), element.previous, false);
        refer(JsonPath(at, "left"), element.left, false);
        refer(JsonPath(at, "right"), element.right, false);
        for (std::size_t b = 0; b < element.branches.size(); ++b) {
            refer(JsonPath(JsonPath(at, "branches"), b), element.branches[b], true);
        }
        // The empty test keeps a merge that lacks both sides from being reported again as having
        // two equal ones.
        if (element.kind == Kind::Merge && !element.left.empty() && element.left == element.right) {
            sink.Add(JsonPath(at, "right"), "a merge needs two different sides");
        }
        // OfficesReachedFrom prefers an element's own next to that of its merge, so a side with
        // both would lead past the merge.
        if (layout.IsMergeSide(element.id) && !element.next.empty()) {
            sink.Add(JsonPath(at, "next"), "a side of a merge hands its parcels to the merge's next element");
        }
    }
    // Entries are checked after the elements. The tests build on each other: the id must resolve
    // before its kind is read, and only a belt is followed to see whether it reaches an office.
    const std::string entries = JsonPath(path, "entries");
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        const BeltElementsLayout::Element* first = layout.Find(layout.entries[i]);
        if (first == nullptr) {
            sink.Add(JsonPath(entries, i), fmt::format("refers to no element \"{}\"", layout.entries[i]));
        } else if (first->kind != Kind::Belt) {
            sink.Add(JsonPath(entries, i),
                     "a road starts on a belt element, not a merge or an office element");
        } else if (layout.OfficesReachedFrom(first->id).empty()) {
            sink.Add(JsonPath(entries, i),
                     fmt::format("no office element can be reached from \"{}\"", first->id));
        }
    }
}

}  // namespace

// Returns the first element with the id, or null. The pointer goes into the elements vector and
// becomes invalid when that vector grows or is replaced.
const BeltElementsLayout::Element* BeltElementsLayout::Find(const std::string& id) const {
    const auto found =
        std::find_if(elements.begin(), elements.end(), [&](const Element& e) { return e.id == id; });
    return found == elements.end() ? nullptr : &*found;
}

// The empty id is ruled out first because a merge with a missing side stores an empty text there,
// which an element without an id would otherwise match.
bool BeltElementsLayout::IsMergeSide(const std::string& id) const {
    return !id.empty() && std::any_of(elements.begin(), elements.end(), [&](const Element& e) {
        return e.kind == Kind::Merge && (e.left == id || e.right == id);
    });
}

// Lists each office element once, in the order the walk meets it; an unknown start gives an empty
// list. For example, belt "a" without a next is the left side of merge "m", whose next is "b", and
// "b" branches to "o": the walk goes a, m, b and returns "o".
std::vector<const BeltElementsLayout::Element*> BeltElementsLayout::OfficesReachedFrom(
    const std::string& id) const {
    std::vector<const Element*> offices;
    std::vector<const Element*> seen;
    const Element* at = Find(id);
    // Along the chain of next elements (a side's parcels go on at its merge's next one).
    while (at != nullptr && std::find(seen.begin(), seen.end(), at) == seen.end()) {
        seen.push_back(at);
        for (const std::string& branch : at->branches) {
            const Element* office = Find(branch);
            // Branches are tested again here because CheckReferences calls this on layouts whose
            // branch ids may be dangling or name another kind.
            if (office != nullptr && office->kind == Kind::Office &&
                std::find(offices.begin(), offices.end(), office) == offices.end()) {
                offices.push_back(office);
            }
        }
        std::string next = at->next;
        if (next.empty()) {
            // An element without a next may be the side of a merge, and the walk then continues at
            // that merge. The loop does not stop at a match, so if several merges name the
            // element, the last one in the list is taken.
            for (const Element& merge : elements) {
                if (merge.kind == Kind::Merge && (merge.left == at->id || merge.right == at->id)) {
                    next = merge.id;
                }
            }
        }
        at = next.empty() ? nullptr : Find(next);
    }
    return offices;
}

BeltElementsLayout BeltElementsLayout::Read(const nlohmann::json& value, const std::string& path,
                                            std::size_t officePositions, float worldExtent,
                                            ContentProblemSink& sink) {
    BeltElementsLayout layout;
    JsonObjectReader reader(value, path, sink);
    if (!reader.IsObject()) {
        return layout;
    }
    if (const Json* elements = reader.Array("elements")) {
        // Too many elements give one problem and only the first 64 are read. With 70 in the file
        // the last 6 are dropped, so links to them are reported as referring to no element.
        if (elements->size() > MaxElements) {
            sink.Add(reader.PathOf("elements"),
                     fmt::format("expected at most {} elements, found {}", MaxElements, elements->size()));
        }
        for (std::size_t i = 0; i < elements->size() && i < MaxElements; ++i) {
            layout.elements.push_back(ReadElement((*elements)[i], JsonPath(reader.PathOf("elements"), i),
                                                  officePositions, worldExtent, sink));
        }
    }
    if (const Json* entries = reader.Array("entries")) {
        for (std::size_t i = 0; i < entries->size(); ++i) {
            if (auto id = ReadJsonText((*entries)[i], JsonPath(reader.PathOf("entries"), i),
                                       TextRule::NonEmpty, sink)) {
                layout.entries.push_back(*id);
            }
        }
    }
    reader.ReportUnknownKeys();
    // Runs once both lists are filled, so that links to later elements resolve.
    CheckReferences(layout, path, sink);
    return layout;
}

}  // namespace Velmora
