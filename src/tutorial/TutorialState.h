#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Velmora::Core {
class StoredValuesOfCore;
}

namespace Velmora::Engine {

// The stored state of one tutorial step, kept as an int under the step's key.
enum class TutorialState : std::int32_t { NotComplete = 0, InProcess = 1, Complete = 2 };

// A stored int as a state: a value the game never writes (outside 0..2) reads as NotComplete.
TutorialState ToTutorialState(std::int32_t stored);
std::string ToString(TutorialState state);
// The state stored under a step's key, read as it stands (nothing is repaired).
TutorialState ReadTutorialState(Core::StoredValuesOfCore& store, const std::string& key);

// The nine steps' keys, in the order of the hints.
namespace TutorialKeys {
inline constexpr const char* kConveyerSwipe = "ConveyerSwipe";
inline constexpr const char* kTruckLoadingUp = "TruckLoadingUp";
inline constexpr const char* kTruckSpeedUp = "TruckSpeedUp";
inline constexpr const char* kTutorialCanRaiseLevel = "TutorialCanRaiseLevel";
inline constexpr const char* kAvailableNextLocation = "AvailableNextLocation";
inline constexpr const char* kAvailableUpgradesOffice = "AvailableUpgradesOffice";
inline constexpr const char* kScrollLocation = "ScrollLocation";
inline constexpr const char* kUpgradeBeltSpeedItem = "UpgradeBeltSpeedItem";
inline constexpr const char* kAvailablePostSubjectGold = "AvailablePostSubjectGold";

inline constexpr std::array<const char*, 9> kAll = {
    kConveyerSwipe,         kTruckLoadingUp,        kTruckSpeedUp,
    kTutorialCanRaiseLevel, kAvailableNextLocation, kAvailableUpgradesOffice,
    kScrollLocation,        kUpgradeBeltSpeedItem,  kAvailablePostSubjectGold};
}  // namespace TutorialKeys

}  // namespace Velmora::Engine
