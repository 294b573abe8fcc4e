/*
 * Runs a table of command lines through RunCommandLine and checks the exit status and the printed
 * words for each. The loop builds an argument array, captures both output streams around the call
 * and searches their joined text, so a row need not say which stream it expects. A new case needs
 * only a new row in the table.
 */
#include "app/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Velmora::App {
namespace {

struct UsageCase {
    std::vector<const char*> words;
    int status;
    std::string says;  // on stderr (or stdout for help)
};

// The seed rows sit on both sides of the unsigned 64-bit range: -1 is one below it and
// 18446744073709551616 is one above its largest value.
const std::vector<UsageCase> kUsage = {
    {{"--frames", "0"}, 1, "expected a whole number from 1 to 2147483647, got '0'"},
    {{"--frames", "-3"}, 1, "from 1 to 2147483647"},
    {{"--seed", "-1"}, 1, "expected a whole number from 0 to 18446744073709551615, got '-1'"},
    {{"--seed", "18446744073709551616"}, 1, "from 0 to 18446744073709551615"},
    {{"--location", "0"}, 1, "from 1 to 2147483647"},
    {{"--no-such-option"}, 1, "no-such-option"},
    {{"sim", "--seconds", "nan"}, 1, "expected a number greater than 0 and at most 10000000, got 'nan'"},
    {{"sim", "--seconds", "inf"}, 1, "got 'inf'"},
    {{"sim", "--seconds", "0"}, 1, "greater than 0"},
    {{"sim", "--seconds", "60", "--seed", "-1"}, 1, "got '-1'"},
    {{"sim"}, 1, "--seconds is required"},
    {{"balance", "money"}, 1, "VALUE is required"},
    {{"sim", "--help"}, 0, "Exit status: 0 when every invariant held"},
    {{"--help"}, 0, "4 when a commit of the save failed"},
};

TEST(CommandLineTest, EveryUsageErrorExitsOneAndStatesTheRangePlainly) {
    for (const UsageCase& c : kUsage) {
        // Index 0 holds the program name, as in main, so the words of the row start at index 1.
        std::vector<const char*> argv{"tollbrook"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        std::string call;
        for (const char* word : c.words)
            call += std::string(word) + " ";
        SCOPED_TRACE(call);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data());
        const std::string said =
            ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        if (c.status != 0) {
            // The limit of 400 characters keeps an error to a short message instead of a long help
            // text.
            EXPECT_LT(said.size(), 400u) << said;
        }
    }
}

}  // namespace
}  // namespace Velmora::App
