/*
 * Feeds new parcels onto the begin conveyor. Update waits until the last parcel has moved far
 * enough, picks the next open office and lane, and requests that kind's template. OnTemplateLoaded
 * then builds the parcel, records its start position for the next spacing check and announces it.
 * The processing flag spans the request and the callback, so one parcel is in the making at a
 * time.
 */
#include "conveyor/PostSubjectsCreator.h"

#include <algorithm>
#include <stdexcept>

#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "catalogs/PostSubjectType.h"
#include "conveyor/ConveyerBegin.h"
#include "conveyor/ConveyorManager.h"
#include "conveyor/PostSubject.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "economy/BalanceManager.h"
#include "economy/UpgradeLevels.h"
#include "platform/Container.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace Velmora::Engine {

void PostSubjectsCreator::Inject(Platform::Container& container) {
    _locationManager = container.Resolve<Core::ILocationManager>();
    _levelManager = container.Resolve<Core::ILevelManager>();
    _balanceManager = container.Resolve<BalanceManager>();
    // These two may be absent: Spacing then falls back to the authored distance, and DrawPriceType
    // to golden level 1.
    _conveyorManager = container.TryResolve<ConveyorManager>();
    _upgradeLevels = container.TryResolve<UpgradeLevels>();
}

void PostSubjectsCreator::Init() {
    const Velmora::LocationType* location = _locationManager ? _locationManager->LocationType() : nullptr;
    // Copied once, so the rotation keeps this list for as long as Init isn't run again. Without a
    // location it is empty and nothing is created.
    _officeTypes = location != nullptr ? location->OfficeTypes() : std::vector<Velmora::OfficeType*>{};
}

std::vector<PostSubject*> PostSubjectsCreator::Items() const {
    std::vector<PostSubject*> live;
    for (const auto& item : _items) {
        // Skips references whose parcel is already gone, so callers get no null entries.
        if (item) {
            live.push_back(item.Get());
        }
    }
    return live;
}

float PostSubjectsCreator::Spacing() const {
    return _conveyorManager ? _conveyorManager->DistanceBetweenPostSubjects() : _distanceBetweenPostSubjects;
}

int PostSubjectsCreator::LocationId() const {
    const Velmora::LocationType* location = _locationManager ? _locationManager->LocationType() : nullptr;
    return location != nullptr ? location->ID() : 0;
}

void PostSubjectsCreator::Update() {
    if (_isProcessing || !_spawn) {
        return;
    }
    // A last parcel that is gone (collected or tapped) does not hold creation back.
    if (const PostSubject* last = _lastCreatedPostSubject.Get();
        last != nullptr &&
        glm::distance(last->Owner().Position(), _lastCreatedPostSubjectStartPosition) < Spacing()) {
        return;
    }
    // This call already advances the rotation, so an office without a parcel kind uses up its turn
    // and the next Update tries the following one.
    Velmora::OfficeType* officeType = GetOfficeTypeCreatePostSubject();
    if (officeType == nullptr || officeType->PostSubjectType() == nullptr) {
        return;
    }
    // Raised before the request and cleared at the end of OnTemplateLoaded; otherwise each frame
    // spent waiting for the template would request another parcel.
    _isProcessing = true;
    const ConveyerBeginSide side = NextLane();
    Velmora::PostSubjectType& kind = *officeType->PostSubjectType();
    kind.PostSubjectTemplate(
        [this, side, &kind](PostSubject* prototype) { OnTemplateLoaded(prototype, side, kind); }, *this);
}

ConveyerBeginSide PostSubjectsCreator::NextLane() {
    // With two lanes the index runs 1, 0, 1, so the first parcel goes right and the next left.
    // With one lane it stays 0, which is left.
    _lastIndexSpawn = _lastIndexSpawn + 1 >= _spawnCount ? 0 : _lastIndexSpawn + 1;
    return _lastIndexSpawn == 1 ? ConveyerBeginSide::Right : ConveyerBeginSide::Left;
}

