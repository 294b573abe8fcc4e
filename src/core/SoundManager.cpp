/*
 * Turns UI events and direct calls into audio, subject to the stored settings. A button click only
 * sets a flag, which LateUpdate turns into a tap sound if nothing else went through Play in that
 * frame. Window events call Play at once, and Update starts the music on the first press.
 */
#include "core/SoundManager.h"

#include "core/GameSounds.h"
#include "core/StoredValuesOfCore.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/View.h"

namespace Velmora::Core {

void SoundManager::Inject(Platform::Container& container) {
    _storedValuesOfCore = container.TryResolve<StoredValuesOfCore>();
}

void SoundManager::Start() {
    Platform::UiSystem& ui = Platform::UiSystem::Of(GetWorld());
    // Unsubscribing first keeps a repeated Start from making a handler fire twice per event.
    ui.OnButtonClick.Unsubscribe(this, &SoundManager::OnButtonClick);
    ui.OnButtonClick.Subscribe(this, &SoundManager::OnButtonClick);
    ui.OnViewShown.Unsubscribe(this, &SoundManager::OnViewShown);
    ui.OnViewShown.Subscribe(this, &SoundManager::OnViewShown);
    ui.OnViewHidden.Unsubscribe(this, &SoundManager::OnViewHidden);
    ui.OnViewHidden.Subscribe(this, &SoundManager::OnViewHidden);
}

bool SoundManager::SoundEnabled() const {
    return !_storedValuesOfCore || _storedValuesOfCore->Get<bool>(SoundEnabledKey);
}

void SoundManager::Play(GameSound sound) {
    if (!SoundEnabled()) {
        return;
    }
    const double now = GetWorld().Time().Time();
    if (sound == GameSound::CoinArrival) {
        // Arrivals at 1.00, 1.05 and 1.10 s sound the first and third: the 0.05 s gap is under
        // 0.09, and a skipped arrival does not move the mark.
        if (now - _lastCoinArrival < kCoinArrivalInterval) {
            return;
        }
        _lastCoinArrival = now;
    }
    if (!_clipsMade) {
        for (std::size_t i = 0; i < kSounds; ++i) {
            _clips[i] = GameSounds::Clip(static_cast<GameSound>(i));
        }
        _clipsMade = true;
    }
    // A coin arrival dropped by the rate limit has returned before this, so it does not silence a
    // pending tap.
    _playedThisFrame = true;
    GetWorld().Backend().Audio().Play(_clips[static_cast<std::size_t>(sound)], GameSounds::Volume(sound));
}

void SoundManager::ApplySettings() {
    Platform::IAudio& audio = GetWorld().Backend().Audio();
    const bool music = !_storedValuesOfCore || _storedValuesOfCore->Get<bool>(MusicEnabledKey);
    if (!music) {
        audio.StopMusic();
        return;
    }
    if (_pressed) {
        if (_music.name.empty()) {
            _music = GameSounds::Music();
        }
        audio.PlayMusic(_music, 0.3f);
    }
}

void SoundManager::Update() {
    if (!_pressed && GetWorld().Pointer().wentDown) {
        _pressed = true;
        ApplySettings();
    }
}

void SoundManager::LateUpdate() {
    if (_tapPending && !_playedThisFrame) {
        Play(GameSound::Tap);
    }
    // Both flags are cleared after the Play call, because that call sets _playedThisFrame itself;
    // left set, it would swallow a tap in the next frame.
    _tapPending = false;
    _playedThisFrame = false;
}

void SoundManager::OnButtonClick(Platform::Button& button) {
    (void)button;
    _tapPending = true;
}

void SoundManager::OnViewShown(Platform::View& view) {
    if (view.closeOnBack) {
        Play(GameSound::WindowOpen);
    }
}

void SoundManager::OnViewHidden(Platform::View& view) {
    if (view.closeOnBack) {
        Play(GameSound::WindowClose);
    }
}

}  // namespace Velmora::Core
