#pragma once
// Runs the built velmora program with a command line and collects what it
// printed (stdout and stderr together) and its exit status.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

struct ProgramResult {
    int status = -1;
    std::string out;
};

// `env` goes before the program, e.g. "env -u HOME" to run it without HOME.
inline ProgramResult velmora(const std::string& args, const std::string& env = "") {
    std::string cmd = (env.empty() ? "" : env + " ") + std::string(VELMORA_BINARY_DIR) + "/velmora " + args + " 2>&1";
    ProgramResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace testsupport
