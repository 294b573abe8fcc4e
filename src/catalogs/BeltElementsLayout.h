#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace Velmora {

class ContentProblemSink;

// The belt-element roads of a location: straight elements linked by id, the merges that join two
// of them, the office elements that branch off to an office position, and the elements where a
// road leaves the loop.
struct BeltElementsLayout {
    enum class Kind { Belt, Merge, Office };
    struct Element {
        std::string id;
        Kind kind = Kind::Belt;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        float speed = 1.0f;
        float distance = 1.0f;  // spacing a parcel keeps when it is taken over
        std::string next;
        std::string previous;
        std::vector<std::string> branches;  // office elements
        std::string left;                   // merges only
        std::string right;
        int office = 0;  // office elements only: the position 1 to 6 they lead to
    };

    std::vector<Element> elements;
    std::vector<std::string> entries;  // first elements of the roads that leave the loop

    static constexpr std::size_t MaxElements = 64;

    const Element* Find(const std::string& id) const;
    // The office elements a parcel entering at `id` can reach.
    std::vector<const Element*> OfficesReachedFrom(const std::string& id) const;
    // Whether `id` is a side of some merge (a side is moved by its merge, not by itself).
    bool IsMergeSide(const std::string& id) const;

    // Reads the "beltElements" member of a layout and checks what it says: unknown, dangling or
    // repeated ids, merges without both sides, office elements without an office position, speeds
    // and spacings that are not above 0. Every problem goes to `sink` with its JSON path.
    static BeltElementsLayout Read(const nlohmann::json& value, const std::string& path,
                                   std::size_t officePositions, float worldExtent, ContentProblemSink& sink);
};

}  // namespace Velmora
