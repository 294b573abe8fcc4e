#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/SimObserver.h"
#include "economy/Money.h"
#include "platform/SettingsStore.h"

namespace Velmora::App {

struct SimOptions {
    double seconds = 600.0;
    std::uint64_t seed = 1;
    std::string bot = "idle";                      // idle or greedy
    std::optional<std::filesystem::path> saveDir;  // a fresh temporary folder when empty
    std::filesystem::path dataDir;
    std::optional<int> location;  // start there instead of the saved location
    Platform::SettingsStoreOptions settings{};
    std::optional<std::string> revenueUrl{};  // instead of the content file's
    glm::ivec2 screen{1080, 1920};            // the headless screen, in pixels
};

struct SimOffice {
    int idInLocation = 0;
    int level = 0;
    int maxStockLevel = 0;
    int truckCapacityLevel = 0;
    int truckSpeedLevel = 0;
};

struct SimPurchases {
    int product = 0;
    int officeShop = 0;
    int officeWindow = 0;
};

struct SimAds {
    int requested = 0;  // showings the player asked for
    int shown = 0;
    int rewarded = 0;
    int loadFailures = 0;
    int revenueReports = 0;  // requests sent, answered or not
};

struct SimBoosters {
    int allGold = 0;
    int x2Money = 0;
};

struct SimReport {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double speedRatio = 0.0;
    std::uint64_t seed = 0;
    std::string bot;
    int location = 0;
    int level = 0;
    float progress = 0.0f;
    Money coins = 0;
    Money coinsEarned = 0;
    std::vector<LevelUp> levelUps;
    ParcelCounts parcels;
    SimPurchases purchases;
    std::vector<SimOffice> offices;
    std::vector<Travel> travels;
    Money backgroundIncome = 0;
    SimAds ads;
    SimBoosters boosters;
    // Every tutorial step's key with its stored state, in the order of the hints.
    std::vector<std::pair<std::string, std::string>> tutorial;
    std::vector<std::string> violations;
    int haptics = 0;  // pulses that reached the haptics
    int sounds = 0;   // effects that reached the audio
    // Why a commit of the save failed, empty when none did; and whether the end state is on disk.
    std::string saveProblem;
    bool saved = true;
};

// Runs the real game (the same start scene, on the headless backend) as fast as it can for the
// given game time, with an automatic player, and reports what happened.
SimReport RunSimulation(const SimOptions& options);

}  // namespace Velmora::App
