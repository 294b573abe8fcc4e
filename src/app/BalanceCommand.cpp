/*
 * Adds the subcommands that compute balance figures from command-line text: a single operation,
 * the money text of an amount, and a table by player level. Each Add function registers options
 * whose storage is shared with a callback, so the values are still there when parsing fills them
 * and the callback runs. The callbacks go through Guarded, which prints a UsageError and sets the
 * exit code. For eval, a table of Operation entries pairs each name with a function that parses
 * the words, calls BalanceManager and turns the result into text.
 */
#include "app/BalanceCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/PlayOptions.h"
#include "economy/AbbreviationMoney.h"
#include "economy/BalanceManager.h"
#include "economy/Culture.h"

namespace Velmora::App {

namespace {

using Engine::BalanceManager;
using Engine::PerOffice;

// The status RunCommandLine also returns for the usage errors CLI11 finds itself, so both kinds of
// wrong call look the same to a script.
constexpr int usageError = kExitError;

// A wrong call: its message goes to the user as it is.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Accepts the text only when the whole of it is one number in range: from_chars stops at the first
// character it can't use, so "12x" fails on stop != end. It skips no leading blanks, takes no
// leading plus sign and ignores the locale.
template <class Number>
Number ParseNumber(std::string_view text, std::string_view what, std::string_view expected) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        throw UsageError(std::string(what) + ": '" + std::string(text) + "' is not " + std::string(expected));
    }
    return value;
}

// Bound operations may take float and int parameters only. Any other type stops the build at the
// static_assert, until a branch with its own wording for the error is added.
template <class Parameter>
Parameter ParseArgument(std::string_view text, std::string_view what) {
    if constexpr (std::is_same_v<Parameter, float>) {
        return ParseNumber<float>(text, what, "a number in the 32-bit float range");
    } else {
        static_assert(std::is_same_v<Parameter, int>);
        return ParseNumber<int>(text, what, "a whole number in the 32-bit integer range");
    }
}

std::string ToText(int value) {
    return std::to_string(value);
}
std::string ToText(Money value) {
    return std::to_string(value);
}
// Nine significant digits are enough to tell any two 32-bit floats apart, so the printed text
// reads back as the same value. 0.1f prints as 0.100000001.
std::string ToText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}
// Must stay below the single-value overloads: for built-in number types, a template finds only the
// functions declared before it.
template <class Element>
std::string ToText(const std::array<Element, 2>& pair) {
    return ToText(pair[0]) + " " + ToText(pair[1]);
}

// The names are views, so they must point at text that lives as long as the program, as string
// literals do. run indexes its texts without checking, so the caller must first compare their
// number with arguments.size().
struct Operation {
    std::string_view name;
    std::vector<std::string_view> arguments;
    std::function<std::string(const BalanceManager&, const std::vector<std::string>&)> run;
};

// Gives the start of a parse error, such as "argument level of GetProfitProduct".
std::string Describe(std::string_view name, const std::vector<std::string_view>& arguments,
                     std::size_t index) {
    return "argument " + std::string(arguments[index]) + " of " + std::string(name);
}

// Binds an operation of the manager by its member pointer: its parameter types say how each
// argument is parsed, and the braced list parses them left to right so the first bad one is named.
template <class Result, class... Parameters>
Operation Bind(std::string_view name, std::vector<std::string_view> arguments,
               Result (BalanceManager::*function)(Parameters...) const) {
    // Captures copies, because the function outlives this call. The copy of arguments is taken
    // here, before the return statement moves the original away.
    auto run = [function, name, arguments](const BalanceManager& balance,
                                           const std::vector<std::string>& texts) {
        // The index sequence pairs texts[I] with the parameter type at position I. The name list
        // must therefore be as long as the method's parameter list: Evaluate counts words against
        // the names, not against the parameters.
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            const std::tuple<Parameters...> values{
                ParseArgument<Parameters>(texts[I], Describe(name, arguments, I))...};
            return ToText(std::apply([&](auto... v) { return (balance.*function)(v...); }, values));
        }
        (std::index_sequence_for<Parameters...>{});
    };
    return Operation{name, std::move(arguments), std::move(run)};
}

