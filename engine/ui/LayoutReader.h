#pragma once
// Builds widget trees from our layout files (see docs/formats.md). A screen
// asks for "NAME.csb"; the file read is "ui/NAME.json". Faults are logged
// with the file, the node and the problem, and never stop the rest of the
// tree from building.

#include <string>

#include "engine/scene/Node.h"

namespace eng::ui {

class LayoutReader {
public:
    // The tree of the layout. Never null: a missing or unreadable file
    // (logged) gives an empty panel. `ok` (when given) says whether the file
    // loaded and every node of it was understood.
    static NodePtr createNode(const std::string& name, bool* ok = nullptr);
    // The same from JSON text; `fileName` names it in error lines.
    static NodePtr createNodeFromText(const std::string& json, const std::string& fileName, bool* ok = nullptr);
    // The file a layout name is read from ("x.csb" -> "ui/x.json").
    static std::string fileFor(const std::string& name);
};

}  // namespace eng::ui
