/*
 * Checks how the location manager picks, loads, replaces, restarts and saves locations inside a
 * full core scene. A load removes the old instance at once and completes within two frames, when
 * the journal names the location and its number is saved as the ID minus one. The settings store
 * outlives the world, so a test can destroy and rebuild the world to play a second run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreScene.h"

namespace Velmora::Testing {
namespace {

using testing::HasSubstr;

class LocationManagerTest : public CoreScene {
protected:
    void Start(SceneOptions options = {}) {
        Build(options);
        for (int i = 0; i < 3; ++i) {
            Step();
        }
        // Recording starts after the first location has loaded, so the journal holds only the
        // loads a test asks for itself.
        Record();
    }
    // The default of -100 tells a missing key apart from a saved first location, which is 0.
    int Saved() const { return settings->GetInt(Core::LocationManager::SavedLocationKey, -100); }
};

TEST_F(LocationManagerTest, LoadsTheSavedLocation) {
    struct Case {
        std::optional<int> stored;
        int loaded;
    };
    // Nothing stored and a stored 0 both give location 1, and a stored 2 gives location 3.
    for (const Case& c : {Case{std::nullopt, 1}, Case{0, 1}, Case{2, 3}}) {
        SCOPED_TRACE(c.loaded);
        // The old world has to go before the settings are replaced, because it still points at the
        // old store.
        world = std::make_unique<Platform::World>(backend);
        settings = Platform::SettingsStore::InMemory();
        world->AttachSettings(settings.get());
        if (c.stored) {
            settings->SetInt(Core::LocationManager::SavedLocationKey, *c.stored);
        }
        Start();
        EXPECT_EQ(locationManager->LocationType()->ID(), c.loaded);
        EXPECT_NE(LocationInstance(), nullptr);
    }
}

TEST_F(LocationManagerTest, AChangeOfLocationIsSavedOnceItHasLoadedAndSurvivesTheRun) {
    Start();
    locationManager->Load(3);
    Step();
    EXPECT_EQ(Saved(), 0) << "not saved before the location is there";
    Step();
    EXPECT_THAT(journal, testing::Contains("location 3 loaded"));
    // Saved without the manager going: a crash now still comes back to location 3.
    EXPECT_EQ(Saved(), 2);

    world.reset();
    EXPECT_EQ(Saved(), 2);
    world = std::make_unique<Platform::World>(backend);
    world->AttachSettings(settings.get());
    Start();
    EXPECT_EQ(locationManager->CurrentLocationId(), 3);
    EXPECT_EQ(LocationInstance()->Owner().Name(), "Location 3");
}

TEST_F(LocationManagerTest, ANewLoadRemovesThePreviousInstanceBeforeRequestingTheNext) {
    Start();
    const Platform::Ref<Core::LocationInstaller> first = locationManager->CurrentInstaller();
    ASSERT_TRUE(first);

    locationManager->Load(2);
    EXPECT_FALSE(first) << "destroyed inside Load";
    EXPECT_EQ(locationManager->LocationType()->ID(), 2) << "named from the start of the load";
    EXPECT_FALSE(locationManager->CurrentInstaller());
    Step();
    Step();
    EXPECT_THAT(journal, testing::Contains("location 2 loaded"));
    EXPECT_THAT(journal, testing::Not(testing::Contains("location 1 loaded")));
}

TEST_F(LocationManagerTest, RestartMakesTheCurrentLocationAnew) {
    Start();
    locationManager->Load(2);
    Step();
    Step();
    // Both instances are called Location 2, so only a reference to the old one can show that it
    // was really replaced.
    const Platform::Ref<Core::LocationInstaller> before = locationManager->CurrentInstaller();
    journal.clear();

    locationManager->RestartLocation();
    Step();
    Step();
    EXPECT_FALSE(before);
    ASSERT_TRUE(locationManager->CurrentInstaller());
    EXPECT_EQ(locationManager->CurrentInstaller()->Owner().Name(), "Location 2");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "location 2 loaded"), 1);
}

TEST_F(LocationManagerTest, ARunThatNeverLoadedALocationSavesNothing) {
    Start({.autoRun = false});
    world.reset();
    EXPECT_FALSE(settings->HasKey(Core::LocationManager::SavedLocationKey));
}

TEST_F(LocationManagerTest, AMissingTemplateStopsTheLoad) {
    Start();
    LocationTypeData data;
    data.id = 4;
    data.name = "Nowhere";
    data.templateName = "No Such Template";
    catalogs.locations->AddItem(
        std::make_shared<LocationType>(data, std::vector<std::shared_ptr<OfficeType>>{}));
    // ID 4 is in the catalog, so Load accepts it and the failure comes a frame later, with the
    // template. ID 9 is not in the catalog and is refused inside Load itself.
    locationManager->Load(4);
    try {
        Step();
        FAIL() << "the template callback should stop";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("'No Such Template'"));
    }
    Step();
    EXPECT_THAT(journal, testing::Not(testing::Contains("location 4 loaded")));
    EXPECT_THROW(locationManager->Load(9), std::invalid_argument);
}

}  // namespace
}  // namespace Velmora::Testing
