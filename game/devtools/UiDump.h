#pragma once
// `--dump-ui PATH@F`: the running scene's tree as JSON, so a headless run can
// be checked for what is on screen without reading pixels. Each node gives
// its kind (class name), tag, name, position, anchor, size, scale, rotation,
// z, visibility, opacity, its box in design space (`world`, [x, y, w, h])
// and, for labels, its text and the characters its font cannot draw
// (`missingGlyphs`); widgets say whether they take touches (`touch`), and
// sprites, buttons and image views name the picture they show (`frame`).
// Children follow in draw order.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

nlohmann::ordered_json dumpNodeTree(const eng::Node& root);

// Writes {"frame": F, "scene": tree} to `path`; false (logged) on failure.
bool writeUiDump(const eng::Node& root, uint64_t frame, const std::string& path);
