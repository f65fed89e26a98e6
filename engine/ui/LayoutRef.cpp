/*
 * Loads a layout together with its verdict, and logs lookups that fail.
 */
#include "engine/ui/LayoutRef.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace eng::ui {

LayoutRef LayoutRef::load(const std::string& name) {
    bool ok = false;
    NodePtr root = LayoutReader::createNode(name, &ok);
    return LayoutRef(std::move(root), LayoutReader::fileFor(name), ok);
}

// Clears ok_ for good: no method of the class sets it back.
void LayoutRef::missing(int tag, bool wrongKind, const char* typeName) {
    ok_ = false;
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free. If it fails, the raw type name is
    // logged.
    std::unique_ptr<char, void (*)(void*)> pretty(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    std::string kind = status == 0 && pretty ? pretty.get() : typeName;
    if (wrongKind) log("layout \"", fileName_, "\": the node with tag ", tag, " is not a ", kind);
    else log("layout \"", fileName_, "\": no node with tag ", tag, " (a ", kind, " is needed)");
}

}  // namespace eng::ui
