/*
 * Connects three switches to stored values in both directions. Init loads the values into the
 * switches, and the handlers subscribed in Awake store a player's change and pass it on to sound
 * or vibration. Loading raises the same change events as a press, so _restoring marks that time
 * and keeps the handlers from acting.
 */
#include "ui/SettingsView.h"

#include "core/ISoundManager.h"
#include "core/IVibrationManager.h"
#include "core/SoundManager.h"
#include "core/StoredValuesOfCore.h"
#include "core/VibrationManager.h"
#include "platform/Container.h"
#include "platform/ui/Toggle.h"

namespace Velmora::Engine {

void SettingsView::Inject(Platform::Container& container) {
    _storedValuesOfCore = container.TryResolve<Core::StoredValuesOfCore>();
    _soundManager = container.TryResolve<Core::ISoundManager>();
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
}

void SettingsView::Start() {
    // Must be set before the call, or Init would return at once.
    _started = true;
    Init();
}

void SettingsView::Init() {
    // The switches' images listen only once the window has been shown (its children wake then).
    if (!_started) {
        return;
    }
    Restore(_soundToggle.Get(), Core::SoundManager::SoundEnabledKey);
    Restore(_musicToggle.Get(), Core::SoundManager::MusicEnabledKey);
    Restore(_vibrationToggle.Get(), VibrationManager::EnabledKey);
}

void SettingsView::Restore(Platform::Toggle* toggle, const char* key) {
    if (toggle == nullptr || !_storedValuesOfCore) {
        return;
    }
    // Always a change notification, so the switch's images follow; nothing is written back.
    const bool on = _storedValuesOfCore->Get<bool>(key);
    _restoring = true;
    // Setting the opposite value silently makes the next call a real change: for a stored true the
    // switch goes to false unnoticed, then to true with its event. Without this, a switch already
    // at the stored value would have nothing to announce.
    toggle->SetIsOnWithoutNotify(!on);
    toggle->SetIsOn(on);
    _restoring = false;
}

void SettingsView::Awake() {
    if (_soundToggle) {
        _soundToggle->OnValueChanged.Subscribe(this, &SettingsView::OnSoundChanged);
    }
    if (_musicToggle) {
        _musicToggle->OnValueChanged.Subscribe(this, &SettingsView::OnMusicChanged);
    }
    if (_vibrationToggle) {
        _vibrationToggle->OnValueChanged.Subscribe(this, &SettingsView::OnVibrationChanged);
    }
}

void SettingsView::OnDestroy() {
    if (_soundToggle) {
        _soundToggle->OnValueChanged.Unsubscribe(this, &SettingsView::OnSoundChanged);
    }
    if (_musicToggle) {
        _musicToggle->OnValueChanged.Unsubscribe(this, &SettingsView::OnMusicChanged);
    }
    if (_vibrationToggle) {
        _vibrationToggle->OnValueChanged.Unsubscribe(this, &SettingsView::OnVibrationChanged);
    }
}

void SettingsView::Store(const char* key, bool on) {
    // During a restore the value has just come from the store, so it isn't written again.
    if (_storedValuesOfCore && !_restoring) {
        _storedValuesOfCore->Set<bool>(key, on);
    }
}

void SettingsView::OnSoundChanged(bool on) {
    // ApplySettings is given no value, so the new one goes into the store before the call.
    Store(Core::SoundManager::SoundEnabledKey, on);
    if (_soundManager && !_restoring) {
        _soundManager->ApplySettings();
    }
}

void SettingsView::OnMusicChanged(bool on) {
    Store(Core::SoundManager::MusicEnabledKey, on);
    if (_soundManager && !_restoring) {
        _soundManager->ApplySettings();
    }
}

void SettingsView::OnVibrationChanged(bool on) {
    Store(VibrationManager::EnabledKey, on);
    // Switched on, it answers with a pulse, so the player feels what the switch does.
    if (on && _vibrationManager && !_restoring) {
        _vibrationManager->RunLight();
    }
}

}  // namespace Velmora::Engine
