#pragma once

namespace Velmora::App {

// The whole command line of `tollbrook`: plays without a subcommand, else runs the subcommand.
// Returns the exit status (PlayOptions.h lists them); every usage error is 1, help is 0.
int RunCommandLine(int argc, const char* const* argv);

}  // namespace Velmora::App
