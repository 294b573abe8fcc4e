/*
 * Presses buttons on a canvas and counts what reaches the audio backend. A press plays a tap
 * unless the click brought a sound of its own, repeated coin sounds are thinned out by time, and
 * music begins with the first press. The switches for music and sound are kept in the stored
 * values and applied through ApplySettings.
 */
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "core/StoredValuesOfCore.h"
#include "platform/Container.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/View.h"
#include "support/TestWorld.h"

namespace Velmora::Testing {
namespace {

using Core::GameSound;
using Core::SoundManager;

// The sound manager over the counting audio of the headless backend, with two buttons: one that
// does nothing else and one that opens a window.
class SoundManagerTest : public TestWorld {
protected:
    SoundManagerTest() {
        stored = &Make("Stored").AddComponent<Core::StoredValuesOfCore>(*settings);
        container.BindSingle<Core::StoredValuesOfCore>(stored);
        sound = &Make("Sound").AddComponent<SoundManager>();
        container.Inject(*sound);
        auto& canvas = Make("Canvas").AddComponent<Platform::Canvas>();
        // Buttons 200 wide centred at -300 and 300 cover -400 to -200 and 200 to 400, so a tap on
        // one cannot reach the other.
        plain = &MakeButton(canvas, {-300, 0});
        opener = &MakeButton(canvas, {300, 0});
        window = &Make("Window", &canvas.Owner()).AddComponent<Platform::View>();
        // The window starts hidden so that the click really opens it.
        window->Owner().SetActive(false);
        opener->OnClick.Subscribe(this, [this] { window->Show(); });
        Frames(1);
    }
    // The stored values refer to the settings member, which would be destroyed before the base
    // class's world, so the world is taken down first.
    ~SoundManagerTest() override { world.reset(); }

    Platform::Button& MakeButton(Platform::Canvas& canvas, const glm::vec2& position) {
        auto& rect = Make("Button", &canvas.Owner()).AddComponent<Platform::RectTransform>();
        rect.Anchor({0.5f, 0.5f}, {200, 200}, position);
        rect.Owner().AddComponent<Platform::Image>();
        return rect.Owner().AddComponent<Platform::Button>();
    }

    void Click(const Platform::Button& button) {
        const Platform::ScreenRect r = button.GetComponent<Platform::RectTransform>()->GetScreenRect();
        // Taps the middle of the button as it lies on the screen, then lets two frames pass so
        // that the press is handled before the sounds are counted.
        backend.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Frames(2);
    }

    const Platform::NullAudio& Audio() { return backend.Sounds(); }

    std::unique_ptr<Platform::SettingsStore> settings = Platform::SettingsStore::InMemory();
    Platform::Container container;
    Core::StoredValuesOfCore* stored = nullptr;
    SoundManager* sound = nullptr;
    Platform::Button* plain = nullptr;
    Platform::Button* opener = nullptr;
    Platform::View* window = nullptr;
};

TEST_F(SoundManagerTest, AButtonTicksUnlessItsClickSoundsOtherwise) {
    Click(*plain);
    EXPECT_EQ(Audio().Count("tap"), 1);
    Click(*opener);
    EXPECT_EQ(Audio().Count("window-open"), 1);
    EXPECT_EQ(Audio().Count("tap"), 1) << "the window's own sound stands for the press";
    window->Hide();
    EXPECT_EQ(Audio().Count("window-close"), 1);
}

TEST_F(SoundManagerTest, AStreamOfCoinsSoundsAtMostOncePerInterval) {
    // Sixty rounds ask 120 times. At 60 frames a second, 0.09 s is over on the sixth frame, so
    // plays fall on frames 0, 6, 12 and so on up to 54, ten in all. The upper bound leaves some
    // room for timing.
    for (int frame = 0; frame < 60; ++frame) {
        sound->Play(GameSound::CoinArrival);
        sound->Play(GameSound::CoinArrival);
        Frames(1);
    }
    // One second of frames: every 0.09 s at most, so ten or eleven times, never 120.
    EXPECT_GE(Audio().Count("coin-arrival"), 10);
    EXPECT_LE(Audio().Count("coin-arrival"), 12);
}

TEST_F(SoundManagerTest, TheMusicWaitsForTheFirstPressAndBothSwitchesApplyAtOnce) {
    EXPECT_EQ(Audio().Music(), "");
    Click(*plain);
    EXPECT_EQ(Audio().Music(), "music");

    stored->Set<bool>(SoundManager::MusicEnabledKey, false);
    stored->Set<bool>(SoundManager::SoundEnabledKey, false);
    sound->ApplySettings();
    EXPECT_EQ(Audio().Music(), "");
    // The total covers tap, window and purchase sounds alike, so an unchanged total shows that
    // neither the click nor the direct Play was heard.
    const int before = Audio().Total();
    Click(*opener);
    sound->Play(GameSound::Purchase);
    EXPECT_EQ(Audio().Total(), before);

    // Only music is switched back on, and it returns without another press because the first one
    // has already been made.
    stored->Set<bool>(SoundManager::MusicEnabledKey, true);
    sound->ApplySettings();
    EXPECT_EQ(Audio().Music(), "music");
}

}  // namespace
}  // namespace Velmora::Testing
