#include "catalogs/InterfaceData.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string_view>

#include "catalogs/ContentError.h"
#include "catalogs/JsonReader.h"

namespace Velmora {

namespace {

constexpr std::string_view kTextKeys[] = {"coins",
                                          "level",
                                          "levelUp",
                                          "changeLocation",
                                          "tabOfficeShop",
                                          "tabProductShop",
                                          "beltSpeedTitle",
                                          "beltSpeedProfit",
                                          "beltSpeedMaxLevel",
                                          "upgradeCostTitle",
                                          "upgradeCostProfit",
                                          "upgradeCostMaxLevel",
                                          "goldenPackageTitle",
                                          "goldenPackageProfit",
                                          "goldenPackageMaxLevel",
                                          "offlineEarningsTitle",
                                          "offlineEarningsProfit",
                                          "offlineEarningsMaxLevel",
                                          "shopPrice",
                                          "shopMaxLevel",
                                          "productLevel",
                                          "productAccessLevel",
                                          "productProfit",
                                          "productPrice",
                                          "officeTitle",
                                          "officeMaxStockTitle",
                                          "officeMaxStockProfit",
                                          "officeTruckCapacityTitle",
                                          "officeTruckCapacityProfit",
                                          "officeTruckSpeedTitle",
                                          "officeTruckSpeedProfit",
                                          "officePrice",
                                          "close",
                                          "offlineEarningsWindowTitle",
                                          "goldenPackageWindowTitle",
                                          "levelUpWindowTitle",
                                          "collectCoins",
                                          "collect",
                                          "earnedCoins",
                                          "changeLocationTitle",
                                          "locationLevel",
                                          "locationProfit",
                                          "locationHere",
                                          "collectX2",
                                          "boosterAllGold",
                                          "boosterX2Money",
                                          "boosterAllGoldTimer",
                                          "boosterX2MoneyTimer"};

constexpr std::string_view kLayoutKeys[] = {"margin",
                                            "cornerRadius",
                                            "fontSmall",
                                            "fontMedium",
                                            "fontLarge",
                                            "topBarHeight",
                                            "coinsWidth",
                                            "coinsHeight",
                                            "coinIconSize",
                                            "levelWidth",
                                            "levelHeight",
                                            "progressHeight",
                                            "changeLocationWidth",
                                            "changeLocationHeight",
                                            "tabHeight",
                                            "shopPanelHeight",
                                            "shopRowHeight",
                                            "shopRowSpacing",
                                            "buyButtonWidth",
                                            "buyButtonHeight",
                                            "productIconSize",
                                            "windowWidth",
                                            "windowHeight",
                                            "officeWindowHeight",
                                            "officeRowHeight",
                                            "collectButtonWidth",
                                            "collectButtonHeight",
                                            "closeButtonWidth",
                                            "closeButtonHeight",
                                            "earnedCoinsWidth",
                                            "earnedCoinsHeight",
                                            "earnedCoinsMilliseconds",
                                            "earnedCoinsSpeed",
                                            "coinSize",
                                            "coinSpeed",
                                            "transitionMilliseconds",
                                            "locationWindowHeight",
                                            "locationRowHeight",
                                            "boosterButtonSize",
                                            "boosterRingWidth",
                                            "boosterTimerWidth",
                                            "boosterTimerHeight",
                                            "boosterAllGoldIntervalMilliseconds",
                                            "boosterAllGoldShowMilliseconds"};

constexpr std::string_view kCanvasKeys[] = {"referenceWidth", "referenceHeight", "matchWidthOrHeightPercent"};

bool Knows(std::span<const std::string_view> keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Checks one object of the file: its keys against `keys`, each value with `read`.
template <class Read>
void ReadSection(const nlohmann::json& root, std::string_view name, std::span<const std::string_view> keys,
                 ContentProblemSink& sink, Read read) {
    const std::string path = JsonPath("", name);
    const auto member = root.find(std::string(name));
    if (member == root.end()) {
        sink.Add(path, "missing; expected an object");
        return;
    }
    if (!member->is_object()) {
        sink.Add(path, "expected an object, found " + DescribeJson(*member));
        return;
    }
    for (const std::string_view key : keys) {
        const auto value = member->find(std::string(key));
        if (value == member->end()) {
            sink.Add(JsonPath(path, key), "missing");
        } else {
            read(std::string(key), *value, JsonPath(path, key));
        }
    }
    for (const auto& [key, value] : member->items()) {
        if (!Knows(keys, key)) {
            sink.Add(JsonPath(path, key), "unknown key");
        }
    }
}
}  // namespace

const std::string& InterfaceData::Text(const std::string& key) const {
    const auto found = _texts.find(key);
    if (found == _texts.end()) {
        throw std::logic_error("interface data has no text '" + key + "'");
    }
    return found->second;
}

float InterfaceData::Number(const std::string& key) const {
    const auto found = _numbers.find(key);
    if (found == _numbers.end()) {
        throw std::logic_error("interface data has no layout number '" + key + "'");
    }
    return found->second;
}

InterfaceData InterfaceData::Load(const std::filesystem::path& file) {
    ContentReport report;
    ContentProblemSink sink(file.filename().string(), report.problems);
    InterfaceData data;
    const std::optional<nlohmann::json> json = ParseJsonFile(file, sink);
    if (json && !json->is_object()) {
        sink.Add("", "expected an object, found " + DescribeJson(*json));
    } else if (json) {
        constexpr std::string_view kTopKeys[] = {"templateName", "canvas", "texts", "layout"};
        for (const auto& [key, value] : json->items()) {
            if (!Knows(kTopKeys, key)) {
                sink.Add(JsonPath("", key), "unknown key");
            }
        }
        if (const auto name = json->find("templateName"); name == json->end()) {
            sink.Add("/templateName", "missing; expected a non-empty string");
        } else {
            data._templateName = ReadJsonText(*name, "/templateName", TextRule::NonEmpty, sink).value_or("");
        }
        std::map<std::string, int> canvas;
        const auto readInt = [&sink](std::map<std::string, int>& into) {
            return
                [&sink, &into](const std::string& key, const nlohmann::json& value, const std::string& path) {
                    if (auto number = ReadJsonInt(value, path, 0, sink)) {
                        into[key] = *number;
                    }
                };
        };
        ReadSection(*json, "canvas", kCanvasKeys, sink, readInt(canvas));
        ReadSection(*json, "texts", kTextKeys, sink,
                    [&](const std::string& key, const nlohmann::json& value, const std::string& path) {
                        if (auto text = ReadJsonText(value, path, TextRule::AnyText, sink)) {
                            data._texts[key] = *text;
                        }
                    });
        std::map<std::string, int> layout;
        ReadSection(*json, "layout", kLayoutKeys, sink, readInt(layout));
        for (const auto& [key, value] : layout) {
            data._numbers[key] = static_cast<float>(value);
        }
        if (canvas.contains("referenceWidth") && canvas.contains("referenceHeight")) {
            data._referenceResolution = {static_cast<float>(canvas["referenceWidth"]),
                                         static_cast<float>(canvas["referenceHeight"])};
        }
        data._matchWidthOrHeight =
            static_cast<float>(std::min(canvas["matchWidthOrHeightPercent"], 100)) / 100.0f;
    }
    if (!report.IsClean()) {
        throw ContentError(file.parent_path(), std::move(report));
    }
    return data;
}
}  // namespace Velmora
