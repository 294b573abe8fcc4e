#pragma once

#include <filesystem>
#include <string>

#include "catalogs/ContentProblem.h"
#include "platform/SimulatedAdNetwork.h"

namespace Velmora {

// The advertising settings of the content folder ("ads.json"): the SDK's key and ad units, the
// debug switch, the revenue endpoint (empty: no report is sent) and how the built-in network
// behaves.
struct AdsContent {
    static constexpr const char* kFileName = "ads.json";

    std::string sdkKey;
    std::string bannerAdUnitId;
    std::string rewardedAdUnitId;
    bool isDebug = false;
    std::string revenueUrl;
    Platform::AdNetworkSettings network;

    // Reads the file and adds every problem to `report`; the result is complete only when the
    // report stays clean. GameContent reads it with the rest of the folder.
    static AdsContent Read(const std::filesystem::path& dataDir, ContentReport& report);
    // A revenue endpoint must be an http or https address without query, fragment or trailing
    // slash; the empty text is allowed. The reason, or empty when it is fine.
    static std::string CheckRevenueUrl(const std::string& url);
};

}  // namespace Velmora
