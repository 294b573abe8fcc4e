/*
 * Builds, runs and ends one game on a given backend. GameFiles::Read opens the settings store and
 * loads the content first; the constructor then creates the world, attaches the store, registers
 * catalogs, templates and scenes, and opens the loading scene. Step and RunFrames pass frames on
 * to the world. Finish tears the world down before the final commit, and the save queries read the
 * settings store, which outlives the world.
 */
#include "app/Game.h"

#include <cstdlib>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "app/InterfaceTemplate.h"
#include "app/LocationTemplate.h"
#include "app/StartScene.h"
#include "catalogs/GameContent.h"
#include "core/LocationManager.h"
#include "platform/Backend.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Scenes.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "ui/SaveStatusView.h"

namespace Velmora::App {

namespace {

// An empty variable counts as unset. The pointer belongs to the environment, so the value should
// be copied before anything changes that variable.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path Game::DefaultSaveDir() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* dataHome = NonEmptyEnv("XDG_DATA_HOME"); dataHome != nullptr) {
        if (const std::filesystem::path path(dataHome); path.is_absolute()) {
            return path / "tollbrook";
        }
    }
    const char* home = NonEmptyEnv("HOME");
    if (home == nullptr) {
        throw std::runtime_error(
            "no save folder: neither XDG_DATA_HOME nor HOME is set; give one with --save-dir");
    }
    return std::filesystem::path(home) / ".local" / "share" / "tollbrook";
}

GameFiles GameFiles::Read(const GameOptions& options) {
    GameFiles files;
    files.saveDir = options.saveDir ? *options.saveDir : Game::DefaultSaveDir();
    Platform::Log::Get();
    spdlog::info("starting{} with seed {}", options.headless ? " headless" : "", options.seed);
    files.settings = Platform::SettingsStore::Open(files.saveDir, options.settings);
    spdlog::info("settings opened at {}", files.settings->Path().string());
    files.content = GameContent::Load(options.dataDir);
    return files;
}

// The options are passed on by copy, not moved: Read uses the same object, and the order in which
// arguments are evaluated is not fixed.
Game::Game(Platform::IBackend& backend, GameOptions options)
    : Game(backend, options, GameFiles::Read(options)) {}

Game::Game(Platform::IBackend& backend, GameOptions options, GameFiles files)
    : _saveDir(std::move(files.saveDir)), _settings(std::move(files.settings)) {
    _world = std::make_unique<Platform::World>(backend, Platform::WorldOptions{.seed = options.seed});
    // The world gets a plain pointer, so the store has to live longer; _settings is declared
    // before _world and is therefore destroyed after it.
    _world->AttachSettings(_settings.get());

    const GameContent& content = files.content;
    _catalogs = Catalogs::Register(_world->GetResources(), content.catalogs, *_settings);
    spdlog::info("content loaded from {}: {} locations, {} interface variants, {} levels",
                 options.dataDir.string(), _catalogs.locationTypes->Count(),
                 _catalogs.interfaceTypes->Count(), _catalogs.levelTypes->Count());

    // Needs the catalogs to check the ID, and has to come before the first scene loads so that the
    // new saved location is already in the store.
    if (options.location) {
        StartIn(*options.location);
    }
    RegisterInterfaceTemplates(_world->GetResources(), content.interfaces);
    for (const auto& data : content.interfaces) {
        spdlog::info("interface template '{}' registered", data->TemplateName());
    }
    LocationTemplate::RegisterAll(_world->GetResources(), _catalogs, content.layouts);
    for (const auto& [id, layout] : content.layouts) {
        spdlog::info("location {} templates registered", id);
    }
    // Copied because the content is const here and the URL may be replaced.
    AdsContent ads = content.ads;
    if (options.revenueUrl) {
        ads.revenueUrl = *options.revenueUrl;
    }
    StartScene::Register(*_world, _catalogs, ads, !options.headless);
    Platform::SceneObject& saveStatus = _world->CreateObject("Save Status");
    _world->DontDestroyOnSceneChange(saveStatus);
    saveStatus.AddComponent<Engine::SaveStatusView>();
    _world->GetScenes().Load(StartScene::LoadingSceneName);
    spdlog::info("loading scene opened; the start scene follows");
}

void Game::StartIn(int locationId) {
    if (_catalogs.locationTypes->GetById(locationId) == nullptr) {
        throw std::invalid_argument("--location " + std::to_string(locationId) +
                                    ": there is no such location (the " + "catalog has " +
                                    std::to_string(_catalogs.locationTypes->Count()) + ")");
    }
    // The setting counts locations from zero while the option takes the catalog ID: --location 3
    // is stored as 2.
    _settings->SetInt(Core::LocationManager::SavedLocationKey, locationId - 1);
    spdlog::info("starting in location {}", locationId);
}

Game::~Game() {
    Finish();
}

// A null world marks a finished run, which makes a second call, such as the one from the
// destructor, return at once.
void Game::Finish() {
    if (!_world) {
        return;
    }
    // An ending game first goes to the background, as a phone app does: what waits for a later frame
    // (coins in flight, the saved moment) is settled. The managers save on their way out, so the
    // world goes before the last commit.
    _world->NotifyPause(true);
    _world.reset();
    _settings->Commit();
    if (_settings->CommitFailing()) {
        spdlog::error("game ended; {} changes of settings are not on disk: {}", _settings->PendingCount(),
                      _settings->LastCommitError());
    } else if (_settings->AnyCommitFailed()) {
        spdlog::warn("game ended; every setting is on disk, though some commits failed on the way");
    } else {
        spdlog::info("settings committed; game ended");
    }
}

// Differs from EverythingSaved: a commit may have failed and a later one still have written
// everything, as the warning in Finish reports.
bool Game::SaveFailed() const {
    return _settings->AnyCommitFailed();
}

bool Game::EverythingSaved() const {
    return !_settings->CommitFailing() && _settings->PendingCount() == 0;
}

std::string Game::SaveProblem() const {
    return _settings->LastCommitError();
}

// Uses the world, so neither this nor RunFrames may be called after Finish.
void Game::Step() {
    _world->Step();
}

void Game::RunFrames(int frames) {
    _world->RunFrames(frames);
}

}  // namespace Velmora::App
