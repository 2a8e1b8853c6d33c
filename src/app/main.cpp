/*
 * Parses the command line and runs the game, unless parsing already yields an exit status.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    quillmere::CommandLine options;
    if (auto exitCode = options.Parse(argc, argv)) return *exitCode;
    return quillmere::GameApp(std::move(options)).Run();
}
