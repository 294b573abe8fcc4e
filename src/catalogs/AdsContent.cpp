/*
 * Turns the advertising settings file into an AdsContent and collects what is wrong with it in the
 * report. A bad member does not stop the read: it is replaced by a fallback and the next one is
 * read, so one pass can list several problems. The result therefore looks usable even after
 * errors, and callers have to consult the report to tell a fallback from an authored value.
 */
#include "catalogs/AdsContent.h"

#include "catalogs/JsonReader.h"

namespace Velmora {

namespace {

// Revenue stays a double: a float would send 0.012 as 0.012000000104308128.
std::optional<double> ReadDouble(JsonObjectReader& reader, std::string_view key, NumberRange range,
                                 ContentProblemSink& sink) {
    const nlohmann::json* value = reader.Value(key, range.Describe());
    if (value == nullptr) {
        return std::nullopt;
    }
    // The type is tested first because get<double> throws on JSON that is not numeric.
    if (value->is_number() && range.Holds(value->get<double>())) {
        return value->get<double>();
    }
    sink.Add(reader.PathOf(key), "expected " + range.Describe() + ", found " + DescribeJson(*value));
    return std::nullopt;
}

std::optional<bool> ReadBool(JsonObjectReader& reader, std::string_view key, ContentProblemSink& sink) {
    const nlohmann::json* value = reader.Value(key, "true or false");
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    sink.Add(reader.PathOf(key), "expected true or false, found " + DescribeJson(*value));
    return std::nullopt;
}

// Works on the caller's reader, so the network's members sit at the top level of the file beside
// the ad unit ids, not in a nested object.
void ReadNetwork(JsonObjectReader& reader, Platform::AdNetworkSettings& network, ContentProblemSink& sink) {
    network.networkName = reader.Text("networkName", TextRule::NonEmpty).value_or("");
    network.countryCode = reader.Text("country", TextRule::NonEmpty).value_or("");
    network.fillRate = ReadDouble(reader, "fillRate", NumberRange::From(0.0, 1.0), sink).value_or(0.0);
    network.loadLatencySeconds =
        ReadDouble(reader, "loadLatencySeconds", NumberRange::From(0.0, 600.0), sink).value_or(0.0);
    network.revenuePerShow =
        ReadDouble(reader, "revenuePerShow", NumberRange::From(0.0, 1000.0), sink).value_or(0.0);
    network.revenuePrecision = reader.Text("revenuePrecision", TextRule::NonEmpty).value_or("");
    // The fallback is 1.0 rather than 0.0 because the accepted range starts at 1.
    network.countdownSeconds =
        ReadDouble(reader, "countdownSeconds", NumberRange::From(1.0, 60.0), sink).value_or(1.0);
    network.bannerHeight = reader.Number("bannerHeight", NumberRange::From(0.0, 400.0)).value_or(0.0f);
}

}  // namespace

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
    content.isDebug = ReadBool(reader, "isDebug", sink).value_or(false);
    content.revenueUrl = reader.Text("revenueUrl", TextRule::AnyText).value_or("");
    // A missing address has become the empty text by now, which passes, so this adds no second
    // problem for it.
    if (const std::string problem = CheckRevenueUrl(content.revenueUrl); !problem.empty()) {
        sink.Add(reader.PathOf("revenueUrl"), problem + ", found \"" + content.revenueUrl + "\"");
    }
    ReadNetwork(reader, content.network, sink);
    reader.ReportUnknownKeys();
    return content;
}

}  // namespace Velmora