// Written by hand because two parameters of this operation are PerOffice arrays, which
// ParseArgument can't produce. The command line gives them as single numbers, l1 to l6 and c1 to
// c6, and run gathers them.
Operation BindLocationIncome() {
    constexpr std::string_view name = "GetCoinsForOnlineOfflineEarnings";
    const std::vector<std::string_view> arguments{"minutes", "locationId", "beltSpeedLevels",
                                                  "l1",      "l2",         "l3",
                                                  "l4",      "l5",         "l6",
                                                  "c1",      "c2",         "c3",
                                                  "c4",      "c5",         "c6"};
    auto run = [name, arguments](const BalanceManager& balance, const std::vector<std::string>& texts) {
        auto integer = [&](std::size_t i) {
            return ParseArgument<int>(texts[i], Describe(name, arguments, i));
        };
        const float minutes = ParseArgument<float>(texts[0], Describe(name, arguments, 0));
        const int locationId = integer(1);
        const int beltSpeedLevels = integer(2);
        PerOffice levels{};
        PerOffice capacities{};
        // The first three texts are single values. With six entries in each array, texts 3 to 8
        // fill levels and texts 9 to 14 fill capacities. Reading in this order also means that the
        // first bad argument is the one named.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            levels[i] = integer(3 + i);
        }
        for (std::size_t i = 0; i < capacities.size(); ++i) {
            capacities[i] = integer(3 + levels.size() + i);
        }
        return ToText(balance.GetCoinsForOnlineOfflineEarnings(minutes, locationId, beltSpeedLevels, levels,
                                                               capacities));
    };
    return Operation{name, arguments, std::move(run)};
}

