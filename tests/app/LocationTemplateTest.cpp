/*
 * Runs the real game on location 1 with the shipped data and follows offices, belts, money and
 * saved progress over longer stretches of play. Location1 steps the game until its managers exist,
 * keeps pointers to them and records each payment by office position. Tests then advance time, add
 * coins, level up or drag the pointer, and compare the managers' state. Each test has a save
 * folder of its own and removes it at the end. Two further tests read the layout file directly and
 * check how a bad value is reported.
 */
#include <gtest/gtest.h>

#include "support/CoreStubs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DataDir.h"
#include "app/Game.h"
#include "catalogs/LocationLayout.h"
#include "catalogs/OfficeType.h"
#include "conveyor/ConveyerCycleSwipeController.h"
#include "conveyor/ConveyorCycleManager.h"
#include "conveyor/ConveyorManager.h"
#include "conveyor/CycleConveyor.h"
#include "conveyor/PostSubjectsCreator.h"
#include "core/ILevelManager.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "economy/LevelControllerTollbrook.h"
#include "input/LocationScrollController.h"
#include "offices/Office.h"
#include "offices/OfficesManager.h"
#include "platform/Camera.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"

namespace Velmora::App {
namespace {

using Engine::Office;
using Engine::OfficesManager;

// The real game, headless, on location 1, with a save folder of its own.
class Location1 {
public:
    // Static, so the constructor can call it while its members are still being set up. Fields that
    // are not set here keep their defaults.
    static GameOptions Options(const std::filesystem::path& saveDir, const std::filesystem::path& dataDir) {
        GameOptions options;
        options.saveDir = saveDir;
        options.dataDir = dataDir;
        options.headless = true;
        return options;
    }

    // Relies on dataDir being declared before game, because the options passed to game read it.
    // Loading gets at most 600 steps. If that is not enough, a failure is recorded and the
    // constructor returns early, since it has no result to give back; the tests look at the
    // offices pointer before they go on.
    explicit Location1(const std::filesystem::path& saveDir)
        : dataDir(FindDataDir({})), game(backend, Options(saveDir, dataDir)) {
        for (int frame = 0; frame < 600 && !Ready(); ++frame) {
            game.Step();
        }
        if (!Ready()) {
            ADD_FAILURE() << "location 1 did not load";
            return;
        }
        // Until the heads-up display credits deliveries, the test does, as the display will.
        creditedElsewhere = offices->OnGetProfitOffice.HasSubscribers();
        // Whether anyone else listens was read just before this line. Read after it, the answer
        // would be true because of this very subscription, and no coins would be added.
        offices->OnGetProfitOffice.Subscribe(this, [this](Office& office, Money coins) {
            // A position that has not been paid yet starts at 0, so the tests can also ask for an
            // office that earned nothing.
            paidByPosition[office.IdInLocation()] += coins;
            // Without this check each delivery would be paid twice once another subscriber credits
            // it.
            if (!creditedElsewhere) {
                owner->AddCoins(coins, true, true);
            }
        });
    }

    // Also fetches the pointers anew on each call, so it must have run before they are used.
    // Started offices are required as well, because the managers can exist some frames before the
    // first office does.
    bool Ready() {
        Platform::World& world = game.GetWorld();
        offices = world.FindComponent<OfficesManager>();
        owner = world.FindComponent<Engine::BusinessOwner>();
        conveyor = world.FindComponent<Engine::ConveyorManager>();
        level = world.FindComponent<Engine::LevelControllerTollbrook>();
        return offices != nullptr && owner != nullptr && conveyor != nullptr && level != nullptr &&
               offices->Started() && !offices->Offices().empty();
    }

    void Seconds(double seconds) { game.GetWorld().RunSeconds(seconds); }
    int CurrentLevel() { return game.GetWorld().FindComponent<Core::ILevelManager>()->CurrentLevel(); }

