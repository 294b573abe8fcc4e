#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Toggle;
}
namespace Velmora::Core {
class ISoundManager;
class IVibrationManager;
class StoredValuesOfCore;
}  // namespace Velmora::Core

namespace Velmora::Engine {

// The settings window: switches for sound, music and vibration. Each switch shows the stored
// value when the interface is injected and writes a change through the stored values at once
// ("SoundEnabled", "MusicEnabled", "VibroEnabled"); sound and music apply in the same frame.
// The gear on the top bar opens it by its show event.
class SettingsView : public Platform::Component {
public:
    static constexpr const char* kShowEvent = "SettingsView - Show";

    // Authored configuration.
    Platform::Ref<Platform::Toggle> _soundToggle;
    Platform::Ref<Platform::Toggle> _musicToggle;
    Platform::Ref<Platform::Toggle> _vibrationToggle;

    void Inject(Platform::Container& container) override;
    void Init() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSoundChanged(bool on);
    void OnMusicChanged(bool on);
    void OnVibrationChanged(bool on);
    void Store(const char* key, bool on);
    void Restore(Platform::Toggle* toggle, const char* key);

    Platform::Ref<Core::StoredValuesOfCore> _storedValuesOfCore;
    Platform::Ref<Core::ISoundManager> _soundManager;
    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    bool _restoring = false;
    bool _started = false;
};

}  // namespace Velmora::Engine