const std::vector<Operation>& Operations() {
    using B = BalanceManager;
    // Built once, on first use. Names must be listed in the order of the method's parameters,
    // since values are matched by position and a swapped pair of ints would go unnoticed. The
    // order of the entries is the order of the help text.
    static const std::vector<Operation> operations{
        Bind("GetAccessLevelOffice", {"idInLocation", "idLocation"}, &B::GetAccessLevelOffice),
        Bind("GetProfitProduct", {"idInLocation", "level", "idLocation"}, &B::GetProfitProduct),
        Bind("GetPriceProduct", {"idInLocation", "officeLevel", "locationId", "upgradeCostLevel"},
             &B::GetPriceProduct),
        Bind("GetCoefficientUpgradeCost", {"locationId", "upgradeCostLevel"}, &B::GetCoefficientUpgradeCost),
        Bind("GetBonusTapGoldenPackage", {"productLevel", "locationId"}, &B::GetBonusTapGoldenPackage),
        Bind("GetProfitUpgradeCost", {"locationId", "level"}, &B::GetProfitUpgradeCost),
        Bind("GetPriceOfficeMaxStock", {"level", "locationId", "upgradeCostLevel", "idInLocation"},
             &B::GetPriceOfficeMaxStock),
        Bind("GetPriceOfficeTruckCapacity", {"level", "locationId", "upgradeCostLevel", "idInLocation"},
             &B::GetPriceOfficeTruckCapacity),
        Bind("GetPriceOfficeTruckSpeed", {"level", "locationId", "upgradeCostLevel", "idInLocation"},
             &B::GetPriceOfficeTruckSpeed),
        Bind("GetProfitOfficeMaxStock", {"level"}, &B::GetProfitOfficeMaxStock),
        Bind("GetProfitOfficeTruckCapacity", {"level"}, &B::GetProfitOfficeTruckCapacity),
        Bind("GetProfitOfficeTruckSpeed", {"level"}, &B::GetProfitOfficeTruckSpeed),
        Bind("GetBeltSpeedPercent", {"idInLocation", "level"}, &B::GetBeltSpeedPercent),
        Bind("GetProfitBeltSpeed", {"locationId", "level"}, &B::GetProfitBeltSpeed),
        Bind("GetPriceBeltSpeed", {"locationId", "locationLevel", "upgradeCostLevel"}, &B::GetPriceBeltSpeed),
        Bind("GetPriceUpgradeCost", {"locationId", "level"}, &B::GetPriceUpgradeCost),
        Bind("GetPriceGoldenPackage", {"locationId", "locationLevel", "upgradeCostLevel"},
             &B::GetPriceGoldenPackage),
        Bind("GetProfitGoldenPackage", {"locationId", "level"}, &B::GetProfitGoldenPackage),
        Bind("GetPriceOfflineEarnings", {"locationId", "locationLevel", "upgradeCostLevel"},
             &B::GetPriceOfflineEarnings),
        Bind("GetProfitOfflineEarnings", {"locationId", "level"}, &B::GetProfitOfflineEarnings),
        Bind("GetBeltSpeedMaxLevel", {}, &B::GetBeltSpeedMaxLevel),
        Bind("GetUpgradeCostMaxLevel", {}, &B::GetUpgradeCostMaxLevel),
        Bind("GetlGoldenPackageMaxLevel", {}, &B::GetlGoldenPackageMaxLevel),
        Bind("GetOfflineEarningsMaxLevel", {}, &B::GetOfflineEarningsMaxLevel),
        Bind("GetNeedCoinsForLevelUpOnLevel", {"level"}, &B::GetNeedCoinsForLevelUpOnLevel),
        Bind("GetCoinsForLevelUp", {"level"}, &B::GetCoinsForLevelUp),
        BindLocationIncome(),
        Bind("GetCoinsForOfflineEarnings", {"seconds", "locationId", "levelOffline", "generalLevel"},
             &B::GetCoinsForOfflineEarnings),
        Bind("GetDurationBoosterAllGold", {}, &B::GetDurationBoosterAllGold),
        Bind("GetDurationBoosterX2Money", {"step"}, &B::GetDurationBoosterX2Money),
        Bind("GetChanceDropGoldPostSubject", {"locationId", "locationLevel"},
             &B::GetChanceDropGoldPostSubject),
    };
    return operations;
}

// Serves both as the footer of eval's help and as the tail of its usage errors. The sentence about
// types is fixed text, so a new float argument under another name needs it changed too.
std::string OperationList() {
    std::string list =
        "Operations and their arguments (minutes and seconds are 32-bit floats, every other argument a "
        "32-bit integer):\n";
    for (const Operation& operation : Operations()) {
        list += "  " + std::string(operation.name);
        for (std::string_view argument : operation.arguments) {
            list += " " + std::string(argument);
        }
        list += "\n";
    }
    return list;
}

// Takes the operation's name from words[0] and its arguments from the rest. For example,
// "GetProfitProduct 1 5 2" passes idInLocation 1, level 5 and idLocation 2.
std::string Evaluate(const std::vector<std::string>& words) {
    if (words.empty()) {
        throw UsageError("balance eval: no operation named.\n" + OperationList());
    }
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    for (const Operation& operation : Operations()) {
        if (operation.name != words[0]) {
            continue;
        }
        // This check has to come before run, which reads one text per parameter without looking at
        // the size.
        if (arguments.size() != operation.arguments.size()) {
            throw UsageError("balance eval: " + words[0] + " takes " +
                             std::to_string(operation.arguments.size()) + " arguments, got " +
                             std::to_string(arguments.size()) + ".\n" + OperationList());
        }
        return operation.run(BalanceManager{}, arguments);
    }
    throw UsageError("balance eval: unknown operation '" + words[0] + "'.\n" + OperationList());
}

