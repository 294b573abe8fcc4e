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
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace Velmora {
namespace {

std::filesystem::path ShippedDataDir() {
    return std::filesystem::path(TOLLBROOK_DATA_DIR);
}

using Testing::LogCapture;

class GameTest : public testing::Test {
protected:
    App::GameOptions Options() const {
        return {saveDir, ShippedDataDir(), 7, true, std::nullopt};
    }

    Testing::TempFolder folder{"game"};
    std::filesystem::path saveDir = folder.Path();
    Platform::NullBackend backend;
};

TEST_F(GameTest, AHeadlessRunLoadsTheInterfaceThenTheSavedLocationThenTheLevel) {
    LogCapture log;
    {
        App::Game game(backend, Options());
        game.RunFrames(20);
        EXPECT_NE(game.GetWorld().FindComponent<Core::LocationManager>(), nullptr);
    }
    const std::string text = log.Text();
    const auto interfaceAt = text.find("interface 'Interface Portrait' loaded");
    const auto locationAt = text.find("location 1 loaded");
    const auto levelAt = text.find("level 1 loaded");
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
        locations->Load(2);
        game.RunFrames(3);
    }
    const auto settings = Platform::SettingsStore::Open(saveDir);
    EXPECT_EQ(settings->GetInt(Core::LocationManager::SavedLocationKey, -1), 1);
    EXPECT_EQ(settings->GetInt("Level", -1), 1);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* before = std::getenv(name)) {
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
    const char* _name;
    std::optional<std::string> _before;
};

TEST(GameSaveDirTest, FollowsXdgDataHomeWhenItIsAbsolute) {
    const ScopedEnv home("HOME", "/home/player");
    {
        const ScopedEnv dataHome("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(App::Game::DefaultSaveDir(), std::filesystem::path("/srv/data/tollbrook"));
    }
    for (const char* ignored : {"", "relative/data"}) {
        const ScopedEnv dataHome("XDG_DATA_HOME", ignored);
        EXPECT_EQ(App::Game::DefaultSaveDir(), std::filesystem::path("/home/player/.local/share/tollbrook"));
    }
}

}  // namespace
}  // namespace Velmora
