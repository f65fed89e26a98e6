#pragma once
// The report of a run (--report): written at exit, with fields the game's
// screens add while the run goes on.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/app/CommandLine.h"

struct FightRunResult;

namespace runtools {

// Call before the frame loop. A report file left by an earlier run is
// removed, so what the fight writes into it during play is this run's alone.
void install(const CommandLine& options);
// Writes the report (call after the frame loop); false when it could not be
// written whole (the reason is logged).
bool finish(const CommandLine& options);

// Fields other parts of the game add to the report while the run goes on.
void addToReport(const std::string& key, nlohmann::json value);
// Called whenever the report is put together, to add fields that change
// all through the run (null removes it).
void setReportFiller(std::function<void(nlohmann::json&)> filler);
// The report as it would be written now.
nlohmann::json currentReport();

// Seconds since this process started, from the kernel's start time (steps
// of its clock tick, 10 ms on Linux), so loading the program itself counts.
double secondsSinceProcessStart();
// Adds the start-up's times to the report, counted from the process start:
// firstFrameMs when the first frame (the logo) has been shown, and
// playButtonFrame and playButtonMs for the first frame that shows the home
// screen's play button. Call before the frame loop.
void watchStartUp();

// A fight's numbers as the report's fields.
void addFightReport(nlohmann::json& report, const FightRunResult& run);

// The class name of a node, as the code spells it ("FightScene").
std::string className(const eng::Node& node);

}  // namespace runtools
