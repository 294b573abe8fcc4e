/*
 * Reads one interface file, which holds a template name, canvas settings, texts and layout
 * numbers, and serves the texts and numbers by key. The key tables below decide what Read asks the
 * file for and so what Text and Number can answer. Read goes through the whole file before it
 * decides, so all problems are gathered together, and then gives either complete data or nothing.
 * Load does the same for a single file but throws instead of answering nothing.
 */
#include "catalogs/InterfaceData.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string_view>

#include "catalogs/ContentError.h"
#include "catalogs/JsonReader.h"

namespace Velmora {

namespace {

// Read asks each interface file for all of these and stores them under the same spelling. To add a
// text, put its key here and in the interface files; a key that is only in a file is an unknown
// key, and one that is in neither makes Text throw.
constexpr std::string_view kTextKeys[] = {"coins",
                                          "level",
                                          "levelUp",
                                          "levelProgress",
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
                                          "productName",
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
                                          "levelUpOfficeOpens",
                                          "levelUpLocationOpens",
                                          "collectCoins",
                                          "offlineAway",
                                          "collect",
                                          "earnedCoins",
                                          "settingsTitle",
                                          "settingsSound",
                                          "settingsMusic",
                                          "settingsVibration",
                                          "changeLocationTitle",
                                          "locationLevel",
                                          "locationProfit",
                                          "locationHere",
                                          "collectX2",
                                          "boosterAllGold",
                                          "boosterX2Money",
                                          "boosterAllGoldTimer",
                                          "boosterX2MoneyTimer"};

// The layout numbers, in canvas units unless named otherwise. Spacings and corner radii may be 0;
// every size is at least 1.
constexpr std::string_view kSpacingKeys[] = {"margin", "cornerRadius", "shopRowSpacing",
                                             "transitionMilliseconds"};
// Percentages, times, speeds and counts are in this table too and share the bounds of the sizes, 1
// to MaxUnits. A new value that has to allow 0 belongs in the spacing table instead. As with the
// texts, a key added here is asked of every interface file.
constexpr std::string_view kSizeKeys[] = {"columnMaxAspectPercent",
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
                                          "locationWindowHeight",
                                          "locationRowHeight",
                                          "gearSize",
                                          "gearLeft",
                                          "settingsWindowHeight",
                                          "settingsRowHeight",
                                          "switchWidth",
                                          "switchHeight",
                                          "tutorialFingerSize",
                                          "tutorialSimpleFingerSize",
                                          "touchMarkerSize",
                                          "touchMilliseconds",
                                          "pulseMinPercent",
                                          "pulseMaxPercent",
                                          "pulseSpeedPercent",
                                          "tabIconSize",
                                          "panelCloseSize",
                                          "floaterOutline",
                                          "burstCoins",
                                          "burstRadius",
                                          "burstCoinSpeed",
                                          "popPercent",
                                          "popMilliseconds",
                                          "sparkleSize",
                                          "sparkleMilliseconds",
                                          "raysSize",
                                          "raysDegreesPerSecond",

                                          "boosterButtonSize",
                                          "boosterRingWidth",
                                          "boosterTimerWidth",
                                          "boosterTimerHeight",
                                          "boosterAllGoldIntervalSeconds",
                                          "boosterAllGoldShowSeconds"};

}  // namespace

// Answers a reference into this object's map, so it must not be used after the InterfaceData is
// gone.
const std::string& InterfaceData::Text(const std::string& key) const {
    const auto found = _texts.find(key);
    // Asking for an unlisted key is a mistake in the calling code, not in the content, so it
    // raises logic_error and names the key. Returning an empty string would hide a misspelled key.
    if (found == _texts.end()) {
        throw std::logic_error("interface data has no text '" + key + "'");
    }
    return found->second;
}

// Looks the key up among the spacings and the sizes alike, as both tables fill one map. The file
// holds whole numbers; they are kept as float, so callers can calculate with them without
// converting.
float InterfaceData::Number(const std::string& key) const {
    const auto found = _numbers.find(key);
    // 0 is a valid spacing, so it could not serve as a sign for a missing key; the lookup throws
    // instead.
    if (found == _numbers.end()) {
        throw std::logic_error("interface data has no layout number '" + key + "'");
    }
    return found->second;
}

std::optional<InterfaceData> InterfaceData::Read(const std::filesystem::path& file,
                                                 ContentProblemSink& sink) {
    // The sink may already have counted problems from before this call. Only those added from here
    // on decide whether this file is accepted.
    const std::size_t before = sink.Count();
    const std::optional<nlohmann::json> json = ParseJsonFile(file, sink);
    // A file that cannot be parsed has no values to check, so this is the only early way out; from
    // here on every part is read even after a problem.
    if (!json) {
        return std::nullopt;
    }
    InterfaceData data;
    JsonObjectReader root(*json, "", sink);
    // An unreadable name becomes an empty string for now. It never reaches a caller, because the
    // count at the end rejects the data.
    data._templateName = root.Text("templateName", TextRule::NonEmpty).value_or("");
    {
        // Each nested object has a block of its own, so its reader cannot be used by mistake for
        // the keys of the next one.
        JsonObjectReader canvas = root.Object("canvas");
        // The reference size must be at least 1 in both directions, so later code can divide by
        // it.
        const std::optional<int> width = canvas.Int("referenceWidth", 1, MaxUnits);
        const std::optional<int> height = canvas.Int("referenceHeight", 1, MaxUnits);
        const std::optional<int> match = canvas.Int("matchWidthOrHeightPercent", 0, 100);
        // The order carries meaning: the index found is compared with 1 below, which stands for
        // "expand". Swapping the names would swap the two modes.
        constexpr std::array<std::string_view, 2> modes = {"matchWidthOrHeight", "expand"};
        const std::optional<std::size_t> mode = canvas.Choice("screenMatchMode", modes);
        // The call is given no list of keys, so what counts as known can only come from the keys
        // asked for before it. It therefore stays last in each block; a key read after it would be
        // reported as unknown.
        canvas.ReportUnknownKeys();
        // An unreadable mode counts as index 0, "matchWidthOrHeight", so that reading can go on.
        data._expandToFit = mode.value_or(0) == 1;
        // Set only when both sides are known, so that the resolution is never half read.
        if (width && height) {
            data._referenceResolution = {static_cast<float>(*width), static_cast<float>(*height)};
        }
        // The file gives a whole percentage and the canvas value is a fraction: 50 becomes 0.5 and
        // 100 becomes 1.0. The cast to float comes before the division, as whole-number division
        // would turn 50 into 0.
        data._matchWidthOrHeight = static_cast<float>(match.value_or(0)) / 100.0f;
    }
    {
        JsonObjectReader texts = root.Object("texts");
        for (const std::string_view key : kTextKeys) {
            // AnyText lets a text be left empty on purpose. A key without a usable value is not
            // stored, and reading goes on to the next one, so a file with three bad texts shows
            // all three in one run.
            if (auto text = texts.Text(key, TextRule::AnyText)) {
                data._texts.emplace(key, *text);
            }
        }
        texts.ReportUnknownKeys();
    }
    {
        JsonObjectReader layout = root.Object("layout");
        // Taking a span lets one function read both tables although their lengths differ; only the
        // lower bound changes from call to call. The upper bound is MaxUnits for both.
        const auto readAll = [&](std::span<const std::string_view> keys, int minimum) {
            for (const std::string_view key : keys) {
                if (auto number = layout.Int(key, minimum, MaxUnits)) {
                    // Both tables go into one map, and emplace keeps the first value for a key, so
                    // a key must not be in both.
                    data._numbers.emplace(key, static_cast<float>(*number));
                }
            }
        };
        // With these bounds a "margin" of 0 is accepted, while a "fontSmall" of 0 is reported.
        readAll(kSpacingKeys, 0);
        readAll(kSizeKeys, 1);
        // Must follow both readAll calls: after the first one alone, the size keys would not have
        // been asked for yet.
        layout.ReportUnknownKeys();
    }
    // The keys of the nested objects were handled by their own readers; this covers the top level,
    // such as a misspelled "texts".
    root.ReportUnknownKeys();
    if (sink.Count() != before) {
        return std::nullopt;
    }
    return data;
}

// For reading one interface file without the rest of the folder. The helper supplies a fresh
// report and sink, and throws a ContentError with all problems of the file when Read answers
// nothing. Matching the template with the interface catalog is not part of this; GameContent does
// that.
InterfaceData InterfaceData::Load(const std::filesystem::path& file) {
    return ReadContentFileOrThrow<InterfaceData>(
        file, [](const std::filesystem::path& path, ContentProblemSink& sink) { return Read(path, sink); });
}

}  // namespace Velmora
