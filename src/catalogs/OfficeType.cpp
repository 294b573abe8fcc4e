/*
 * Keeps the upgrade level of an office kind in the settings store, under a key made from its id.
 * The object caches no level: Level goes through ReadLevel, which may repair the stored value.
 */
#include "catalogs/OfficeType.h"

#include <algorithm>
#include <stdexcept>

#include "catalogs/LevelLimit.h"
#include "catalogs/OfficeTypesManager.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"

namespace Velmora {

OfficeType::OfficeType(const OfficeTypeData& data, std::shared_ptr<Velmora::PostSubjectType> postSubjectType,
                       Platform::SettingsStore& settings)
    : AbstractTypeAsset(data),
      _side(data.side),
      _postSubjectType(std::move(postSubjectType)),
      _settings(settings) {
    if (_postSubjectType == nullptr) {
        throw std::logic_error("office kind '" + data.name + "' needs a parcel kind");
    }
}

std::string OfficeType::NameClassManager() const {
    return OfficeTypesManager::ClassName;
}

std::string OfficeType::KeyLevel() const {
    // Id 3 gives "Office3Level"; another format would lose touch with levels already saved.
    return "Office" + std::to_string(ID()) + "Level";
}

int OfficeType::Level() const {
    return ReadLevel(_settings, KeyLevel(), 0);
}

void OfficeType::Upgrade() {
    // Level() is at most kMaxLevel, so adding 1 cannot overflow.
    const int level = std::min(Level() + 1, kMaxLevel);
    // Stored before the event, so a subscriber that calls Level() gets the new value.
    _settings.SetInt(KeyLevel(), level);
    OnLevelUp.Invoke(level);
}

AbstractTypesManagerAsset* OfficeType::FindManager(const Platform::Resources& resources) const {
    return resources.LoadAsset<OfficeTypesManager>(NameClassManager());
}

}  // namespace Velmora
