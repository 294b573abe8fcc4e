#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "platform/Component.h"

namespace Velmora::Testing {

// Always in the same location; loads nothing.
class StubLocationManager : public Platform::Component, public Core::ILocationManager {
public:
    Velmora::LocationType* location = nullptr;

    Velmora::LocationType* LocationType() const override { return location; }
    void Load(int) override {}
    void RestartLocation() override {}
    void ReInjectInstaller() override {}
    void SetContainer(Platform::Container&) override {}
};

// The player level as the test sets it; level passes are raised by the test.
class StubLevelManager : public Platform::Component, public Core::ILevelManager {
public:
    int level = 1;

    int CurrentLevel() const override { return level; }
    void Load(int levelId) override { level = levelId; }
    void RestartLevel() override {}
    void NextLevel() override { ++level; }
    void SkipLevel() override {}
    void Ready() override {}

    // What the level-up chain does: the completed level is passed, then the next one loads.
    void Pass() {
        OnLevelPassed.Invoke(level);
        NextLevel();
    }
};

// An empty save folder of the running test; the caller removes it.
inline std::filesystem::path FreshSaveFolder(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("tollbrook-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    return folder;
}

}  // namespace Velmora::Testing
