#include "app/SimCommand.h"

#include <iostream>
#include <memory>

#include <spdlog/spdlog.h>

#include "app/AdsContent.h"
#include "app/DataDir.h"
#include "app/SimReportWriter.h"
#include "platform/Log.h"

namespace Velmora::App {

namespace {
struct SimArguments {
    SimOptions options;
    std::optional<std::filesystem::path> dataDir;
    bool json = false;
};
}  // namespace

CLI::App* AddSimCommand(CLI::App& root, int& exitCode) {
    auto arguments = std::make_shared<SimArguments>();
    CLI::App* sim = root.add_subcommand(
            "sim", "Run the real game headless at full speed with an automatic player and print a report");
    sim->footer("Exit status: 0 when every invariant held, 3 when one broke (the report lists it), 1 on an error.");
    sim->add_option("--seconds", arguments->options.seconds, "Game seconds to simulate")
            ->required()
            ->check(CLI::PositiveNumber);
    sim->add_option("--seed", arguments->options.seed, "Seed of the game's random source")->capture_default_str();
    sim->add_option("--bot", arguments->options.bot, "idle (does nothing) or greedy (buys the cheapest upgrade)")
            ->check(CLI::IsMember({"idle", "greedy"}))
            ->capture_default_str();
    sim->add_option("--save-dir", arguments->options.saveDir,
                    "Play on this save folder (default: a fresh temporary one, removed afterwards)");
    sim->add_option("--location", arguments->options.location, "Start in location N instead of the saved one")
            ->check(CLI::PositiveNumber);
    sim->add_option("--data-dir", arguments->dataDir, "Folder of the game's content");
    sim->add_option("--revenue-url", arguments->options.revenueUrl,
                    "Send the revenue reports of rewarded advertisements to this endpoint (default: the content "
                    "file's, which ships empty: none are sent)")
            ->check([](const std::string& url) { return AdsContent::CheckRevenueUrl(url); });
    sim->add_flag("--json", arguments->json, "Print the report as one JSON object");
    sim->callback([arguments, &exitCode] {
        // The game logs every start-up step; a report reader wants only the report.
        Platform::Log::Init(spdlog::level::warn);
        try {
            arguments->options.dataDir = FindDataDir(arguments->dataDir);
            const SimReport report = RunSimulation(arguments->options);
            if (arguments->json) {
                WriteReportJson(report, std::cout);
            } else {
                WriteReportTable(report, std::cout);
            }
            exitCode = report.violations.empty() ? 0 : 3;
        } catch (const std::exception& error) {
            std::cerr << "tollbrook sim: " << error.what() << '\n';
            exitCode = 1;
        }
    });
    return sim;
}

}  // namespace Velmora::App
