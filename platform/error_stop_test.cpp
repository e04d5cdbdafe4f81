// The error stop and the program's exits, watched from outside by running
// the probe program.
#include <gtest/gtest.h>

#include "platform/testing/run_program.h"

namespace {

testing_support::ProgramRun runProbe(std::vector<std::string> args, const std::string& input = "") {
  testing_support::ProgramSetup setup;
  setup.program = PLATFORM_PROBE;
  setup.args = std::move(args);
  setup.input = input;
  return testing_support::runProgram(setup);
}

TEST(ErrorStop, OneLineOnStandardErrorAndStatusOne) {
  const struct {
    const char* name;
    std::string message;
    std::string err;
  } cases[] = {
      {"plain", "no puedo abrir bosque", "platform_probe: no puedo abrir bosque\n"},
      {"spanish_letters", "n\xA3mero fuera de la tabla de objetos: 12",
       "platform_probe: número fuera de la tabla de objetos: 12\n"},
      {"controls_as_glyphs", "mal\nnombre\x1b[2J", "platform_probe: mal◙nombre←[2J\n"},
  };
  for (const auto& c : cases) {
    auto run = runProbe({"error", c.message});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    // What was on the console before the stop is not lost.
    EXPECT_EQ(run.out, "antes") << c.name;
  }
}

TEST(ProgramExit, HooksRunOnceAndOutputIsFlushedOnReturnFromMain) {
  auto run = runProbe({"hook"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "fin\ngancho\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
