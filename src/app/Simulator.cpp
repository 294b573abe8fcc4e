/*
 * Runs the game on the headless backend until the requested game time has passed, then gathers the
 * outcome into one report. RunSimulation owns the save folder, the backend and the game, and puts
 * an observer and, when asked for, the greedy bot on an object of its own in the game's world.
 * Counts kept over the run come from the observer, the bot and the backend, while FillState reads
 * the end state from the world's components. That reading happens before the game is finished, and
 * the question whether saving worked comes after.
 */
#include "app/Simulator.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/GreedyBot.h"
#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "core/ILevelController.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/StoredValuesOfCore.h"
#include "economy/BusinessOwner.h"
#include "offices/Office.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "tutorial/TutorialState.h"
#include "ui/AdsController.h"
#include "ui/BoosterAllGoldView.h"
#include "ui/BoosterX2MoneyView.h"

namespace Velmora::App {

namespace {

// The simulator never plays on the player's save unless asked to: by default it gets a folder of
// its own that is removed afterwards.
class SaveFolder {
public:
    // A given folder is used as it is and left in place; only a folder made here sets _temporary,
    // which is what lets the destructor delete it.
    explicit SaveFolder(const std::optional<std::filesystem::path>& given) {
        if (given) {
            _path = *given;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "tollbrook-sim-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the buffer it gets, so the pattern has to
        // be a writable string, and afterwards it holds the real path.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary save folder under " +
                                     std::filesystem::temp_directory_path().string());
        }
        _path = pattern;
        _temporary = true;
    }
    ~SaveFolder() {
        if (_temporary) {
            // The error_code overload reports a failed removal through its argument; a
            // filesystem_error thrown out of a destructor would end the program.
            std::error_code ignored;
            std::filesystem::remove_all(_path, ignored);
        }
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    bool _temporary = false;
};

// Copies the end state out of the live world. Each component is optional: when one is missing, its
// fields keep the defaults from SimReport, so a location of 0 can simply mean that none was
// loaded.
void FillState(Platform::World& world, SimReport& report) {
    if (auto* locations = world.FindComponent<Core::ILocationManager>();
        locations && locations->LocationType()) {
        report.location = locations->LocationType()->ID();
    }
    if (auto* levels = world.FindComponent<Core::ILevelManager>()) {
        report.level = levels->CurrentLevel();
    }
    if (auto* progress = world.FindComponent<Core::ILevelController>()) {
        report.progress = progress->Progress();
    }
    if (auto* owner = world.FindComponent<Engine::BusinessOwner>()) {
        report.coins = owner->Coins();
    }
    for (const auto* office : world.FindComponents<Engine::Office>()) {
        report.offices.push_back(SimOffice{
            office->IdInLocation(), office->OfficeType() ? office->OfficeType()->Level() : 0,
            office->GetMaxStockLevel(), office->GetTruckCapacityLevel(), office->GetTruckSpeedLevel()});
    }
    // Sorting by the number within the location makes the order of the list independent of the
    // order in which the world returns its offices.
    std::sort(report.offices.begin(), report.offices.end(),
              [](const SimOffice& a, const SimOffice& b) { return a.idInLocation < b.idInLocation; });
    if (const auto* ads = Engine::AdsController::Instance(world)) {
        report.ads = SimAds{ads->Requested(), ads->Shown(), ads->Rewarded(), ads->LoadFailures(),
                            ads->RevenueReportsSent()};
    }
    if (const auto* gold = world.FindComponent<Engine::BoosterAllGoldView>()) {
        report.boosters.allGold = gold->Started();
    }
    if (const auto* x2 = world.FindComponent<Engine::BoosterX2MoneyView>()) {
        report.boosters.x2Money = x2->Started();
    }
    if (auto* store = world.FindComponent<Core::StoredValuesOfCore>()) {
        for (const char* key : Engine::TutorialKeys::kAll) {
            report.tutorial.emplace_back(key, Engine::ToString(Engine::ReadTutorialState(*store, key)));
        }
    }
}

}  // namespace

SimReport RunSimulation(const SimOptions& options) {
    // Checked before anything is created, so a misspelt bot name leaves no temporary folder
    // behind.
    if (options.bot != "idle" && options.bot != "greedy") {
        throw std::invalid_argument("--bot: expected idle or greedy, got '" + options.bot + "'");
    }
    // Declared before the backend and the game, and so destroyed after them: the folder is removed
    // only once the game that was given its path is gone.
    const SaveFolder save(options.saveDir);
    Platform::NullBackend backend;
    backend.DeviceSettings().screenSize = options.screen;
    Game game(backend, GameOptions{save.Path(), options.dataDir, options.seed, true, options.location, options.settings,
                                   options.revenueUrl});
    Platform::World& world = game.GetWorld();
    Platform::SceneObject& harness = world.CreateObject("Simulator");
    // The game changes scenes during a run; without this the observer and the bot would go with
    // the old scene, and the references kept here would dangle.
    world.DontDestroyOnSceneChange(harness);
    auto& observer = harness.AddComponent<SimObserver>();
    GreedyBot* bot = options.bot == "greedy"
                         ? &harness.AddComponent<GreedyBot>(backend, game.GetCatalogs().locationTypes)
                         : nullptr;

    const auto started = std::chrono::steady_clock::now();
    // The small margin absorbs rounding in the summed frame times: at 599.9999999995 of 600
    // seconds the sum passes 600 and the loop ends instead of taking one more step. With 0 seconds
    // no step is taken.
    while (world.Time().Time() + 1e-9 < options.seconds) {
        game.Step();
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;

    SimReport report;
    report.gameSeconds = world.Time().Time();
    report.wallSeconds = wall.count();
    // Game seconds per real second: 600 game seconds played in 2 real ones give 300. A clock that
    // shows no elapsed time gives 0 instead of a division by zero.
    report.speedRatio = report.wallSeconds > 0.0 ? report.gameSeconds / report.wallSeconds : 0.0;
    report.seed = options.seed;
    report.bot = options.bot;
    report.coinsEarned = observer.CoinsEarned();
    report.levelUps = observer.LevelUps();
    report.parcels = observer.Census();
    report.violations = observer.Violations();
    report.haptics = backend.Pulses().Total();
    report.sounds = backend.Sounds().Total();
    report.travels = observer.Travels();
    report.backgroundIncome = observer.BackgroundIncome();
    if (bot != nullptr) {
        report.purchases = bot->Purchases();
    }
    FillState(world, report);
    game.Finish();
    // Asked after Finish, so that its outcome counts too. Without a failure the report keeps its
    // defaults, an empty problem and saved as true.
    if (game.SaveFailed()) {
        report.saveProblem = game.SaveProblem();
        report.saved = game.EverythingSaved();
    }
    return report;
}

}  // namespace Velmora::App