// An empty culture name means that --culture was not given, and selects the conversion without a
// culture. The value arrives as text so that ParseNumber can refuse it with its own message.
std::string MoneyText(const std::string& value, const std::string& cultureName) {
    const Money coins = ParseNumber<Money>(value, "balance money: VALUE", "a whole number of coins (64-bit)");
    if (cultureName.empty()) {
        return AbbreviationMoney::ConvertToKMT(coins);
    }
    const std::optional<Culture> culture = Culture::Find(cultureName);
    if (!culture) {
        // Only the error needs this list. "invariant" is written into the message by hand, ahead
        // of the names from KnownNames.
        std::string known;
        for (const std::string& name : Culture::KnownNames()) {
            known += " " + name;
        }
        throw UsageError("balance money: unknown culture '" + cultureName + "'; known: invariant" + known);
    }
    return AbbreviationMoney::ConvertToKMT(coins, *culture);
}

// The 0 in `to` is no marker for "not given"; PrintTable asks toOption for that. So an explicit
// --to 0 is refused instead of giving the default. toOption must be set before PrintTable runs,
// and the option itself belongs to the subcommand.
struct TableOptions {
    int from = 1;
    int to = 0;
    CLI::Option* toOption = nullptr;
    int location = 1;
    bool csv = false;
};

// Keeps the running total at the limit instead of letting it wrap. A sum can only pass the upper
// limit when b is positive and the lower one when b is negative, so the sign of b picks the limit:
// the maximum plus 1 stays the maximum.
Money SaturatingAdd(Money a, Money b) {
    Money sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<Money>::max() : std::numeric_limits<Money>::min();
    }
    return sum;
}

// Offices open once the player's level reaches their access level; the first two from the start.
std::string OfficesOpeningAt(const BalanceManager& balance, int level, int location) {
    std::string positions;
    for (int position = 1; position <= 6; ++position) {
        // Access levels below 1 are raised to 1, because the table starts at level 1 and would
        // otherwise never show those offices.
        if (std::max(1, balance.GetAccessLevelOffice(position, location)) == level) {
            positions += (positions.empty() ? "" : " ") + std::to_string(position);
        }
    }
    return positions;
}

using TableRow = std::array<std::string, 5>;

void PrintRows(std::ostream& out, const std::vector<TableRow>& rows, bool csv) {
    // The widths cover the heading row as well, so all rows must be known before the first is
    // printed.
    std::array<std::size_t, 5> widths{};
    for (const TableRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    for (const TableRow& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (csv) {
                // Cells are written without quotes, which works because they hold only words,
                // numbers and positions separated by blanks, never a comma.
                line += (i > 0 ? "," : "") + row[i];
            } else if (i + 1 < row.size()) {
                // Right-aligns every column but the last: a cell "25" in a column of width 5 gets
                // three blanks before it and the two-blank gap after it.
                line += std::string(widths[i] - row[i].size(), ' ') + row[i] + "  ";
            } else {
                line += row[i];
            }
        }
        // Removes the gap left at the end when the last cell is empty. For a line of blanks only,
        // find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is cleared.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << "\n";
    }
}

// Far enough for every office of the location to open.
int DefaultLastLevel(int location) {
    // Location 2 gives 50. The division tests the limit before multiplying, so a huge location id
    // yields the largest int instead of overflowing.
    constexpr int levelsPerLocation = 25;
    if (location > std::numeric_limits<int>::max() / levelsPerLocation) {
        return std::numeric_limits<int>::max();
    }
    return levelsPerLocation * location;
}

void PrintTable(std::ostream& out, const TableOptions& options) {
    const int to = options.toOption->count() > 0 ? options.to : DefaultLastLevel(options.location);
    // Also guarantees that the loop below ends, since it starts at 1 and stops only when level
    // equals `to`.
    if (options.from < 1 || to < options.from) {
        throw UsageError("balance table: need 1 <= --from <= --to, got --from " +
                         std::to_string(options.from) + " --to " + std::to_string(to));
    }
    const BalanceManager balance;
    std::vector<TableRow> rows{{"level", "need", "reward", "cumulative", "opens"}};
    Money cumulative = 0;
    // Starts at 1 even when --from is higher, because the cumulative column counts the levels
    // before it. With --from 10 --to 12, three rows are shown, and their totals include levels 1
    // to 9.
    for (int level = 1;; ++level) {
        const Money need = balance.GetNeedCoinsForLevelUpOnLevel(level);
        cumulative = SaturatingAdd(cumulative, need);
        if (level >= options.from) {
            rows.push_back({std::to_string(level), std::to_string(need),
                            std::to_string(balance.GetCoinsForLevelUp(level)), std::to_string(cumulative),
                            OfficesOpeningAt(balance, level, options.location)});
        }
        // Leaves before the increment: `to` may be the largest int, and a `level <= to` condition
        // would then overflow level.
        if (level == to) {
            break;
        }
    }
    PrintRows(out, rows, options.csv);
}

