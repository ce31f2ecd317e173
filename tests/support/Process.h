// Runs a program with an argument list (no shell) and collects its exit code and output.
#pragma once
#include <string>
#include <vector>

namespace gn::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProcessResult RunProcess(const std::vector<std::string>& args, int timeoutSeconds = 120);

}  // namespace gn::test
