/*
 * Hands the program's arguments to RunCommandLine and returns its result.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return Velmora::App::RunCommandLine(argc, argv);
}
