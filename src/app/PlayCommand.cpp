/*
 * Runs the game from the play options, in a window or headless, and turns the outcome into an exit
 * code. Play starts reading the files, makes the backend, builds the game on both and steps it
 * until the frame limit or a quit request. The state dump and the screenshot are then taken before
 * the game is finished and its save checked. Exceptions from any of these steps end in RunPlay,
 * which reports them.
 */
#include "app/PlayCommand.h"

#include <charconv>
#include <functional>
#include <future>
#include <iostream>
#include <memory>

#include <spdlog/spdlog.h>

#include "app/DataDir.h"
#include "app/DeveloperPanel.h"
#include "app/Game.h"
#include "app/StateDump.h"
#include "catalogs/ContentError.h"
#include "core/LocationManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/UiSystem.h"

namespace Velmora::App {

namespace {

// Reads four pixel counts in the order left, top, right, bottom, such as "0,47,0,34". Empty text
// leaves the default area.
Platform::SafeArea ParseSafeArea(const std::string& text) {
    Platform::SafeArea area;
    if (text.empty()) {
        return area;
    }
    float values[4] = {};
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The last part runs to the end of the text, so a fifth value stays in it and fails the
        // number check below.
        const std::size_t end = i < 3 ? text.find(',', start) : text.size();
        if (end == std::string::npos) {
            throw std::invalid_argument("--safe-area: expected LEFT,TOP,RIGHT,BOTTOM, got '" + text + "'");
        }
        const auto [ptr, error] = std::from_chars(text.data() + start, text.data() + end, values[i]);
        if (error != std::errc() || ptr != text.data() + end || values[i] < 0.0f) {
            throw std::invalid_argument("--safe-area: '" + text + "' has a part that is not a pixel count");
        }
        start = end + 1;
    }
    return Platform::SafeArea{values[0], values[1], values[2], values[3]};
}

std::unique_ptr<Platform::IBackend> MakeBackend(const PlayOptions& options,
                                                const std::filesystem::path& dataDir) {
    // The headless backend returns before the window size and safe area are looked at, so a
    // malformed safe area is reported only for a window.
    if (options.headless) {
        auto backend = std::make_unique<Platform::NullBackend>();
        backend->SetDraws(options.draw);
        return backend;
    }
    Platform::SdlOptions sdl;
    sdl.width = options.window.x;
    sdl.height = options.window.y;
    sdl.spritesDir = dataDir / "sprites";
    sdl.safeArea = ParseSafeArea(options.safeArea);
    return Platform::SdlBackend::Create(sdl);
}

// Sends the events once the first location stands: its offices open over the frames after it has
// loaded (its interface is there before it), so a few frames later still.
bool SendWhenPlayable(Platform::World& world, const std::vector<std::string>& events, int& framesLoaded) {
    constexpr int kSettleFrames = 30;
    const auto* locations = world.FindComponent<Core::LocationManager>();
    Platform::UiSystem* ui = Platform::UiSystem::Find(world);
    // The count goes up only when every earlier test passes, so it counts frames with a loaded
    // location and an interface. The events go out on the 30th such frame; a run that ends sooner
    // never sends them.
    if (locations == nullptr || locations->LocationType() == nullptr || locations->IsLoading() ||
        ui == nullptr || ++framesLoaded < kSettleFrames) {
        return false;
    }
    for (const std::string& name : events) {
        spdlog::info("sending the interface event '{}'", name);
        ui->Send(name);
    }
    return true;
}

int Play(const PlayOptions& options) {
    const std::filesystem::path dataDir = FindDataDir(options.dataDir);
    spdlog::info("content folder: {}", dataDir.string());
    // The reading thread holds a reference to these options. They are declared before the future,
    // whose destructor waits for the read, so they outlive it even if making the backend throws.
    const GameOptions gameOptions{options.saveDir, dataDir, options.seed, options.headless, options.location};
    // The save and the content are read while the window opens: both take a while, and neither
    // needs the other.
    std::future<GameFiles> files = std::async(std::launch::async, GameFiles::Read, std::cref(gameOptions));
    std::unique_ptr<Platform::IBackend> backend = MakeBackend(options, dataDir);
    // Taking the result waits for the read and rethrows here whatever it threw, so RunPlay can
    // report it.
    Game game(*backend, gameOptions, files.get());
    DeveloperPanel panel(game.GetWorld(), game.GetCatalogs());
    if (auto* window = dynamic_cast<Platform::SdlBackend*>(backend.get())) {
        // The overlay keeps a reference to the panel, so the panel must live as long as frames are
        // drawn.
        window->SetOverlay([&panel] { panel.Draw(); });
    }
    Platform::World& world = game.GetWorld();
    // Without a limit the count is -1, which makes the loop run until a quit is requested; a limit
    // of 0 steps no frame.
    const int frames = options.frames.value_or(-1);
    // With no events to send, this starts true and the wait is skipped.
    bool eventsSent = options.uiEvents.empty();
    int framesLoaded = 0;
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        game.Step();
        if (!eventsSent) {
            eventsSent = SendWhenPlayable(world, options.uiEvents, framesLoaded);
        }
        if (world.QuitRequested()) {
            spdlog::info("window closed");
            break;
        }
    }
    if (options.dumpState) {
        WriteStateDump(world, *options.dumpState);
    }
    const bool screenshotFailed = options.screenshot && !backend->SaveScreenshot(*options.screenshot);
    // The save is judged only after Finish, so a failure while finishing counts too.
    game.Finish();
    if (game.SaveFailed()) {
        // A save problem sets the exit code even if everything reached the disk later, and it
        // takes precedence over a failed screenshot.
        std::cerr << "tollbrook: " << game.SaveProblem() << '\n'
                  << (game.EverythingSaved() ? "Every change reached the disk in the end.\n"
                                             : "The last changes of this run are not on disk.\n");
        return kExitSaveFailed;
    }
    return screenshotFailed ? kExitError : 0;
}

}  // namespace

int RunPlay(const PlayOptions& options) {
    Platform::Log::Init(spdlog::level::from_str(options.logLevel));
    try {
        return Play(options);
    } catch (const ContentError& error) {
        // Content errors get their own exit code and are printed without the program's prefix or a
        // log entry.
        std::cerr << error.what() << '\n';
        return kExitContent;
    } catch (const std::exception& error) {
        spdlog::critical("{}", error.what());
        std::cerr << "tollbrook: " << error.what() << '\n';
        return kExitError;
    }
}

}  // namespace Velmora::App