// Runs one subcommand's work, turning a wrong call into its message and exit code 1.
std::function<void()> Guarded(std::function<void()> work, int& exitCode, std::ostream& err) {
    // exitCode and err are held by reference and must outlive the parse that runs this callback.
    // Only UsageError is caught; any other exception passes through and leaves exitCode as it was.
    return [work = std::move(work), &exitCode, &err] {
        try {
            work();
            exitCode = 0;
        } catch (const UsageError& error) {
            err << error.what() << "\n";
            exitCode = usageError;
        }
    };
}

void AddEval(CLI::App& balance, int& exitCode, std::ostream& out, std::ostream& err) {
    // Parsing writes into this vector after AddEval has returned; the callback's copy of the
    // pointer keeps it alive.
    auto words = std::make_shared<std::vector<std::string>>();
    CLI::App* eval = balance.add_subcommand("eval", "Evaluate one balance operation: eval NAME ARG...");
    // Not marked as required, so that a bare `eval` reaches Evaluate, whose error lists the
    // operations.
    eval->add_option("words", *words, "the operation's name, then its arguments in declaration order");
    eval->footer(OperationList());
    eval->callback(Guarded([words, &out] { out << Evaluate(*words) << "\n"; }, exitCode, err));
}

void AddMoney(CLI::App& balance, int& exitCode, std::ostream& out, std::ostream& err) {
    auto value = std::make_shared<std::string>();
    auto culture = std::make_shared<std::string>();
    CLI::App* money = balance.add_subcommand("money", "Print the money text of a number of coins");
    money->add_option("VALUE", *value, "coins, a 64-bit integer")->required();
    money->add_option("--culture", *culture, "culture for the separators (en-US, de-DE, fr-FR, ru-RU, ...)");
    money->callback(
        Guarded([value, culture, &out] { out << MoneyText(*value, *culture) << "\n"; }, exitCode, err));
}

// CLI11 refuses a location below 1 during parsing, whereas the level range is left to PrintTable,
// because the default of --to depends on the location.
void AddTable(CLI::App& balance, int& exitCode, std::ostream& out, std::ostream& err) {
    auto options = std::make_shared<TableOptions>();
    CLI::App* table = balance.add_subcommand(
        "table",
        "Per player level: coins needed, level-up reward, cumulative coins, office positions opening");
    table->add_option("--from", options->from, "first level shown (default 1)");
    options->toOption = table->add_option("--to", options->to, "last level shown (default 25 x location)");
    table->add_option("--location", options->location, "location id (default 1)")->check(CLI::PositiveNumber);
    table->add_flag("--csv", options->csv, "comma-separated output");
    table->callback(Guarded([options, &out] { PrintTable(out, *options); }, exitCode, err));
}

}  // namespace

CLI::App* AddBalanceCommand(CLI::App& root, int& exitCode, std::ostream& out, std::ostream& err) {
    CLI::App* balance = root.add_subcommand("balance", "Balance formulas, money text and progression tables");
    // Exactly one of the subcommands must be named; `balance` alone is a usage error.
    balance->require_subcommand(1);
    AddEval(*balance, exitCode, out, err);
    AddMoney(*balance, exitCode, out, err);
    AddTable(*balance, exitCode, out, err);
    return balance;
}

}  // namespace Velmora::App
