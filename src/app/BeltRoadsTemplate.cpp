/*
 * Turns a location's belt layout into scene objects in two passes. The first builds every element
 * with its belt, collider and slats, and records it by id. The second joins the elements through
 * that record, so a link may name an element that comes later in the layout. Office elements are
 * also handed to the binder, and the entries are made last, from elements already built.
 */
#include "app/BeltRoadsTemplate.h"

#include <map>
#include <memory>
#include <string>

#include "app/LocationLook.h"
#include "catalogs/BeltElementsLayout.h"
#include "conveyor/BeltElementsBranch.h"
#include "conveyor/ConveyorBeltElementController.h"
#include "conveyor/ConveyorBeltElementFromSidesToCenterMoveController.h"
#include "conveyor/ConveyorBeltLinesElementController.h"
#include "conveyor/OfficeConveyorBeltElementController.h"
#include "core/GameLayers.h"
#include "offices/OfficeConveyorBeltElementsBinder.h"
#include "offices/OfficesManager.h"
#include "platform/Collider.h"
#include "platform/Layers.h"
#include "platform/SceneObject.h"

namespace Velmora::App {

namespace {

using Element = BeltElementsLayout::Element;
using Engine::ConveyorBeltElementController;
using Platform::SceneObject;

constexpr float kBeltThickness = 0.1f;

// The kind decides the component's class, and BuildBeltRoads later recognises merges and offices
// by that class through dynamic_cast.
ConveyorBeltElementController& AddElement(SceneObject& object, const Element& layout) {
    switch (layout.kind) {
        case BeltElementsLayout::Kind::Merge:
            return object.AddComponent<Engine::ConveyorBeltElementFromSidesToCenterMoveController>();
        case BeltElementsLayout::Kind::Office:
            return object.AddComponent<Engine::OfficeConveyorBeltElementController>();
        case BeltElementsLayout::Kind::Belt:
            break;
    }
    return object.AddComponent<ConveyorBeltElementController>();
}

// The straight belt of one element: it starts at `from`, faces `to` and is scaled to its length,
// as the element and its slats read it.
ConveyorBeltElementController& BuildElement(SceneObject& roads, SceneObject& slatContent,
                                            const Element& layout, const BeltLook& look) {
    SceneObject& belt = LocationLook::Child(roads, "Belt " + layout.id, layout.from);
    belt.SetLayer(Core::Layers::Belt);
    // Only the turn about the vertical axis is set, so the belt ends exactly at `to` when both
    // points have the same height.
    belt.SetLocalEulerAngles(glm::vec3(0.0f, YawTowards(layout.from, layout.to), 0.0f));
    belt.SetLocalScale(glm::vec3(1.0f, 1.0f, glm::distance(layout.from, layout.to)));
    // The box is one unit long and centred at z 0.5, so it runs from the origin to z 1, and the
    // scale stretches it to `to`: a distance of 4 covers 0 to 4. Half the thickness down puts its
    // upper face at y 0.
    const glm::vec3 centre(0.0f, -kBeltThickness * 0.5f, 0.5f);
    LocationLook::Shape(belt, Platform::MeshKind::Box, glm::vec3(look.width, kBeltThickness, 1.0f),
                        look.color, centre);
    auto& collider = belt.AddComponent<Platform::BoxCollider>();
    collider.size = glm::vec3(look.width, kBeltThickness, 1.0f);
    collider.center = centre;
    LocationLook::BeltRails(belt, look.width, *look.palette);

    ConveyorBeltElementController& element = AddElement(LocationLook::Child(belt, "Element"), layout);
    element._speed = layout.speed;
    element._distance = layout.distance;
    // A merge shows its sides moving, not itself.
    if (look.slat != nullptr && layout.kind != BeltElementsLayout::Kind::Merge) {
        auto& row =
            LocationLook::Child(belt, "Slats").AddComponent<Engine::ConveyorBeltLinesElementController>();
        row._distance = look.slatSpacing;
        row._lineTemplate = look.slat;
        row._content = slatContent;
        // The same speed as the element's, so that the slats keep pace with what the belt carries.
        row._speed = layout.speed;
        element._conveyorBeltLinesElementController = row;
    }
    return element;
}

}  // namespace

void BuildBeltRoads(SceneObject& conveyorObject, SceneObject& slatContent, const BeltElementsLayout& layout,
                    const BeltLook& look, Engine::OfficesManager& offices) {
    // An empty layout adds nothing at all, not even the binder.
    if (layout.elements.empty()) {
        return;
    }
    SceneObject& roads = LocationLook::Child(conveyorObject, "Belt Roads");
    // Ids must be unique, since a repeated one would replace the earlier pointer. A link to an
    // unknown id makes at() throw std::out_of_range.
    std::map<std::string, ConveyorBeltElementController*> built;
    for (const Element& element : layout.elements) {
        built[element.id] = &BuildElement(roads, slatContent, element, look);
    }
    auto& binder = roads.AddComponent<Engine::OfficeConveyorBeltElementsBinder>();
    binder._officesManager = offices;
    for (const Element& element : layout.elements) {
        ConveyorBeltElementController& controller = *built.at(element.id);
        // An empty id means that there is no neighbour on that side.
        if (!element.next.empty()) {
            controller._nextBeltElement = *built.at(element.next);
        }
        if (!element.previous.empty()) {
            controller._previousBeltElement = *built.at(element.previous);
        }
        for (const std::string& branch : element.branches) {
            controller._beltElementsTransferGet.emplace_back(*built.at(branch));
        }
        // A side is moved by its merge only.
        controller._notNeedUpdate = layout.IsMergeSide(element.id);
        if (auto* merge =
                dynamic_cast<Engine::ConveyorBeltElementFromSidesToCenterMoveController*>(&controller)) {
            // Unlike next and previous, both sides are looked up without a test for empty, so a
            // merge must name two elements.
            merge->_left = *built.at(element.left);
            merge->_right = *built.at(element.right);
        }
        if (auto* office = dynamic_cast<Engine::OfficeConveyorBeltElementController*>(&controller)) {
            binder._bindings.push_back({*office, element.office});
        }
    }
    for (const std::string& id : layout.entries) {
        auto& entry = LocationLook::Child(roads, "Entry " + id).AddComponent<Engine::BeltElementsBranch>();
        entry._firstElement = *built.at(id);
        // The cast result is used unchecked, so OfficesReachedFrom may return only elements of the
        // Office kind.
        for (const Element* office : layout.OfficesReachedFrom(id)) {
            entry._officeElements.emplace_back(
                *dynamic_cast<Engine::OfficeConveyorBeltElementController*>(built.at(office->id)));
        }
    }
}

}  // namespace Velmora::App
