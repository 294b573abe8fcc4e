/*
 * Sets up the options and subcommands, parses the arguments and turns the outcome into the exit
 * status. A subcommand does its work in a callback during the parse, whereas the game starts only
 * after it.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include "app/BalanceCommand.h"
#include "app/ContentCommand.h"
#include "app/PlayCommand.h"
#include "app/PlayOptions.h"
#include "app/SimCommand.h"

namespace Velmora::App {

int RunCommandLine(int argc, const char* const* argv) {
    CLI::App app{"Tollbrook Post: parcels, belts, offices and trucks. Without a subcommand the game plays."};
    app.set_help_all_flag("--help-all", "Every subcommand's help as well");
    app.footer(
        "Exit status: 0 when the run ended well; 1 on a usage error or an error that stopped the run (the "
        "message names it); 2 when the content files have problems; 4 when a commit of the save failed "
        "during "
        "the run (the message says whether the last changes reached the disk).");
    PlayOptions play;
    AddPlayOptions(app, play);
    // The subcommands receive this by reference and their callbacks write to it, so it must be
    // declared here and outlive the parse.
    int exitCode = 0;
    AddBalanceCommand(app, exitCode);
    AddContentCommand(app, exitCode);
    AddSimCommand(app, exitCode);
    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help is not an error; every usage error exits 1, whatever CLI11's own number for it.
        return app.exit(error) == 0 ? 0 : kExitError;
    }
    // No callback has run in this case, so the status comes from RunPlay.
    if (app.get_subcommands().empty()) {
        return RunPlay(play);
    }
    return exitCode;
}

}  // namespace Velmora::App
