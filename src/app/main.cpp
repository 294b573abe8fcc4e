#include <iostream>

#include <CLI/CLI.hpp>

#include "app/BalanceCommand.h"
#include "app/ContentCommand.h"
#include "app/PlayCommand.h"
#include "app/PlayOptions.h"
#include "app/SimCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Tollbrook Post: parcels, belts, offices and trucks. Without a subcommand the game plays."};
    app.set_help_all_flag("--help-all", "Every subcommand's help as well");
    Velmora::App::PlayOptions play;
    Velmora::App::AddPlayOptions(app, play);
    int exitCode = 0;
    Velmora::App::AddBalanceCommand(app, exitCode);
    Velmora::App::AddContentCommand(app, exitCode);
    Velmora::App::AddSimCommand(app, exitCode);
    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (app.get_subcommands().empty()) {
        return Velmora::App::RunPlay(play);
    }
    return exitCode;
}
