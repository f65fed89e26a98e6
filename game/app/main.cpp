// The velmora program: parse the command line, plug the development tools
// (game/devtools) into AppRunner and hand over to it.
#include <iostream>

#include "game/app/AppRunner.h"
#include "game/app/CommandLine.h"
#include "game/app/LevelStart.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/Replay.h"

int main(int argc, char** argv) {
    CommandLineResult parsed = parseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "velmora: " << parsed.error << "\n";
        return 2;
    }
    std::string replayError;
    if (!replay::applyRecordedOptions(parsed.options, replayError)) {
        std::cerr << "velmora: " << replayError << "\n";
        return 2;
    }
    AppRunner app(parsed.options, argc > 0 ? argv[0] : "velmora");
    std::string error;
    if (!configureStart(app, parsed.options, error)) {
        std::cerr << "velmora: " << error << "\n";
        return 2;
    }
    devtools::install(app, parsed.options);
    return app.run();
}
