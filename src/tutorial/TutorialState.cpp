/*
 * Maps a stored int to a tutorial state and a state to its name; reading from the store goes
 * through the same mapping, so a caller gets one of the three states whatever int is stored.
 */
#include "tutorial/TutorialState.h"

#include "core/StoredValuesOfCore.h"

namespace Velmora::Engine {

TutorialState ToTutorialState(std::int32_t stored) {
    switch (stored) {
        case static_cast<std::int32_t>(TutorialState::InProcess):
            return TutorialState::InProcess;
        case static_cast<std::int32_t>(TutorialState::Complete):
            return TutorialState::Complete;
        default:
            return TutorialState::NotComplete;
    }
}

std::string ToString(TutorialState state) {
    switch (state) {
        case TutorialState::NotComplete:
            return "NotComplete";
        case TutorialState::InProcess:
            return "InProcess";
        case TutorialState::Complete:
            return "Complete";
    }
    // Reached only by a value cast from outside the enum, such as 7.
    return "NotComplete";
}

TutorialState ReadTutorialState(Core::StoredValuesOfCore& store, const std::string& key) {
    return ToTutorialState(store.Get<std::int32_t>(key));
}

}  // namespace Velmora::Engine
