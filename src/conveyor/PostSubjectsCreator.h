#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "conveyor/ConveyerItem.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora {
class OfficeType;
class PostSubjectType;
}  // namespace Velmora
namespace Velmora::Core {
class ILevelManager;
class ILocationManager;
}  // namespace Velmora::Core

namespace Velmora::Engine {

class BalanceManager;
class ConveyerBegin;
class ConveyorManager;
class UpgradeLevels;
class PostSubject;

// The source of all parcels: each time the last parcel has moved far enough from where it was put,
// it puts a new one on the next lane of the begin conveyor. Kinds come in turn among the open
// offices, in catalog order; a parcel is golden with the economy's chance.
class PostSubjectsCreator : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::SceneObject> _content;
    Platform::Ref<ConveyerBegin> _spawn;
    int _spawnCount = 2;
    float _scalePostSubject = 1.0f;
    // Spacing used while no conveyor manager is bound (the manager's spacing wins when it is).
    float _distanceBetweenPostSubjects = 1.0f;

    Platform::Event<PostSubject&> OnCreatedPostSubject;

    // A copy of the live parcels, oldest first.
    std::vector<PostSubject*> Items() const;
    bool IsProcessing() const { return _isProcessing; }

    // The office type whose parcel kind comes next; nothing when no office is open.
    Velmora::OfficeType* GetOfficeTypeCreatePostSubject();

    void Inject(Platform::Container& container) override;
    void Init() override;
    void Update() override;

private:
    float Spacing() const;
    ConveyerBeginSide NextLane();
    void OnTemplateLoaded(PostSubject* prototype, ConveyerBeginSide side, Velmora::PostSubjectType& kind);
    void DrawPriceType(PostSubject& postSubject);
    void OnPostSubjectDestroyed(PostSubject& postSubject);
    int LocationId() const;

    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<Core::ILevelManager> _levelManager;
    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<ConveyorManager> _conveyorManager;
    Platform::Ref<UpgradeLevels> _upgradeLevels;
    std::vector<Velmora::OfficeType*> _officeTypes;
    int _lastIndexCreation = 0;
    int _lastIndexSpawn = 0;
    std::vector<Platform::Ref<PostSubject>> _items;
    Platform::Ref<PostSubject> _lastCreatedPostSubject;
    glm::vec3 _lastCreatedPostSubjectStartPosition{0.0f};
    bool _isProcessing = false;
};

}  // namespace Velmora::Engine
