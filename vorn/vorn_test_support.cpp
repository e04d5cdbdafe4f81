/*
 * Starts the built vorn for a test: it gathers the arguments, folder, input, environment and time
 * limit into one setup and returns what runProgram reports about the run.
 */
#include "vorn/vorn_test_support.h"

#include <utility>

namespace vorn::fixtures {

testing_support::ProgramRun runVorn(std::vector<std::string> args, std::string workDir,
                                    std::string input, std::vector<std::string> env,
                                    int timeoutSeconds) {
  testing_support::ProgramSetup setup;
  setup.program = testing_support::kitProgram("vorn");
  setup.args = std::move(args);
  setup.workDir = std::move(workDir);
  setup.input = std::move(input);
  setup.env = std::move(env);
  setup.timeoutSeconds = timeoutSeconds;
  return testing_support::runProgram(setup);
}

}  // namespace vorn::fixtures
