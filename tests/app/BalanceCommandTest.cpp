/*
 * Runs the balance command inside the test process and checks its exit code, output and error
 * text. Each case is a list of words that RunTollbrook parses with CLI11, gathering the outcome in
 * a CommandRun. One parameterized fixture expects success with exact output, the other expects
 * exit code 1, empty output and a fragment of the error message.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/BalanceCommand.h"

namespace Velmora::App {
namespace {

struct CommandRun {
    // Neither fixture expects -1, so a command that never sets its exit code fails the test.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Parses the words after `tollbrook` in-process, as main() will.
CommandRun RunTollbrook(std::vector<std::string> words) {
    CommandRun run;
    std::ostringstream out;
    std::ostringstream err;
    CLI::App root("tollbrook");
    // The command reports through these locals while parse runs, so the streams are copied into
    // the result only afterwards.
    AddBalanceCommand(root, run.exitCode, out, err);
    // CLI11's vector overload of parse takes the words last first: {"balance", "table"} has to be
    // passed as {"table", "balance"}.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    // A parse error is thrown out of this function instead of becoming an exit code;
    // NeedsASubcommand relies on that.
    root.parse(reversed);
    run.out = out.str();
    run.err = err.str();
    return run;
}

struct CommandCase {
    std::vector<std::string> words;
    std::string out;
};

// GoogleTest finds PrintTo by the argument's type and uses it to show the case as its words.
void PrintTo(const CommandCase& c, std::ostream* os) {
    for (const std::string& word : c.words) {
        *os << word << " ";
    }
}

class BalanceCommandPrints : public testing::TestWithParam<CommandCase> {};

TEST_P(BalanceCommandPrints, TheResult) {
    const CommandRun run = RunTollbrook(GetParam().words);
    // The error text is added so that a failed case shows what the command complained about.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().out);
}

// Two results share one line, as in "14 29". The value 1.01999998 is 1.02 held in a 32-bit float
// and printed with nine significant digits. "-0" is accepted as a whole number. The longest
// operation takes 15 arguments: three single values, then six l and six c values; its second case
// also passes a fractional minute count.
INSTANTIATE_TEST_SUITE_P(
    Eval, BalanceCommandPrints,
    testing::Values(CommandCase{{"balance", "eval", "GetPriceProduct", "3", "5", "2", "1"}, "1412\n"},
                    CommandCase{{"balance", "eval", "GetProfitProduct", "3", "1", "2"}, "14 29\n"},
                    CommandCase{{"balance", "eval", "GetBeltSpeedPercent", "1", "1"}, "1.01999998\n"},
                    CommandCase{{"balance", "eval", "GetBeltSpeedMaxLevel"}, "100\n"},
                    CommandCase{{"balance", "eval", "GetNeedCoinsForLevelUpOnLevel", "-0"}, "6\n"},
                    CommandCase{{"balance", "eval", "GetCoinsForOfflineEarnings", "600", "1", "1", "20"},
                                "1000\n"},
                    CommandCase{{"balance", "eval", "GetCoinsForOnlineOfflineEarnings", "1", "1", "1", "1",
                                 "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
                                "248\n"},
                    CommandCase{{"balance", "eval", "GetCoinsForOnlineOfflineEarnings", "0.5", "1", "1", "1",
                                 "1", "0", "0", "0", "0", "1", "1", "1", "1", "1", "1"},
                                "9\n"}));

// The culture sets the separators: a decimal comma for de-DE, a grouping comma for en-US. 1500 is
// shortened while -5000 is written in full. The last value is the largest signed 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Money, BalanceCommandPrints,
    testing::Values(CommandCase{{"balance", "money", "1500", "--culture", "de-DE"}, "1,5K\n"},
                    CommandCase{{"balance", "money", "-5000", "--culture", "en-US"}, "-5,000\n"},
                    CommandCase{{"balance", "money", "9223372036854775807", "--culture", "C"}, "9.22Qi\n"}));

// The cumulative column counts from before the first row printed: level 4 needs 116 but shows 278,
// and level 5 adds 151 to reach 429. Without --from the table starts at level 1. The CSV form
// leaves the opens field empty where the padded form would align columns.
INSTANTIATE_TEST_SUITE_P(Table, BalanceCommandPrints,
                         testing::Values(CommandCase{{"balance", "table", "--from", "4", "--to", "5",
                                                      "--csv"},
                                                     "level,need,reward,cumulative,opens\n"
                                                     "4,116,53,278,\n"
                                                     "5,151,60,429,3\n"},
                                         CommandCase{{"balance", "table", "--to", "1", "--location", "2"},
                                                     "level  need  reward  cumulative  opens\n"
                                                     "    1    26      36          26  1 2\n"}));

struct ErrorCase {
    std::vector<std::string> words;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.message;
}

// Messages are matched as fragments, so a case can pin down one part of a longer error text.
class BalanceCommandRefuses : public testing::TestWithParam<ErrorCase> {};

TEST_P(BalanceCommandRefuses, WithExitCode1AndAMessage) {
    const CommandRun run = RunTollbrook(GetParam().words);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// Two cases repeat the same three-argument call to check both the count complaint and the usage
// line that comes with it. 2147483648 is one more than a signed 32-bit integer holds, and 1e39
// lies beyond the largest 32-bit float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Eval, BalanceCommandRefuses,
    testing::Values(
        ErrorCase{{"balance", "eval", "GetPrice", "1"}, "unknown operation 'GetPrice'"},
        ErrorCase{{"balance", "eval"},
                  "GetPriceProduct idInLocation officeLevel locationId upgradeCostLevel\n"},
        ErrorCase{{"balance", "eval", "GetPriceProduct", "3", "5", "2"}, "takes 4 arguments, got 3"},
        ErrorCase{
            {"balance", "eval", "GetPriceProduct", "3", "5", "2"},
            "GetCoinsForOnlineOfflineEarnings minutes locationId beltSpeedLevels l1 l2 l3 l4 l5 l6 c1 c2 c3 "
            "c4 c5 c6\n"},
        ErrorCase{{"balance", "eval", "GetPriceProduct", "3", "x", "2", "1"},
                  "argument officeLevel of GetPriceProduct: 'x' is not a whole number"},
        ErrorCase{{"balance", "eval", "GetPriceProduct", "3", "5", "2147483648", "1"},
                  "argument locationId of GetPriceProduct: '2147483648'"},
        ErrorCase{{"balance", "eval", "GetPriceProduct", "1.5", "5", "2", "1"}, "argument idInLocation"},
        ErrorCase{
            {"balance", "eval", "GetCoinsForOfflineEarnings", "1e39", "1", "1", "1"},
            "argument seconds of GetCoinsForOfflineEarnings: '1e39' is not a number in the 32-bit float"}));

// 9223372036854775808 is one past the signed 64-bit maximum. The table cases cover a reversed
// range and a start below level 1.
INSTANTIATE_TEST_SUITE_P(
    MoneyAndTable, BalanceCommandRefuses,
    testing::Values(ErrorCase{{"balance", "money", "12abc"}, "VALUE: '12abc' is not a whole number"},
                    ErrorCase{{"balance", "money", "9223372036854775808"}, "VALUE: '9223372036854775808'"},
                    ErrorCase{{"balance", "money", "1", "--culture", "xx-YY"}, "unknown culture 'xx-YY'"},
                    ErrorCase{{"balance", "table", "--from", "9", "--to", "3"}, "--from 9 --to 3"},
                    ErrorCase{{"balance", "table", "--from", "0"}, "need 1 <= --from"}));

// CLI11 itself rejects the missing subcommand, so the result is an exception and not exit code 1.
TEST(BalanceCommand, NeedsASubcommand) {
    EXPECT_THROW(RunTollbrook({"balance"}), CLI::RequiredError);
}

}  // namespace
}  // namespace Velmora::App
