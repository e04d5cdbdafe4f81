// The vorn program as an author starts it: the command list, the version,
// and the answers to a command line it cannot use.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/run_program.h"

namespace {

using testing_support::ProgramRun;

ProgramRun vorn(std::vector<std::string> args) {
  testing_support::ProgramSetup setup;
  setup.program = testing_support::kitProgram("vorn");
  setup.args = std::move(args);
  return testing_support::runProgram(setup);
}

TEST(VornProgram, ListsItsCommandsForEveryWayOfAskingForHelp) {
  for (const char* ask : {"", "help", "--help"}) {
    ProgramRun run = vorn(*ask ? std::vector<std::string>{ask} : std::vector<std::string>{});
    SCOPED_TRACE(ask);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Uso: vorn ORDEN [argumentos]\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n  help"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST(VornProgram, PrintsTheKitsVersion) {
  ProgramRun run = vorn({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "vorn (VORN 2.0)\n");
}

TEST(VornProgram, RefusesAnUnknownCommandWithStatusTwo) {
  ProgramRun run = vorn({"compila", "bosque"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "vorn: orden desconocida: compila\n"
            "Escriba vorn help ORDEN para ver c\xC3\xB3mo se usa una orden.\n");
}

TEST(VornProgram, ShowsTheUsageOfOneCommand) {
  ProgramRun run = vorn({"help", "help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Uso: vorn help [ORDEN]\n", 0), 0u) << run.out;
}

}  // namespace
