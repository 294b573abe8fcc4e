#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora {
class LocationType;
class LocationTypesManager;
}  // namespace Velmora

namespace Velmora::Platform {
class Text;
}

namespace Velmora::Engine {

class BalanceManager;

// The level-up window's line of what the new level opens: the offices of this location and the
// locations whose access level it is ("Office 3 opens: Small Parcels", "Harrowgate Harbour is
// open"); empty when it opens nothing.
class LevelUpOpensView : public Platform::Component {
public:
    // Authored configuration: the label and its two patterns ("{1}" the office's position or the
    // location's name, "{2}" the office's parcel kind).
    Platform::Ref<Platform::Text> _text;
    std::string _officeOpens = "Office {1} opens: {2}";
    std::string _locationOpens = "{1} is open";

    void Show(int newLevel, const LocationType* here, const LocationTypesManager* locations,
              const BalanceManager& balance);
    static std::string Lines(int newLevel, const LocationType* here, const LocationTypesManager* locations,
                             const BalanceManager& balance, const std::string& officeOpens,
                             const std::string& locationOpens);
};

}  // namespace Velmora::Engine