    Platform::NullBackend backend;
    std::filesystem::path dataDir;
    Game game;
    OfficesManager* offices = nullptr;
    Engine::BusinessOwner* owner = nullptr;
    Engine::ConveyorManager* conveyor = nullptr;
    Engine::LevelControllerTollbrook* level = nullptr;
    std::map<int, Money> paidByPosition;
    bool creditedElsewhere = false;
};

TEST(LocationTemplateTest, TheLayoutOfLocation1Reads) {
    // Passing no folder makes FindDataDir search for the data itself.
    const LocationLayout layout = LocationLayout::Read(LocationLayout::FileOf(FindDataDir({}), 1));
    EXPECT_EQ(layout.location, 1);
    EXPECT_EQ(layout.positions.size(), 6u);
    for (const auto& loop : layout.loops) {
        EXPECT_EQ(loop.size(), 5u);
    }
}

TEST(LocationTemplateTest, ALayoutProblemNamesTheFileAndThePlace) {
    const auto folder = Testing::FreshSaveFolder("layout-bad");
    // The layout's path is built from the data folder and the location id, so the copy needs the
    // same subfolder to be found under that path.
    std::filesystem::create_directories(folder / "locations");
    const auto file = LocationLayout::FileOf(folder, 1);
    std::filesystem::copy_file(LocationLayout::FileOf(FindDataDir({}), 1), file);
    std::string text;
    {
        // The block closes the file before it is opened again for writing.
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The searched text is 16 characters long, which is the length replaced. If the layout no
    // longer has the speed 1.5, find gives npos and replace throws, so the test cannot go on with
    // an unchanged file.
    text.replace(text.find("\"baseSpeed\": 1.5"), 16, "\"baseSpeed\": \"fast\"");
    // The stream is a temporary that ends with this statement, so the text is on disk before Read
    // opens the file.
    std::ofstream(file) << text;
    try {
        LocationLayout::Read(file);
        FAIL() << "a text speed was accepted";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("/conveyor/baseSpeed"), std::string::npos) << message;
        EXPECT_NE(message.find("expected a number"), std::string::npos) << message;
    }
    std::filesystem::remove_all(folder);
}

TEST(LocationTemplateTest, TenMinutesWithoutInputEarnFromBothFirstOffices) {
    const auto folder = Testing::FreshSaveFolder("location1-idle");
    {
        Location1 run(folder);
        ASSERT_NE(run.offices, nullptr);
        EXPECT_EQ(run.offices->Offices().size(), 2u);
        EXPECT_EQ(run.conveyor->CurrentTypeId(), 1);
        // 600 seconds of game time are the ten minutes of the test's name, run without any input.
        run.Seconds(600.0);
        EXPECT_GT(run.paidByPosition[1], 0);
        EXPECT_GT(run.paidByPosition[2], 0);
        const Money paid = run.paidByPosition[1] + run.paidByPosition[2];
        if (run.creditedElsewhere) {
            // The display credits each payment when its coin lands: the last ones may be in flight.
            EXPECT_GT(run.owner->Coins(), 0);
            EXPECT_LE(run.owner->Coins(), paid);
        } else {
            // Here the test's own handler adds the coins in the same call that records them, so
            // the two sums must match exactly.
            EXPECT_EQ(run.owner->Coins(), paid);
        }
    }
    // Removed only after the block has ended the game, which still uses the folder while it runs.
    std::filesystem::remove_all(folder);
}

TEST(LocationTemplateTest, TheLevelUpToFiveOpensOffice3OnTheMediumLoop) {
    const auto folder = Testing::FreshSaveFolder("location1-levelup");
    {
        // Writes the level into the settings before the game starts, so the run begins at level 4
        // without playing up to it. The store must be closed first, hence the block.
        auto store = Platform::SettingsStore::Open(folder);
        store->SetInt("Level", 4);
    }
    {
        Location1 run(folder);
        ASSERT_NE(run.offices, nullptr);
        ASSERT_EQ(run.CurrentLevel(), 4);
        ASSERT_EQ(run.offices->Offices().size(), 2u);
        // Gives the small loop time to fill, so that there are at least three parcels to follow to
        // the next loop.
        run.Seconds(20.0);
        Engine::CycleConveyor& small = run.conveyor->SmallConveyor().Conveyer();
        const auto before = small.Items();
        ASSERT_GE(before.size(), 3u);

        // Exactly the price of the step from level 4, so the level-up also shows that this amount
        // is enough.
        const Money need =
            run.game.GetWorld().FindComponent<Engine::BalanceManager>()->GetNeedCoinsForLevelUpOnLevel(4);
        run.owner->AddCoins(need, true, false);
        run.level->LevelUp();
        // The office arrives with its template, a frame later.
        run.game.Step();
        EXPECT_EQ(run.CurrentLevel(), 5);
        ASSERT_EQ(run.offices->Offices().size(), 3u);
        EXPECT_NE(run.offices->GetOfficeByIdInLocation(3), nullptr);
        EXPECT_EQ(run.conveyor->CurrentTypeId(), 2);
        // The old loop must be switched off and not just left behind. The search below then finds
        // a single loop, the medium one.
        EXPECT_FALSE(small.Owner().ActiveInHierarchy());

        const auto medium = run.game.GetWorld().FindComponents<Engine::CycleConveyor>();
        ASSERT_EQ(medium.size(), 1u);
        const auto after = medium.front()->Items();
        // New parcels may already have joined on the larger loop, so the count may grow but not
        // shrink.
        ASSERT_GE(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Compares the objects themselves, position by position. The parcels must be moved to
            // the new loop in the same order, not replaced by new ones that look alike.
            EXPECT_EQ(after[i]->Transform.Get(), before[i]->Transform.Get()) << "parcel " << i;
        }
        // Office 3 gets parcels of its kind from the medium loop.
        run.Seconds(120.0);
        // The third position had no office before, so any money here comes from the one that the
        // level-up opened.
        EXPECT_GT(run.paidByPosition[3], 0);
    }
    std::filesystem::remove_all(folder);
}

TEST(LocationTemplateTest, ANewRunOnTheSameSaveRestoresThePlayer) {
    const auto folder = Testing::FreshSaveFolder("location1-restore");
    Money coins = 0;
    {
        Location1 run(folder);
        ASSERT_NE(run.offices, nullptr);
        // Has to cover the four level-ups that follow, which take the player from level 1 to 5.
        run.owner->AddCoins(5000, true, false);
        for (int levelUp = 0; levelUp < 4; ++levelUp) {
            run.level->LevelUp();
            // What a level opens arrives a frame later, so a step is needed before the next
            // level-up.
            run.game.Step();
        }
        ASSERT_EQ(run.CurrentLevel(), 5);
        ASSERT_EQ(run.offices->Offices().size(), 3u);
        run.offices->Offices().front()->UpgradeTruckCapacity();
        run.offices->SetBeltSpeedLevel(3);
        run.Seconds(30.0);
        // Read as the last act of the run, with no further step, so it is the amount the next run
        // must start with.
        coins = run.owner->Coins();
    }
    // Starts after the first run has been destroyed, so what it knows can only come from the save
    // folder.
    Location1 again(folder);
    ASSERT_NE(again.offices, nullptr);
    EXPECT_EQ(again.owner->Coins(), coins);
    EXPECT_EQ(again.CurrentLevel(), 5);
    EXPECT_EQ(again.offices->GetBeltSpeedLevel(-1), 3);
    ASSERT_EQ(again.offices->Offices().size(), 3u);
    EXPECT_EQ(again.conveyor->CurrentTypeId(), 2);
    // One upgrade took the truck from level 1 to 2. The office's own level was not raised and must
    // still be 1, which shows that the two are stored separately.
    EXPECT_EQ(again.offices->GetOfficeByIdInLocation(1)->GetTruckCapacityLevel(), 2);
    EXPECT_EQ(again.offices->GetOfficeByIdInLocation(1)->OfficeType()->Level(), 1);
    std::filesystem::remove_all(folder);
}

// Drags the pointer between two world points in a few moves, then releases.
void DragBetween(Location1& run, const glm::vec3& from, const glm::vec3& to) {
    Platform::World& world = run.game.GetWorld();
    // Projects the world point anew for each move, so the pointer stays over the intended ground
    // even when the drag itself moves the camera.
    auto screen = [&](const glm::vec3& point) {
        return glm::vec2(world.MainCamera()->WorldToScreenPoint(point, run.backend.ScreenSize()));
    };
    run.backend.PointerDown(screen(from));
    run.game.Step();
    // Goes a quarter of the way per move, with a step after each so the game sees separate
    // movements. From z 7 to z 3 the points are 6, 5, 4 and 3.
    for (int i = 1; i <= 4; ++i) {
        run.backend.PointerMove(screen(from + (to - from) * (static_cast<float>(i) / 4.0f)));
        run.game.Step();
    }
    run.backend.PointerUp(screen(to));
    run.game.Step();
}

TEST(LocationTemplateTest, SwipingTheLoopBoostsWithoutScrollingAndDraggingTheGroundScrollsWithoutSwiping) {
    const auto folder = Testing::FreshSaveFolder("location1-scroll");
    {
        Location1 run(folder);
        ASSERT_NE(run.offices, nullptr);
        Platform::World& world = run.game.GetWorld();
        auto* scroll = world.FindComponent<LocationScrollController>();
        auto* swipe = world.FindComponent<Engine::ConveyerCycleSwipeController>();
        ASSERT_NE(scroll, nullptr);
        ASSERT_NE(swipe, nullptr);
        run.Seconds(3.0);  // the camera's arrival turn
        int swipes = 0;
        int scrolls = 0;
        // The address of each counter serves as the subscriber's identity.
        swipe->OnSwiped.Subscribe(&swipes, [&] { ++swipes; });
        scroll->OnChangedProgress.Subscribe(&scrolls, [&](float) { ++scrolls; });

        // Along the small loop's right side, away from the camera: a swipe.
        const Platform::SceneObject& loop = run.conveyor->SmallConveyor().Owner();
        // The points are in the loop's own space, so they stay on its right side wherever the loop
        // stands. Only z changes, from 7 to 3.
        DragBetween(run, loop.TransformPoint({2.5f, 0.3f, 7.0f}), loop.TransformPoint({2.5f, 0.3f, 3.0f}));
        EXPECT_GT(swipes, 0);
        EXPECT_EQ(scrolls, 0);
        EXPECT_EQ(scroll->Progress(), 0.0f);

        // The same drag over the ground between the first offices: a scroll.
        swipes = 0;
        // Moves by the same 4 units as the swipe, but at x -5, beside the loop. Only the swipe
        // counter was reset, as the scroll counter has just been checked to be 0.
        DragBetween(run, loop.TransformPoint({-5.0f, 0.0f, 11.0f}), loop.TransformPoint({-5.0f, 0.0f, 7.0f}));
        EXPECT_EQ(swipes, 0);
        EXPECT_GT(scrolls, 0);
        EXPECT_GT(scroll->Progress(), 0.0f);
        const Platform::SceneObject& target = *scroll->_movementTarget;
        // Despite its name, MaxY limits the target's movement along z: at a progress of 0.5 the
        // target stands at half of MaxY.
        EXPECT_NEAR(target.LocalPosition().z, scroll->MaxY() * scroll->Progress(), 1e-4f);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Velmora::App
