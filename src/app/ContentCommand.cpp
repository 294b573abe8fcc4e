/*
 * Adds a command that reads a whole data folder and reports on it. Parsing stores the optional
 * folder, then the callback runs the check and puts its result into the caller's exit code.
 */
#include "app/ContentCommand.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/DataDir.h"
#include "catalogs/GameContent.h"

namespace Velmora::App {

namespace {

// Differs from the status of a usage error, so a script can tell bad content from a wrong call.
constexpr int ContentProblemsExitCode = 2;

int RunCheck(const std::optional<std::filesystem::path>& dirOption) {
    const std::filesystem::path dir = FindDataDir(dirOption);
    ContentReport report;
    const GameContent read = GameContent::Read(dir, report);
    const ContentData& content = read.catalogs;
    // The counts below are printed only for a clean report; otherwise the problems are listed,
    // followed by their number.
    if (!report.IsClean()) {
        std::cout << report.ToString();
        std::cout << fmt::format("{}: {} problem(s)\n", dir.string(), report.problems.size());
        return ContentProblemsExitCode;
    }
    std::cout << fmt::format(
        "{}: content is sound: {} interface variant(s), {} level(s), {} location(s), {} office kind(s), "
        "{} parcel kind(s), {} interface template(s), {} location layout(s)\n",
        dir.string(), content.interfaceTypes.items.size(), content.levelTypes.items.size(),
        content.locationTypes.items.size(), content.officeTypes.items.size(),
        content.postSubjectTypes.items.size(), read.interfaces.size(), read.layouts.size());
    return 0;
}

}  // namespace

CLI::App* AddContentCommand(CLI::App& root, int& exitCode) {
    CLI::App* content = root.add_subcommand("content", "Tools for the authored content in the data folder");
    content->require_subcommand(1);
    CLI::App* check = content->add_subcommand(
        "check",
        "Validate every content file of a data folder (catalogs, interface templates, location layouts) and "
        "list every problem (exit 2 when there are any)");
    // Shared by the option's function, which fills it, and the callback, which reads it. It stays
    // empty when DIR is not given, and FindDataDir then chooses the folder.
    auto dir = std::make_shared<std::optional<std::filesystem::path>>();
    check
        ->add_option_function<std::string>(
            "DIR", [dir](const std::string& value) { *dir = std::filesystem::path(value); },
            "The data folder (default: the installed data folder, else the source tree's)")
        ->check(CLI::ExistingDirectory);
    check->callback([dir, &exitCode] { exitCode = RunCheck(*dir); });
    return content;
}

}  // namespace Velmora::App
