#pragma once
// Tools around a run, for tests and scripts: the report written at exit
// (--report) and snapshots of the running scene's node tree (--dump-ui).

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/app/CommandLine.h"

namespace runtools {

// Starts the tools the options ask for (call before the frame loop). A
// report file left by an earlier run is removed, so what the run's screens
// add to it during play (see addToReport) is this run's alone.
void install(const CommandLine& options);
// Writes the report (call after the frame loop).
void finish(const CommandLine& options);

// Fields other parts of the game add to the report while the run goes on.
void addToReport(const std::string& key, nlohmann::json value);
// The report as it would be written now.
nlohmann::json currentReport();

// The node tree below `node` as JSON: class, tag, name, world rectangle in
// design space, visible, enabled (widgets), text (labels), sprite frame,
// children.
nlohmann::json dumpNode(const eng::Node& node);
// The class name of a node, as the code spells it ("FightScene").
std::string className(const eng::Node& node);

}  // namespace runtools
