#pragma once

#include <unordered_map>

#include "core/IInstallerUI.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Velmora::Platform {
class Button;
class Image;
class View;
}  // namespace Velmora::Platform

namespace Velmora::Core {
class IVibrationManager;
}

namespace Velmora::Engine {

class AdsController;
class BalanceManager;
class PostSubject;
class PostSubjectsCreator;
class TimerView;

// The golden booster: a button shown now and then for a short while, with a shrinking ring; a
// watched advertisement makes every parcel on the belts and every new one golden for a while.
// Parcels that were golden before stay golden when it ends; the others return to the default type.
// A running booster carries over a location change with its time (it follows the new location's
// parcel creator), and it ends properly even when its timer goes away first.
class BoosterAllGoldView : public Platform::Component, public Core::IInstallerUI {
public:
    // Authored configuration.
    Platform::Ref<Platform::Button> _uiButton;
    Platform::Ref<Platform::View> _panelView;
    Platform::Ref<Platform::Image> _progressImage;
    Platform::Ref<TimerView> _timerView;
    float _intervalShow = 90.0f;
    float _durationShow = 15.0f;
    float _durationBooster = 60.0f;  // not read: the running time comes from the balance

    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;
    void Inject(Platform::Container& container) override;

    void SetActiveButton(bool state);
    void StartBooster();
    void RunBooster();
    void CancelBooster();
    void OnCreatedPostSubject(PostSubject& postSubject);
    void OnDestroyPostSubject(PostSubject& postSubject);

    bool IsActiveBooster() const;
    bool Shown() const { return _shown; }
    int Started() const { return _started; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::Routine Visibility();
    void OnClick();
    void EndBooster();
    void Follow(PostSubjectsCreator* creator);

    bool _shown = false;
    float _elapsedTime = 0.0f;
    bool _canShowRewardedVideo = false;
    bool _running = false;
    int _started = 0;
    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<PostSubjectsCreator> _postSubjectsCreator;
    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    struct Golden {
        Platform::Ref<PostSubject> postSubject;
        bool wasGolden = false;
    };
    std::unordered_map<PostSubject*, Golden> _priceTypeByPostSubject;
};

}  // namespace Velmora::Engine
