#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "core/IInstallerUI.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "tutorial/TutorialState.h"

namespace Velmora {
class LocationScrollController;
class LocationTypesManager;
}  // namespace Velmora
namespace Velmora::Platform {
class Button;
}
namespace Velmora::Core {
class ILevelController;
class ILevelManager;
class ILocationManager;
class StoredValuesOfCore;
}  // namespace Velmora::Core

namespace Velmora::Engine {

class ConveyerCycleSwipeController;
class ConveyorManager;
class GameView;
class IOfficeStockRoom;
class LevelView;
class Office;
class OfficeShop;
class OfficeView;
class OfficesManager;
class PostSubject;
class PostSubjectsCreator;
class TutorialFingerView;
class Truck;
enum class TruckState : int;

// The tutorial: nine hints, each a step with a stored state under its own key, offered when the
// game reaches the situation it explains. A pointing finger follows the step's target until the
// player performs the action, which stores the step Complete; a finger that goes without the
// action sets an InProcess step back to NotComplete, to be offered at its next trigger. One finger
// at a time: the swipe and scroll steps wait for the shown one to end, every other trigger is
// dropped meanwhile. All but the swipe step are offered only in location 1.
class TutorialView : public Platform::Component, public Core::IInstallerUI {
public:
    static constexpr float kFingerCycleSeconds = 1.0f;
    static constexpr float kSwipeDelaySeconds = 15.0f;
    static constexpr const char* kSwipeCentreName = "Conveyer_belt_short_rectangle";

    // Authored configuration.
    std::shared_ptr<const Platform::Template> _tutorialFingerViewTemplate;
    std::shared_ptr<const Platform::Template> _tutorialSimpleFingerViewTemplate;
    int _fieldDebug = 0;

    TutorialState CheckStateTutorialStep(const std::string& key);
    void SetStateTutorialStep(const std::string& key, TutorialState state);
    TutorialFingerView& CreateFinger(float durationCycle);

    // The key of the step whose finger is shown (empty when none), its finger and its target.
    const std::string& ShownStepKey() const { return _shownKey; }
    TutorialFingerView* ShownFinger() const { return _shownFinger.Get(); }
    Platform::SceneObject* ShownTarget() const { return _shownTarget.Get(); }
    bool IsActiveTutorialStep() const { return _isActiveTutorialStep; }

    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;

    void OnCreatedOffice(IOfficeStockRoom& office);
    void OnCanRaiseLevel();
    void OnLevelUp(int level);
    void OnAvailableUpgradeBeltSpeedItem();
    void OnCreatedPostSubject(PostSubject& postSubject);

    void Inject(Platform::Container& container) override;
    // The view's first frame: the swipe step, once per life of the view.
    void Start() override;

private:
    // A running step: its key and whether it ended by the player's action (or, for a golden
    // parcel, by the parcel's end). Its target is the routine's; the shown one is _shownTarget.
    struct Step {
        std::string key;
        bool onClicked = false;
    };

    Platform::Routine TrackingForConveyerSwipe();
    Platform::Routine TrackingForTruckSpeedUp(Platform::Ref<Truck> truck,
                                              Platform::Ref<TutorialFingerView> finger);
    Platform::Routine TrackingForTruckLoadingUp(Platform::Ref<Truck> truck,
                                                Platform::Ref<TutorialFingerView> finger);
    Platform::Routine TrackingForCanRaiseLevel(Platform::Ref<Platform::Button> button,
                                               Platform::Ref<TutorialFingerView> finger);
    Platform::Routine TrackingForAvailableNextLocation(Platform::Ref<Platform::Button> button,
                                                       Platform::Ref<TutorialFingerView> finger);
    Platform::Routine TrackingForAvailableUpgradesOffice(Platform::Ref<Office> office,
                                                         Platform::Ref<TutorialFingerView> finger);
    Platform::Routine WaitForBeginTutorialScrollLocation(std::string key);
    Platform::Routine TrackingForScrollLocation(Platform::Ref<LocationScrollController> controller,
                                                Platform::Ref<TutorialFingerView> finger);
    Platform::Routine TrackingForAvailableUpgradeBeltSpeedItem(Platform::Ref<Platform::Button> button,
                                                               Platform::Ref<TutorialFingerView> finger);
    Platform::Routine TrackingForAvailablePostSubjectGold(Platform::Ref<PostSubject> postSubject,
                                                          Platform::Ref<TutorialFingerView> finger);

    // The steps of a button's hint: the finger over the button until it is pressed or goes.
    Platform::Routine TrackingForButton(const char* key, Platform::Ref<Platform::Button> button,
                                        Platform::Ref<TutorialFingerView> finger);
    // The common loop: while `showing` holds, the step is not done and the finger stands, `place`
    // moves the finger; then the step ends.
    Platform::Routine Track(std::shared_ptr<Step> step, Platform::Ref<TutorialFingerView> finger,
                            std::function<bool()> showing, std::function<void(TutorialFingerView&)> place);
    std::shared_ptr<Step> BeginStep(const char* key, Platform::SceneObject* target,
                                    Platform::Ref<TutorialFingerView> finger);
    void EndStep(const Step& step, Platform::Ref<TutorialFingerView> finger);
    // The completion callback: on the source's event (unless `accept` refuses the raise), the step
    // is done, the callback lets go of the event and the key is stored Complete.
    template <class Source, class... Args>
    void SubscribeCompletion(const std::shared_ptr<Step>& step, Source& source,
                             Platform::Event<Args...> Source::*event, std::function<bool()> accept = {});

    // A trigger of the steps that are dropped while another is shown.
    bool Open(const char* key);
    void WatchOfficeUpgrades(Office& office);
    void WatchTruck(Truck& truck);
    void OnTruckChangedState(Truck& truck, TruckState state, TutorialState& lastLoadingState);
    void Unsubscribe();
    void Subscribe();
    TutorialFingerView& CreateSimpleFinger();
    TutorialFingerView& Instantiate(const Platform::Template& fingerTemplate);
    bool InLocationOne() const;
    // Steps found InProcess were showing when the game last stopped: offer them again.
    void ReleaseInterruptedSteps();

    Platform::Ref<OfficesManager> _officesManager;
    Platform::Ref<Core::StoredValuesOfCore> _storedValuesOfCore;
    Platform::Ref<ConveyerCycleSwipeController> _conveyerCycleSwipeController;
    Platform::Ref<ConveyorManager> _conveyorManager;
    Platform::Ref<Core::ILevelController> _levelController;
    Platform::Ref<Core::ILevelManager> _levelManager;
    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<LocationTypesManager> _locationTypesManager;
    Platform::Ref<LevelView> _levelView;
    Platform::Ref<OfficeShop> _officeShop;
    Platform::Ref<OfficeView> _officeView;
    Platform::Ref<GameView> _gameView;
    Platform::Ref<LocationScrollController> _locationScrollController;
    Platform::Ref<PostSubjectsCreator> _postSubjectsCreator;
    bool _isActiveTutorialStep = false;
    bool _interruptedStepsReleased = false;
    std::string _shownKey;
    Platform::Ref<TutorialFingerView> _shownFinger;
    Platform::Ref<Platform::SceneObject> _shownTarget;
};

}  // namespace Velmora::Engine
