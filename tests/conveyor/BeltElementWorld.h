#pragma once

#include <cmath>
#include <string>

#include "conveyor/ConveyorBeltElementController.h"
#include "conveyor/ConveyorBeltElementFromSidesToCenterMoveController.h"
#include "conveyor/ConveyorWorld.h"
#include "conveyor/OfficeConveyorBeltElementController.h"

namespace Velmora::Testing {

// Belt elements laid on the ground plane: each under a belt object that starts at `from`, faces
// `to` and is as long as the way between them. Frames last `kFrame` seconds.
class BeltElementWorld : public ConveyorWorld {
protected:
    static constexpr float kFrame = 0.1f;

    BeltElementWorld() { backend.SetFrameSeconds(kFrame); }

    template <class TElement = Engine::ConveyorBeltElementController>
    TElement& MakeElement(const std::string& name, const glm::vec3& from, const glm::vec3& to, float speed,
                          float spacing = 0.5f) {
        Platform::SceneObject& belt = Make((name + " Belt").c_str());
        belt.SetPosition(from);
        belt.SetLocalEulerAngles(
            glm::vec3(0.0f, glm::degrees(std::atan2(to.x - from.x, to.z - from.z)), 0.0f));
        belt.SetLocalScale(glm::vec3(1.0f, 1.0f, glm::distance(from, to)));
        auto& element = Make(name.c_str(), &belt).AddComponent<TElement>();
        element._speed = speed;
        element._distance = spacing;
        return element;
    }

    // A parcel of `kind` lying at `at`, on no belt.
    Engine::PostSubject& ParcelAt(const glm::vec3& at, int kind = 1) {
        Engine::PostSubject& parcel = MakeParcel(kind);
        parcel.Owner().SetPosition(at);
        return parcel;
    }

    // A parcel of `kind` put on `element` at `at` (not moved to its start).
    Engine::PostSubject& OnElement(Engine::ConveyorBeltElementController& element, const glm::vec3& at,
                                   int kind = 1) {
        Engine::PostSubject& parcel = ParcelAt(at, kind);
        element.AddPostSubject(parcel, false, true);
        return parcel;
    }

    static glm::vec3 At(const Engine::PostSubject& parcel) { return parcel.Owner().Position(); }

    static bool Holds(const Engine::ConveyorBeltElementController& element,
                      const Engine::PostSubject& parcel) {
        for (const Engine::PostSubject* item : element.Items()) {
            if (item == &parcel) {
                return true;
            }
        }
        return false;
    }

    // An office of `kind` whose stock holds `maxStock` parcels, `inStock` of them there already.
    OfficeParts OfficeWithRoom(int kind, int maxStock, int inStock) {
        OfficeParts parts =
            MakeOffice(kind, kind, glm::vec3(40.0f, 0.0f, 0.0f), glm::vec3(44.0f, 0.0f, 0.0f), 1.0f);
        for (int level = 1; level < maxStock; ++level) {
            parts.office->UpgradeMaxStock();
        }
        for (int i = 0; i < inStock; ++i) {
            parts.office->AddItem(Engine::PostSubjectPriceType::Default);
        }
        return parts;
    }
};

}  // namespace Velmora::Testing
