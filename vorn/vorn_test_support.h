// Helper for vorn's tests that run the built program: one place that says
// how a test starts vorn.
#pragma once

#include <string>
#include <vector>

#include "platform/testing/run_program.h"

namespace vorn::fixtures {

// Runs the kit's vorn with `args` in `workDir` (HOME too, unless `env`
// sets it), `input` on standard input and `env` added to its environment;
// killed after `timeoutSeconds` (scaled for sanitized builds).
testing_support::ProgramRun runVorn(std::vector<std::string> args, std::string workDir = "",
                                    std::string input = "", std::vector<std::string> env = {},
                                    int timeoutSeconds = 20);

}  // namespace vorn::fixtures
