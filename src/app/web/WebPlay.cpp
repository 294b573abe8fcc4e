// The game in a web page: the page's address says what to run (PageOptions), the save is read
// from the browser before the game starts, and the browser calls each frame.
#include <exception>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/PageOptions.h"
#include "app/PlayCommand.h"
#include "app/StateDump.h"
#include "app/web/PageReport.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebSettingsStore.h"

namespace Velmora::App {
namespace {

// Where the packed content and fonts are in the page's file system, and the save's folder name.
constexpr const char* kDataDir = "/data";
constexpr const char* kFontDir = "/fonts";
constexpr const char* kSaveDir = "/save";

void ShowError(const std::string& text) {
    spdlog::critical("{}", text);
    Platform::WebPage::ShowText("error", text);
}

// Lives as long as the page: the browser keeps calling its frames after main() returned.
class PageSession {
public:
    PageSession(PageOptions page, std::uint64_t seed) : _page(std::move(page)), _seed(seed) {}

    bool FreshSave() const { return _page.freshSave; }

    void Start() {
        Platform::WebOptions web;
        web.spritesDir = std::string(kDataDir) + "/sprites";
        web.fontDirs = kFontDir;
        // A scripted run is the same run on every machine and browser: each frame is a thirtieth
        // of a second, a phone's browser's pace when the page is busy.
        web.fixedFrameSeconds = _page.frames ? 1.0 / 30.0 : 0.0;
        web.extraCssInsets = _page.insets;
        _backend = Platform::WebBackend::Create(web);
        GameOptions game{kSaveDir, kDataDir, _seed, false, _page.location};
        if (_page.revenueToPage) {
            game.revenueUrl = Platform::WebPage::Origin();
        }
        _game = std::make_unique<Game>(*_backend, std::move(game));
        _backend->SetHiddenHandler([this] { _game->Step(); });
        Platform::WebPage::SetLiveState([this] {
            Platform::World& world = _game->GetWorld();
            const nlohmann::ordered_json live{{"state", DumpState(world)}, {"report", Report()}};
            return live.dump();
        });
        Platform::WebBackend::RunEveryFrame([this] {
            try {
                return Frame();
            } catch (const std::exception& error) {
                ShowError(std::string("tollbrook: ") + error.what());
                return false;
            }
        });
    }

private:
    bool Frame() {
        if (_page.frames && _frame >= *_page.frames) {
            Finish();
            return false;
        }
        for (const PageTap& tap : _page.taps) {
            if (tap.frame == _frame) {
                _backend->Press(tap.point);
            } else if (tap.frame + 1 == _frame) {
                _backend->Release(tap.point);
            }
        }
        _game->Step();
        if (++_frame == 1) {
            const double milliseconds = Platform::WebPage::MillisecondsSinceStart();
            spdlog::info("first frame {:.0f} ms after the page started loading", milliseconds);
            Platform::WebPage::ShowText("first-frame", std::to_string(milliseconds));
        }
        return true;
    }

    // The page report and what the page's sound did.
    nlohmann::ordered_json Report() {
        nlohmann::ordered_json report =
            PageReport(_game->GetWorld(), _backend->Device(), _backend->PixelRatio());
        const Platform::WebAudio& sound = _backend->Sound();
        report["sound"] = {{"state", sound.State()}, {"played", sound.Played()}, {"music", sound.Music()}};
        return report;
    }

    void Finish() {
        Platform::World& world = _game->GetWorld();
        Platform::WebPage::ShowText("report", Report().dump(2));
        Platform::WebPage::ShowText("state", DumpState(world).dump(2));
        spdlog::info("{} frames run; the state is on the page", _frame);
    }

    PageOptions _page;
    std::uint64_t _seed;
    std::unique_ptr<Platform::WebBackend> _backend;
    std::unique_ptr<Game> _game;
    int _frame = 0;
};

}  // namespace

int RunPlay(const PlayOptions& options) {
    Platform::Log::Init(spdlog::level::from_str(options.logLevel));
    try {
        auto* session = new PageSession(ParsePageOptions(Platform::WebPage::Query()), options.seed);
        Platform::WebSettingsStore::Load(kSaveDir, session->FreshSave(), [session] {
            try {
                session->Start();
            } catch (const std::exception& error) {
                ShowError(std::string("tollbrook: ") + error.what());
            }
        });
    } catch (const std::exception& error) {
        ShowError(std::string("tollbrook: ") + error.what());
        return 2;
    }
    return 0;
}

}  // namespace Velmora::App
