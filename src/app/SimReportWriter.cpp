/*
 * Writes a finished SimReport to a stream, either as one line of JSON for programs or as aligned
 * text for people. The two writers are independent and only read the report, so a new field has to
 * be added to each by hand. The JSON carries unrounded numbers and also the haptics and sounds,
 * which the table leaves out.
 */
#include "app/SimReportWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Velmora::App {

void WriteReportJson(const SimReport& report, std::ostream& out) {
    // The ordered variant keeps keys in the order they are assigned below; the plain json type
    // would sort them by name.
    nlohmann::ordered_json json;
    json["gameSeconds"] = report.gameSeconds;
    json["wallSeconds"] = report.wallSeconds;
    json["speedRatio"] = report.speedRatio;
    json["seed"] = report.seed;
    json["bot"] = report.bot;
    json["location"] = report.location;
    json["level"] = report.level;
    json["progress"] = report.progress;
    json["coins"] = report.coins;
    json["coinsEarned"] = report.coinsEarned;
    // Created explicitly so that a run without level-ups prints []; a key first touched by
    // push_back would be missing altogether. The offices and travels below follow the same rule.
    json["levelUps"] = nlohmann::ordered_json::array();
    for (const auto& up : report.levelUps) {
        // nlohmann reads a braced list of pairs that each start with a string as an object, so
        // this appends {"level":2,"gameSeconds":61.5}, not nested arrays.
        json["levelUps"].push_back({{"level", up.level}, {"gameSeconds", up.gameSeconds}});
    }
    const ParcelCounts& p = report.parcels;
    json["parcels"] = {
        {"created", p.created},   {"collected", p.collected}, {"shipped", p.shipped},
        {"tapped", p.tapped},     {"onBelts", p.onBelts},     {"inStock", p.inStock},
        {"onTrucks", p.onTrucks}, {"unloaded", p.unloaded},   {"viaBeltElements", p.viaBeltElements}};
    json["purchases"] = {{"product", report.purchases.product},
                         {"officeShop", report.purchases.officeShop},
                         {"officeWindow", report.purchases.officeWindow}};
    json["offices"] = nlohmann::ordered_json::array();
    for (const auto& office : report.offices) {
        json["offices"].push_back({{"idInLocation", office.idInLocation},
                                   {"level", office.level},
                                   {"maxStockLevel", office.maxStockLevel},
                                   {"truckCapacityLevel", office.truckCapacityLevel},
                                   {"truckSpeedLevel", office.truckSpeedLevel}});
    }
    json["travels"] = nlohmann::ordered_json::array();
    for (const auto& travel : report.travels) {
        json["travels"].push_back(
            {{"location", travel.location}, {"level", travel.level}, {"gameSeconds", travel.gameSeconds}});
    }
    json["backgroundIncome"] = report.backgroundIncome;
    const SimAds& ads = report.ads;
    json["ads"] = {{"requested", ads.requested},
                   {"shown", ads.shown},
                   {"rewarded", ads.rewarded},
                   {"loadFailures", ads.loadFailures},
                   {"revenueReports", ads.revenueReports}};
    json["boosters"] = {{"allGold", report.boosters.allGold}, {"x2Money", report.boosters.x2Money}};
    // Starts as an empty object for the same reason: with no tutorial entries the reader still
    // finds {}.
    json["tutorial"] = nlohmann::ordered_json::object();
    for (const auto& [key, state] : report.tutorial) {
        json["tutorial"][key] = state;
    }
    json["violations"] = report.violations;
    json["haptics"] = report.haptics;
    json["sounds"] = report.sounds;
    // dump() without an indent gives a single line. It builds the whole text before anything is
    // written, so if it throws, as it does on a string that is not valid UTF-8, the stream has
    // received nothing.
    out << json.dump() << '\n';
}

// Labels are padded to 15 characters so the values line up; keep that width for a new row.
void WriteReportTable(const SimReport& report, std::ostream& out) {
    // With 3600 game seconds, 2.5 wall seconds and a ratio of 1440 this prints "3600.0 s in 2.500
    // s wall (1440x)".
    out << fmt::format("game time      {:.1f} s in {:.3f} s wall ({:.0f}x)\n", report.gameSeconds,
                       report.wallSeconds, report.speedRatio);
    out << fmt::format("seed, bot      {}, {}\n", report.seed, report.bot);
    out << fmt::format("location       {}\n", report.location);
    out << fmt::format("level          {} (progress {:.3f})\n", report.level, report.progress);
    out << fmt::format("coins          {} (earned {})\n", report.coins, report.coinsEarned);
    for (const auto& up : report.levelUps) {
        out << fmt::format("level up       {} at {:.1f} s\n", up.level, up.gameSeconds);
    }
    const ParcelCounts& p = report.parcels;
    out << fmt::format("parcels        created {}, collected {}, shipped {}, tapped {}\n", p.created,
                       p.collected, p.shipped, p.tapped);
    // These counts overlap, so they do not add up to `created`. As SimObserver counts them,
    // `unloaded` includes parcels that were already collected when their location went, and "via
    // belt elements" tells of a parcel's road, not of where it ended.
    out << fmt::format(
        "               on belts {}, in stock {}, on trucks {}, unloaded {}, via belt elements {}\n",
        p.onBelts, p.inStock, p.onTrucks, p.unloaded, p.viaBeltElements);
    for (const auto& travel : report.travels) {
        out << fmt::format("travel         to location {} at level {}, {:.1f} s\n", travel.location,
                           travel.level, travel.gameSeconds);
    }
    out << fmt::format("background     {} coins from the other locations\n", report.backgroundIncome);
    out << fmt::format("purchases      product {}, office shop {}, office window {}\n",
                       report.purchases.product, report.purchases.officeShop, report.purchases.officeWindow);
    out << "office  level  max stock  truck capacity  truck speed\n";
    for (const auto& o : report.offices) {
        // The widths 6, 5, 9, 14 and 11 are the lengths of the headings above, so a renamed
        // heading needs a new width here. A longer value is not cut but pushes the rest of its row
        // to the right.
        out << fmt::format("{:>6}  {:>5}  {:>9}  {:>14}  {:>11}\n", o.idInLocation, o.level, o.maxStockLevel,
                           o.truckCapacityLevel, o.truckSpeedLevel);
    }
    out << fmt::format(
        "ads            requested {}, shown {}, rewarded {}, load failures {}, revenue reports {}\n",
        report.ads.requested, report.ads.shown, report.ads.rewarded, report.ads.loadFailures,
        report.ads.revenueReports);
    out << fmt::format("boosters       all gold {}, x2 money {}\n", report.boosters.allGold,
                       report.boosters.x2Money);
    for (const auto& [key, state] : report.tutorial) {
        // The key is padded to 26 characters, so only a shorter one leaves a space before its
        // state.
        out << fmt::format("tutorial       {:<26}{}\n", key, state);
    }
    // Printed last, one line for each entry; a run without violations ends with the rows above.
    for (const auto& violation : report.violations) {
        out << "VIOLATION      " << violation << '\n';
    }
}

}  // namespace Velmora::App
