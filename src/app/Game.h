#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "catalogs/Catalogs.h"
#include "catalogs/GameContent.h"
#include "platform/SettingsStore.h"

namespace Velmora::Platform {
class IBackend;
class World;
}  // namespace Velmora::Platform

namespace Velmora::App {

struct GameOptions {
    // Where the save lives; DefaultSaveDir() when not given.
    std::optional<std::filesystem::path> saveDir;
    // The folder with the authored content ("catalogs" and the rest).
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    // The caller runs the game without a window; only reported, the backend decides what is drawn.
    bool headless = false;
    // Start in this location instead of the saved one (it then becomes the saved one).
    std::optional<int> location;
    // How the save is opened (tests reach the disk through a file layer that injects faults).
    Platform::SettingsStoreOptions settings{};
    // The revenue endpoint instead of the content file's.
    std::optional<std::string> revenueUrl{};
};

// What a run reads from disk before its world exists: the opened save and the content. Read apart
// from the game so that a caller can read them while the window opens.
struct GameFiles {
    std::filesystem::path saveDir;
    std::unique_ptr<Platform::SettingsStore> settings;
    GameContent content;

    // Opens the save (creating it if new), then loads the content; throws what either throws.
    static GameFiles Read(const GameOptions& options);
};

// One run of the game: the settings store of the save folder, the world on the given backend,
// the content of the data folder and the start-up scenes. Settings are committed by the world at
// the end of every frame and once more when the game ends.
class Game {
public:
    Game(Platform::IBackend& backend, GameOptions options);
    // With the files already read for these options.
    Game(Platform::IBackend& backend, GameOptions options, GameFiles files);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void Step();
    void RunFrames(int frames);
    // Ends the run: the world goes first (the managers save on their way out), then the last
    // commit. The settings stay readable afterwards; the world does not. The destructor finishes
    // a run that was not finished.
    void Finish();
    // Some commit of the run failed; SaveProblem() says why. What is still pending is not on disk.
    bool SaveFailed() const;
    bool EverythingSaved() const;
    std::string SaveProblem() const;

    Platform::World& GetWorld() { return *_world; }
    Platform::SettingsStore& Settings() { return *_settings; }
    const Catalogs& GetCatalogs() const { return _catalogs; }
    const std::filesystem::path& SaveDir() const { return _saveDir; }

    // $XDG_DATA_HOME/tollbrook, else ~/.local/share/tollbrook.
    static std::filesystem::path DefaultSaveDir();

private:
    void StartIn(int locationId);

    std::filesystem::path _saveDir;
    std::unique_ptr<Platform::SettingsStore> _settings;
    std::unique_ptr<Platform::World> _world;
    Catalogs _catalogs;
};

}  // namespace Velmora::App
