/*
 * Starts the whole game on a backend without a screen and checks what it logs, what it saves and
 * what the next start reads back. The GameTest fixture supplies a temporary save folder, and each
 * test runs a chosen number of frames to let loading or input take effect. Where saved data
 * matters, the first game is destroyed before the settings or a second game open the same folder.
 * A separate test checks how the default save folder follows environment variables, with ScopedEnv
 * putting the old values back.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <stdlib.h>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "core/LocationManager.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/InterfaceInstallerTollbrook.h"
#include "ui/SettingsView.h"

namespace Velmora {
namespace {

// The path is fixed at build time by a macro, so the tests do not depend on the working directory.
std::filesystem::path ShippedDataDir() {
    return std::filesystem::path(TOLLBROOK_DATA_DIR);
}

using Testing::LogCapture;

class GameTest : public testing::Test {
protected:
    // The values are given by position and must follow the field order of GameOptions.
    App::GameOptions Options() const { return {saveDir, ShippedDataDir(), 7, true, std::nullopt}; }

    Testing::TempFolder folder{"game"};
    // Has to stay below folder, since members are initialized in the order of declaration and this
    // one reads the folder's path.
    std::filesystem::path saveDir = folder.Path();
    Platform::NullBackend backend;
};

TEST_F(GameTest, AHeadlessRunLoadsTheInterfaceThenTheSavedLocationThenTheLevel) {
    LogCapture log;
    {
        // The inner block ends the game before the log is read, so the text also holds what is
        // logged during shutdown.
        App::Game game(backend, Options());
        game.RunFrames(20);
        EXPECT_NE(game.GetWorld().FindComponent<Core::LocationManager>(), nullptr);
    }
    const std::string text = log.Text();
    const auto interfaceAt = text.find("interface 'Interface Portrait' loaded");
    const auto locationAt = text.find("location 1 loaded");
    const auto levelAt = text.find("level 1 loaded");
    // These checks must come before the comparisons. A text that is not found gives npos, the
    // largest value, so a missing location line would otherwise still count as coming after the
    // interface.
    ASSERT_NE(interfaceAt, std::string::npos) << text;
    ASSERT_NE(locationAt, std::string::npos) << text;
    ASSERT_NE(levelAt, std::string::npos) << text;
    EXPECT_LT(interfaceAt, locationAt);
    EXPECT_LT(locationAt, levelAt);
    EXPECT_NE(text.find("settings committed"), std::string::npos);
}

TEST_F(GameTest, TheSavedLocationAndLevelOutliveTheRun) {
    {
        App::Game game(backend, Options());
        game.RunFrames(20);
        auto* locations = game.GetWorld().FindComponent<Core::LocationManager>();
        ASSERT_NE(locations, nullptr);
        // The call asks for location 2, and only three frames follow. The checks below expect the
        // stored location to be 1 all the same.
        locations->Load(2);
        game.RunFrames(3);
    }
    const auto settings = Platform::SettingsStore::Open(saveDir);
    // The fallback of -1 tells a key that was not written from one that holds 1.
    EXPECT_EQ(settings->GetInt(Core::LocationManager::SavedLocationKey, -1), 1);
    EXPECT_EQ(settings->GetInt("Level", -1), 1);
}

// Returns null both when no installer is in the world and when its view reference is empty, so
// callers need one check.
Engine::SettingsView* SettingsOf(App::Game& game) {
    auto* installer = game.GetWorld().FindComponent<Engine::InterfaceInstallerTollbrook>();
    return installer != nullptr ? installer->_settingsView.Get() : nullptr;
}

// The switches of the settings window: a press on the music and vibration switches writes them
// at once, and the next start shows them off and obeys them (no music at the first press, no
// pulse at a tap); Escape closes the window.
TEST_F(GameTest, SettingsSwitchesSurviveARestartAndApplyAtStart) {
    // Only queues the tap at the centre of the element; frames must run before the game reacts. It
    // taps the fixture's backend, so the second game below, which has another backend, needs its
    // own tap.
    const auto pressCentre = [this](const Platform::Component& element) {
        const Platform::ScreenRect r = element.GetComponent<Platform::RectTransform>()->GetScreenRect();
        backend.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    };
    {
        App::Game game(backend, Options());
        game.RunFrames(20);
        Engine::SettingsView* settings = SettingsOf(game);
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->_musicToggle->IsOn());
        EXPECT_TRUE(settings->_vibrationToggle->IsOn());
        Platform::UiSystem::Of(game.GetWorld()).Send(Engine::SettingsView::kShowEvent);
        // Gives the window time to open before its switches are pressed.
        game.RunFrames(30);
        pressCentre(*settings->_musicToggle);
        game.RunFrames(3);
        pressCentre(*settings->_vibrationToggle);
        game.RunFrames(3);
        EXPECT_FALSE(settings->_musicToggle->IsOn());
        EXPECT_FALSE(settings->_vibrationToggle->IsOn());
        EXPECT_EQ(backend.Sounds().Music(), "") << "music switched off goes quiet at once";
        EXPECT_TRUE(settings->_musicToggle->Owner().FindChild("Off")->ActiveSelf());
    }
    Platform::NullBackend second;
    // The first game has ended by now, so this one starts from the same save folder with nothing
    // but the stored settings. Its backend is declared first and therefore outlives it.
    App::Game game(second, Options());
    game.RunFrames(20);
    Engine::SettingsView* settings = SettingsOf(game);
    ASSERT_NE(settings, nullptr);
    auto* gear = game.GetWorld().Find("Settings Button");
    ASSERT_NE(gear, nullptr);
    // Taken just before the tap and compared after it, so pulses from the start of the game cannot
    // affect the result.
    const int pulses = second.Pulses().Total();
    const Platform::ScreenRect r = gear->GetComponent<Platform::RectTransform>()->GetScreenRect();
    second.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    game.RunFrames(3);
    EXPECT_EQ(second.Sounds().Count("window-open"), 1) << "the gear opens the window";
    // The sound switch was not touched in the first run. It must still be on, which shows that the
    // switches are stored separately.
    EXPECT_TRUE(settings->_soundToggle->IsOn());
    EXPECT_FALSE(settings->_musicToggle->IsOn());
    EXPECT_FALSE(settings->_vibrationToggle->IsOn());
    EXPECT_TRUE(settings->_vibrationToggle->Owner().FindChild("Off")->ActiveSelf());
    EXPECT_FALSE(settings->_vibrationToggle->Owner().FindChild("On")->ActiveSelf());
    EXPECT_TRUE(settings->_soundToggle->Owner().FindChild("On")->ActiveSelf());
    EXPECT_EQ(second.Pulses().Total(), pulses);
    EXPECT_EQ(second.Sounds().Music(), "");
    second.QueueBack();
    game.RunFrames(30);
    EXPECT_FALSE(settings->Owner().ActiveSelf()) << "Escape or Back closes it";
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* before = std::getenv(name)) {
            // Copies the text, because the pointer from getenv may become invalid once setenv
            // changes the variable. When the variable was not set, the optional stays empty and
            // the destructor removes the variable again.
            _before = before;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_before) {
            setenv(_name, _before->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* _name;
    std::optional<std::string> _before;
};

TEST(GameSaveDirTest, FollowsXdgDataHomeWhenItIsAbsolute) {
    // Set for the whole test, so the fallback below gives a known path. The inner objects are
    // destroyed first, which restores the variables in reverse order.
    const ScopedEnv home("HOME", "/home/player");
    {
        const ScopedEnv dataHome("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(App::Game::DefaultSaveDir(), std::filesystem::path("/srv/data/tollbrook"));
    }
    // Neither value is an absolute path, so both must lead to the folder under HOME.
    for (const char* ignored : {"", "relative/data"}) {
        const ScopedEnv dataHome("XDG_DATA_HOME", ignored);
        EXPECT_EQ(App::Game::DefaultSaveDir(), std::filesystem::path("/home/player/.local/share/tollbrook"));
    }
}

}  // namespace
}  // namespace Velmora
