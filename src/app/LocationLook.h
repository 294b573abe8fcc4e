#pragma once

#include <string>

#include <glm/glm.hpp>

#include "catalogs/LocationLayout.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"

namespace Velmora::App {

// The looks of a location's pieces, built from plain shapes coloured by the layout's palette. Only
// meshes: the behaviour, colliders and tap targets stay with the location template.
namespace LocationLook {

Platform::SceneObject& Child(Platform::SceneObject& parent, const std::string& name,
                             const glm::vec3& position = glm::vec3(0.0f));
Platform::MeshRenderer& Shape(Platform::SceneObject& object, Platform::MeshKind mesh, const glm::vec3& size,
                              const Platform::Color& color, const glm::vec3& offset = glm::vec3(0.0f));
// A child object carrying one shape, for pieces that need a rotation or their own shadow.
Platform::MeshRenderer& Part(Platform::SceneObject& parent, Platform::MeshKind mesh, const glm::vec3& size,
                             const Platform::Color& color, const glm::vec3& position,
                             const glm::vec3& eulerAngles = glm::vec3(0.0f));

// The parcel of a kind standing on `root` (its base at the origin); answers the body, which turns
// gold for a golden parcel.
Platform::MeshRenderer& Parcel(Platform::SceneObject& root, const LocationLayout::ParcelLook& look);
// Around a building body centred on `building`; local +x faces the belt.
void Building(Platform::SceneObject& building, const LocationLayout::BuildingLayout& layout,
              const LocationLayout::PaletteLayout& palette, const LocationLayout::ParcelLook& sign);
// A truck driving along its local +z; answers the cargo body.
Platform::MeshRenderer& Truck(Platform::SceneObject& truck, const LocationLayout::TruckLayout& layout,
                              const LocationLayout::PaletteLayout& palette);
void Forklift(Platform::SceneObject& forklift, const LocationLayout::PaletteLayout& palette);
// The moving shutter, and the frame it runs in (which stays put under `frameParent`).
void Gate(Platform::SceneObject& gate, Platform::SceneObject& frameParent, const glm::vec3& position,
          const LocationLayout::PaletteLayout& palette);
// The arm points along its +z.
void BarrierArm(Platform::SceneObject& arm, const LocationLayout::PaletteLayout& palette);
void BarrierPost(Platform::SceneObject& post, float height, const LocationLayout::PaletteLayout& palette);
// Side rails along a belt piece one unit long on its +z.
void BeltRails(Platform::SceneObject& piece, float width, const LocationLayout::PaletteLayout& palette);
void Scenery(Platform::SceneObject& root, const LocationLayout& layout);

}  // namespace LocationLook

}  // namespace Velmora::App