Velmora::OfficeType* PostSubjectsCreator::GetOfficeTypeCreatePostSubject() {
    const Velmora::LocationType* location = _locationManager ? _locationManager->LocationType() : nullptr;
    if (location == nullptr || _officeTypes.empty()) {
        return nullptr;
    }
    const int level = _levelManager ? _levelManager->CurrentLevel() : 0;
    const int count = static_cast<int>(_officeTypes.size());
    // The rotation starts over at the first locked office; with the first one locked too nothing
    // is open, and there is no kind to make.
    for (int tries = 0; tries <= count; ++tries) {
        // Keeps the index inside the list; the empty check above guarantees that the upper bound
        // isn't negative.
        _lastIndexCreation = std::clamp(_lastIndexCreation, 0, count - 1);
        Velmora::OfficeType* candidate = _officeTypes[static_cast<std::size_t>(_lastIndexCreation)];
        const int idInLocation = location->GetIdInLocationByOfficeTypeId(candidate->ID());
        // For access levels 1, 2 and 5 at player level 2, the offices come 0, 1, 0, 1: index 2 is
        // locked, so the search restarts at 0. An open office listed after a locked one is never
        // reached.
        if (_balanceManager->GetAccessLevelOffice(idInLocation, location->ID()) > level) {
            if (_lastIndexCreation == 0) {
                return nullptr;
            }
            _lastIndexCreation = 0;
            continue;
        }
        // Moved on before returning, so the next call starts with the following office.
        _lastIndexCreation = _lastIndexCreation + 1 >= count ? 0 : _lastIndexCreation + 1;
        return candidate;
    }
    return nullptr;
}

void PostSubjectsCreator::OnTemplateLoaded(PostSubject* prototype, ConveyerBeginSide side,
                                           Velmora::PostSubjectType& kind) {
    if (prototype == nullptr) {
        throw std::runtime_error("parcel kind '" + kind.Name() + "': template '" + kind.TemplateName() +
                                 "' is missing or has no parcel on its root");
    }
    PostSubject& postSubject = GetWorld().GetResources().Instantiate(*prototype, _content.Get());
    Platform::SceneObject& parcel = postSubject.Owner();
    _spawn->AddItem(MakeConveyerItem(parcel), side);
    postSubject.SetPostSubjectType(&kind);
    if (!parcel.Children().empty()) {
        Platform::SceneObject& model = *parcel.Children().front();
        glm::vec3 angles = model.LocalEulerAngles();
        // Only the first child is turned, so the parcel's own rotation stays as it was.
        angles.y = GetWorld().Rng().Range(0.0f, 360.0f);
        model.SetLocalEulerAngles(angles);
    }
    _lastCreatedPostSubject = postSubject;
    // Read after AddItem, so the distance is measured from wherever the parcel stands once it is
    // on its lane.
    _lastCreatedPostSubjectStartPosition = parcel.Position();
    DrawPriceType(postSubject);
    postSubject.OnDestroyEvent.Subscribe(this, &PostSubjectsCreator::OnPostSubjectDestroyed);
    parcel.SetLocalScale(glm::vec3(_scalePostSubject));
    _items.emplace_back(postSubject);
    // Raised once kind, price, scale and list entry are set, so listeners see a finished parcel.
    OnCreatedPostSubject.Invoke(postSubject);
    _isProcessing = false;
}

void PostSubjectsCreator::DrawPriceType(PostSubject& postSubject) {
    const int goldenLevel = _upgradeLevels ? _upgradeLevels->Get(LocationUpgrade::GoldenPackage, -1) : 1;
    const float chance = _balanceManager->GetChanceDropGoldPostSubject(LocationId(), goldenLevel);
    const float draw = GetWorld().Rng().Value();
    // With a chance of 0.1, a draw of 0.05 gives gold and 0.3 gives the default.
    postSubject.SetPriceType(draw <= chance ? PostSubjectPriceType::Gold : PostSubjectPriceType::Default);
}

void PostSubjectsCreator::OnPostSubjectDestroyed(PostSubject& postSubject) {
    const auto& token = postSubject.Token();
    // Matched by life token, the identity that the stored references share with the parcel.
    std::erase_if(_items, [&](const auto& item) { return item.Token() == token; });
}

}  // namespace Velmora::Engine
