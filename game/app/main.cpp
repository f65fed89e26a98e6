// The velmora program: parse the command line and hand over to AppRunner.
#include <iostream>

#include "engine/director/Director.h"
#include "game/app/AppDelegate.h"
#include "game/app/AppRunner.h"
#include "game/app/CommandLine.h"
#include "game/app/DirectFight.h"

int main(int argc, char** argv) {
    CommandLineResult parsed = parseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "velmora: " << parsed.error << "\n";
        return 2;
    }
    AppRunner app(parsed.options, argc > 0 ? argv[0] : "velmora");
    app.setFirstScene([](const CommandLine&) {
        eng::Director::getInstance().setBackgroundHandlers(app::applicationDidEnterBackground,
                                                           app::applicationWillEnterForeground);
        eng::Director::getInstance().setFocusLostHandler(app::applicationLostFocus);
        return app::applicationDidFinishLaunching();
    });
    std::string error;
    if (!configureDirectFight(app, parsed.options, error)) {
        std::cerr << "velmora: " << error << "\n";
        return 2;
    }
    return app.run();
}
