/*
 * Registers catalog entries with their catalog and loads the templates they name. An id of 0 marks
 * an unregistered entry: OnCreated replaces it with one from the catalog, and OnDestroyed acts
 * only on a nonzero id. Both reach the catalog through FindManager, which a concrete entry class
 * has to override, because the base finds nothing and RequireManager then throws.
 */
#include "catalogs/AbstractTypeAsset.h"

#include <stdexcept>

#include "catalogs/AbstractTypesManagerAsset.h"
#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace Velmora {

AbstractTypeAsset::AbstractTypeAsset(const TypeData& data)
    : _id(data.id), _name(data.name), _templateName(data.templateName) {}

void AbstractTypeAsset::GetTemplate(TemplateCallback callback, Platform::Component& host) const {
    host.StartRoutine(GetTemplateIe(std::move(callback), host.GetWorld().GetResources()));
}

// The callback is taken by value so that it lives in the coroutine across the waits; the entry's
// own members are read only before the first one.
Platform::Routine AbstractTypeAsset::GetTemplateIe(TemplateCallback callback,
                                                   Platform::Resources& resources) const {
    const std::shared_ptr<Platform::TemplateRequest> request = resources.LoadTemplateAsync(_templateName);
    while (!request->IsDone()) {
        co_await Platform::NextFrame();
    }
    callback(request->Result());
}

void AbstractTypeAsset::OnCreated(const Platform::Resources& resources) {
    if (_id == 0) {
        // shared_from_this needs a shared_ptr that already owns the entry, so this cannot run from
        // a constructor.
        _id = RequireManager(resources).AddItem(shared_from_this());
    }
}

void AbstractTypeAsset::OnDestroyed(const Platform::Resources& resources) {
    if (_id != 0) {
        RequireManager(resources).RemoveItem(this);
    }
}

AbstractTypesManagerAsset* AbstractTypeAsset::FindManager(const Platform::Resources& resources) const {
    (void)resources;
    return nullptr;
}

AbstractTypesManagerAsset& AbstractTypeAsset::RequireManager(const Platform::Resources& resources) const {
    AbstractTypesManagerAsset* manager = FindManager(resources);
    if (manager == nullptr) {
        throw std::logic_error("catalog entry '" + _name + "': no catalog named '" + NameClassManager() +
                               "' in the resources");
    }
    return *manager;
}

}  // namespace Velmora
