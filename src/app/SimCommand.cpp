/*
 * Adds the `sim` subcommand and, once the command line has been parsed, runs the simulation and
 * turns its outcome into a report and an exit status. The options fill a shared SimArguments,
 * which the callback then hands to RunSimulation. Reports go to standard output and problems to
 * standard error, so the output of --json stays parseable. The status travels back through the
 * caller's `exitCode`, which must outlive the parsing.
 */
#include "app/SimCommand.h"

#include <iostream>
#include <limits>
#include <memory>

#include <spdlog/spdlog.h>

#include "catalogs/AdsContent.h"
#include "app/DataDir.h"
#include "app/PlayOptions.h"
#include "app/SimReportWriter.h"
#include "platform/Log.h"

namespace Velmora::App {

namespace {
// A bit under four months of play.
constexpr double kMaxSimSeconds = 10'000'000.0;

struct SimArguments {
    SimOptions options;
    std::optional<std::filesystem::path> dataDir;
    bool json = false;
};
}  // namespace

CLI::App* AddSimCommand(CLI::App& root, int& exitCode) {
    // The options and the callback use these fields after this function has returned. The lambdas
    // stored in the subcommand hold copies of the pointer and so keep the fields alive; a local
    // variable would leave dangling references.
    auto arguments = std::make_shared<SimArguments>();
    CLI::App* sim = root.add_subcommand(
        "sim", "Run the real game headless at full speed with an automatic player and print a report");
    sim->footer(
        "Exit status: 0 when every invariant held and every commit of the save landed; 1 on a usage or other "
        "error; 3 when an invariant broke (the report lists it); 4 when a commit of the save failed (no "
        "report "
        "is printed when the final state is not on disk).");
    // The limit itself is allowed: "10000000" passes, while "0" and "10000000.5" are refused.
    sim->add_option("--seconds", arguments->options.seconds, "Game seconds to simulate")
        ->required()
        ->check(PositiveFiniteUpTo(kMaxSimSeconds));
    sim->add_option("--seed", arguments->options.seed, "Seed of the game's random source")
        ->check(SeedNumber())
        ->capture_default_str();
    sim->add_option("--bot", arguments->options.bot,
                    "idle (does nothing) or greedy (buys the cheapest upgrade)")
        ->check(CLI::IsMember({"idle", "greedy"}))
        ->capture_default_str();
    sim->add_option("--save-dir", arguments->options.saveDir,
                    "Play on this save folder (default: a fresh temporary one, removed afterwards)");
    sim->add_option("--location", arguments->options.location, "Start in location N instead of the saved one")
        ->check(WholeNumberIn(1, std::numeric_limits<int>::max()));
    sim->add_option("--data-dir", arguments->dataDir, "Folder of the game's content");
    sim->add_option("--revenue-url", arguments->options.revenueUrl,
                    "Send the revenue reports of rewarded advertisements to this endpoint (default: the content "
                    "file's, which ships empty: none are sent)")
            ->check([](const std::string& url) { return AdsContent::CheckRevenueUrl(url); });
    // Shares the parser of the play command, so the same limits of 64 to 16384 a side apply; only
    // the default differs.
    sim->add_option_function<std::string>(
        "--window",
        [arguments](const std::string& text) { arguments->options.screen = ParseWindowSize(text); },
        "Size WIDTHxHEIGHT of the headless screen the player presses on (default 1080x1920)");
    sim->add_flag("--json", arguments->json, "Print the report as one JSON object");
    sim->callback([arguments, &exitCode] {
        // The game logs every start-up step; a report reader wants only the report.
        Platform::Log::Init(spdlog::level::warn);
        try {
            // Looked up inside the try, so that a failure thrown here ends in a message and status
            // 1 like one from the run itself.
            arguments->options.dataDir = FindDataDir(arguments->dataDir);
            const SimReport report = RunSimulation(arguments->options);
            // Two cases of save trouble are told apart by `saved`. Here the final state never
            // reached the disk, so the run ends before either writer is called.
            if (!report.saveProblem.empty() && !report.saved) {
                std::cerr << "tollbrook sim: " << report.saveProblem
                          << "\nNo report: the state at the end of the run is not on disk.\n";
                exitCode = kExitSaveFailed;
                return;
            }
            if (arguments->json) {
                WriteReportJson(report, std::cout);
            } else {
                WriteReportTable(report, std::cout);
            }
            // A commit failed but the final state was saved: the report stands, yet the status is
            // still 4. This is tested before the violations, so a run with both problems ends with
            // 4, not 3, and the broken invariants show only in the report.
            if (!report.saveProblem.empty()) {
                std::cerr << "tollbrook sim: " << report.saveProblem
                          << "\nEvery change reached the disk in the end.\n";
                exitCode = kExitSaveFailed;
            } else {
                exitCode = report.violations.empty() ? 0 : kExitInvariant;
            }
        } catch (const std::exception& error) {
            std::cerr << "tollbrook sim: " << error.what() << '\n';
            exitCode = kExitError;
        }
    });
    return sim;
}

}  // namespace Velmora::App
