#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "catalogs/AbstractTypeAsset.h"
#include "catalogs/OfficeSide.h"
#include "catalogs/PostSubjectType.h"
#include "platform/Event.h"

namespace Velmora::Platform {
class SettingsStore;
}

namespace Velmora::Engine {
class Office;
}

namespace Velmora {

// An office kind: the side of the belt it stands on, the parcel kind it accepts, the office
// template, and its own upgrade level, kept in the settings store. The level belongs to the kind:
// a kind listed in two locations has one level.
class OfficeType : public AbstractTypeAsset {
public:
    OfficeType(const OfficeTypeData& data, std::shared_ptr<Velmora::PostSubjectType> postSubjectType,
               Platform::SettingsStore& settings);

    std::string NameClassManager() const override;

    // "Office" + id + "Level", integer slot, the level as is.
    std::string KeyLevel() const;
    OfficeSide Side() const { return _side; }
    Velmora::PostSubjectType* PostSubjectType() const { return _postSubjectType.get(); }
    // 0 until the office is first opened; never above kMaxLevel.
    int Level() const;
    // Raises the stored level by one (up to kMaxLevel) and announces the new level.
    void Upgrade();

    // Hands the office component of the template's prototype (not an instance) to `callback`;
    // nothing when the template or its component is missing.
    template <class TOffice = Engine::Office>
    void OfficeTemplate(std::type_identity_t<std::function<void(TOffice*)>> callback,
                        Platform::Component& host) const {
        GetTemplateComponent<TOffice>(std::move(callback), host);
    }

    // The entry outlives every scene object: a subscriber unsubscribes when it goes away.
    Platform::Event<int> OnLevelUp;

protected:
    AbstractTypesManagerAsset* FindManager(const Platform::Resources& resources) const override;

private:
    OfficeSide _side = OfficeSide::Left;
    std::shared_ptr<Velmora::PostSubjectType> _postSubjectType;
    Platform::SettingsStore& _settings;
};

}  // namespace Velmora
