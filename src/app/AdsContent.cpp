/*
 * Reads the advertising settings from one JSON file in the data folder. Read collects every
 * problem in the caller's report and still returns a filled object, while Load wraps it and throws
 * unless the report is clean. The ad network's numbers are top-level keys of the same JSON object.
 */
#include "app/AdsContent.h"

#include "catalogs/ContentError.h"
#include "catalogs/JsonReader.h"

namespace Velmora::App {

namespace {

// Where the reader gives no value, a fallback stands in. For countdownSeconds that is 1.0 rather
// than 0, as its range starts at 1.
void ReadNetwork(JsonObjectReader& reader, Platform::AdNetworkSettings& network) {
    network.networkName = reader.Text("networkName", TextRule::NonEmpty).value_or("");
    network.countryCode = reader.Text("country", TextRule::NonEmpty).value_or("");
    network.fillRate = reader.Number("fillRate", 0.0, 1.0).value_or(0.0);
    network.loadLatencySeconds = reader.Number("loadLatencySeconds", 0.0, 600.0).value_or(0.0);
    network.revenuePerShow = reader.Number("revenuePerShow", 0.0, 1000.0).value_or(0.0);
    network.revenuePrecision = reader.Text("revenuePrecision", TextRule::NonEmpty).value_or("");
    network.countdownSeconds = reader.Number("countdownSeconds", 1.0, 60.0).value_or(1.0);
    network.bannerHeight = static_cast<float>(reader.Number("bannerHeight", 0.0, 400.0).value_or(0.0));
}

}  // namespace

// Returns the first problem found, or an empty string for a sound address. An empty address is
// accepted.
std::string AdsContent::CheckRevenueUrl(const std::string& url) {
    if (url.empty()) {
        return {};
    }
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        return "expected an http:// or https:// address";
    }
    if (url.find_first_of("?#") != std::string::npos) {
        return "expected an address without query or fragment";
    }
    if (url.find_first_of(" \t\r\n") != std::string::npos) {
        return "expected an address without blanks";
    }
    if (url.back() == '/') {
        return "expected an address without a trailing slash";
    }
    return {};
}

AdsContent AdsContent::Read(const std::filesystem::path& dataDir, ContentReport& report) {
    AdsContent content;
    ContentProblemSink sink(kFileName, report.problems);
    const std::optional<nlohmann::json> json = ParseJsonFile(dataDir / kFileName, sink);
    if (!json) {
        return content;
    }
    JsonObjectReader reader(*json, "", sink);
    content.sdkKey = reader.Text("sdkKey", TextRule::AnyText).value_or("");
    content.bannerAdUnitId = reader.Text("bannerAdUnitId", TextRule::NonEmpty).value_or("");
    content.rewardedAdUnitId = reader.Text("rewardedAdUnitId", TextRule::NonEmpty).value_or("");
    content.isDebug = reader.Bool("isDebug").value_or(false);
    content.revenueUrl = reader.Text("revenueUrl", TextRule::AnyText).value_or("");
    if (const std::string problem = CheckRevenueUrl(content.revenueUrl); !problem.empty()) {
        sink.Add(reader.PathOf("revenueUrl"), problem + ", found \"" + content.revenueUrl + "\"");
    }
    ReadNetwork(reader, content.network);
    // Must follow every read, ReadNetwork's included, because those keys belong to the same
    // object.
    reader.ReportUnknownKeys();
    return content;
}

AdsContent AdsContent::Load(const std::filesystem::path& dataDir) {
    ContentReport report;
    AdsContent content = Read(dataDir, report);
    if (!report.IsClean()) {
        // The fallbacks never reach a caller of Load, since the report travels in the exception
        // instead.
        throw ContentError(dataDir, std::move(report));
    }
    return content;
}

}  // namespace Velmora::App
