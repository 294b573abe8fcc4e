/*
 * Builds the list of locations and handles the choice of one. Enabling the window runs Draw, which
 * clears the old entries and creates one per catalog item, with its state worked out from the
 * current location and the player's level. An entry's press comes back to Choose, which relies on
 * the state stored in that entry. States are computed only while drawing, so a level gained with
 * the window open shows at the next Draw.
 */
#include "ui/ChangeLocationView.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "catalogs/LocationTypesManager.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "offices/OfficesManager.h"
#include "platform/Container.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "ui/ChangeLocationViewItem.h"

namespace Velmora::Engine {

void ChangeLocationView::Inject(Platform::Container& container) {
    _locationTypesManager = container.TryResolve<LocationTypesManager>();
    _levelManager = container.TryResolve<Core::ILevelManager>();
    _locationManager = container.TryResolve<Core::ILocationManager>();
    _balanceManager = container.TryResolve<BalanceManager>();
    _officesManager = container.TryResolve<OfficesManager>();
    _businessOwner = container.TryResolve<BusinessOwner>();
}

void ChangeLocationView::InstallBindings(Platform::Container& /*container*/) {}

void ChangeLocationView::ReInjectInstaller(Platform::Container& /*container*/) {}

void ChangeLocationView::OnEnable() {
    Draw();
}

void ChangeLocationView::Draw() {
    Clear();
    // Tested after Clear, so without a catalog the window is empty rather than showing old
    // entries.
    if (!_locationTypesManager) {
        return;
    }
    for (int index = 0; index < _locationTypesManager->Count(); ++index) {
        CreateItem(*_locationTypesManager->GetByIndex(index));
    }
}

void ChangeLocationView::Clear() {
    if (!_content) {
        return;
    }
    // Destroyed at once, so a window opened twice in one frame still shows one list.
    const std::vector<Platform::SceneObject*> children = _content->Children();
    // The loop walks a copy of the child list, so destroying a child cannot disturb the iteration.
    for (Platform::SceneObject* child : children) {
        GetWorld().DestroyImmediate(*child);
    }
}

void ChangeLocationView::CreateItem(const LocationType& locationType) {
    if (!_changeLocationViewItemTemplate || !_content) {
        return;
    }
    Platform::SceneObject& entry =
        GetWorld().GetResources().Instantiate(*_changeLocationViewItemTemplate, _content.Get());
    auto* item = entry.GetComponent<ChangeLocationViewItem>();
    if (item == nullptr) {
        // A template without the component cannot show or report anything, so it is treated as a
        // setup error.
        throw std::logic_error("ChangeLocationView: the entry template has no ChangeLocationViewItem");
    }
    // Asking for the income over 60 seconds gives the per-minute figure; without a wallet it is 0.
    const Money perMinute =
        _businessOwner ? _businessOwner->GetCoinsOnElapsedTimeOfflineController(locationType.ID(), 60.0f) : 0;
    item->SetName(locationType.Name());
    item->SetLevel(locationType.AccessLevel());
    item->SetProfit(perMinute);

    const Velmora::LocationType* current = _locationManager ? _locationManager->LocationType() : nullptr;
    const int level = _levelManager ? _levelManager->CurrentLevel() : 0;
    // The current location is tested first and is Selected whatever its level. For the others at
    // level 3, one that needs 3 is Available and one that needs 4 stays Locked. A missing level
    // manager counts as level 0.
    ChangeLocationItemState state = ChangeLocationItemState::Locked;
    if (current != nullptr && current->ID() == locationType.ID()) {
        state = ChangeLocationItemState::Selected;
    } else if (level >= locationType.AccessLevel()) {
        state = ChangeLocationItemState::Available;
    }
    item->SetState(state);

    // The id is copied into the handler, so a press does not depend on the catalog reference
    // passed to this call.
    const int locationId = locationType.ID();
    Platform::Ref<ChangeLocationViewItem> itemRef = item;
    item->OnClick.Subscribe(
        this,
        [this, itemRef, locationId] {
            if (itemRef) {
                Choose(*itemRef, locationId);
            }
        },
        item->Token());
}

void ChangeLocationView::Choose(const ChangeLocationViewItem& item, int locationId) {
    // A locked entry looks unpressable; it must also be unpressable in code.
    if (item.State() == ChangeLocationItemState::Locked) {
        spdlog::debug("location {} is locked; the press is ignored", locationId);
        return;
    }
    if (_locationManager) {
        _locationManager->Load(locationId);
    }
    // Sent for every entry that is not locked, the Selected one included, even when there is no
    // location manager to load with.
    Platform::UiSystem::Of(GetWorld()).Send(Platform::UiSystem::kBackEvent);
}

}  // namespace Velmora::Engine
