// vorn on a terminal: map --mostrar draws the map on the alternate screen
// by the host's terminal-picture code, map --texto shows the text map
// fitted to the window, a key gives the user's screen back and the
// terminal is left as it was found; a long vorn solve shows its progress.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/pty_driver.h"
#include "platform/testing/run_program.h"

namespace {

using testing_support::PtyRun;
using testing_support::PtySetup;
using testing_support::PtyStep;

TEST(VornMapOnATerminal, ShowsTheMapUntilAKey) {
  PtySetup setup;
  setup.program = testing_support::kitProgram("vorn");
  setup.args = {"map", std::string(VORN_DIST_DIR) + "/bosque", "--mostrar"};
  // Inside tmux or screen the picture is drawn in coloured symbols; the
  // variables are cleared so that the same form is used wherever the test
  // runs.
  setup.env = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TMUX=", "STY="};
  setup.steps = {
      {PtyStep::kWaitFor, "\x1b[?1049h"}, {PtyStep::kSettled, "", 0}, {PtyStep::kType, "x"}};
  PtyRun run = testing_support::runInPty(setup);
  EXPECT_FALSE(run.waitFailed) << run.out;
  EXPECT_EQ(run.status, 0) << run.out;
  std::size_t enter = run.out.find("\x1b[?1049h");
  std::size_t leave = run.out.find("\x1b[?1049l");
  ASSERT_NE(enter, std::string::npos);
  ASSERT_NE(leave, std::string::npos);
  // A whole picture's worth of drawing between the two.
  EXPECT_GT(leave - enter, 2000u);
  ASSERT_TRUE(run.afterValid);
  EXPECT_TRUE(testing_support::sameTerminalSettings(run.before, run.after))
      << testing_support::sttyText(run.before) << " / " << testing_support::sttyText(run.after);
}

TEST(VornMapOnATerminal, TheTextMapFitsTheWindowAndTheKeysMoveOverIt) {
  PtySetup setup;
  setup.program = testing_support::kitProgram("vorn");
  setup.args = {"map", std::string(VORN_DIST_DIR) + "/bosque", "--texto"};
  setup.env = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  // The top of the map first (the village), the list at its bottom after
  // End, then q gives the screen back.
  setup.steps = {{PtyStep::kWaitFor, "12 (fin)"}, {PtyStep::kMarkSettings, ""},
                 {PtyStep::kType, "\x1b[F"},      {PtyStep::kWaitFor, "cualquiera -> 1: volver"},
                 {PtyStep::kType, "q"},           {PtyStep::kWaitFor, "\x1b[?1049l"}};
  PtyRun run = testing_support::runInPty(setup);
  EXPECT_FALSE(run.waitFailed) << run.out;
  EXPECT_EQ(run.status, 0) << run.out;
  std::size_t enter = run.out.find("\x1b[?1049h");
  ASSERT_NE(enter, std::string::npos);
  // Drawn in the window, not written whole: the list at the map's bottom
  // is not on the first screen.
  ASSERT_EQ(run.outMarks.size(), 1u);
  EXPECT_EQ(run.out.substr(0, run.outMarks[0]).find("volver"), std::string::npos);
  EXPECT_NE(run.out.find("\xE2\x94\x8C"), std::string::npos);  // a box's corner
  ASSERT_TRUE(run.afterValid);
  EXPECT_TRUE(testing_support::sameTerminalSettings(run.before, run.after))
      << testing_support::sttyText(run.before) << " / " << testing_support::sttyText(run.after);
}

TEST(VornSolveOnATerminal, ASearchLongerThanASecondShowsItsProgress) {
  testing_support::TempFolder made;
  const std::string& dir = made.path;
  PtySetup setup;
  setup.program = testing_support::kitProgram("vorn");
  setup.args = {"solve",    std::string(VORN_DIST_DIR) + "/bosque",
                "-o",       dir + "/corta.txt",
                "--limite", "150000"};
  setup.env = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  setup.timeoutSeconds = 120;
  // The progress line rewrites itself; the solution's line follows it.
  setup.steps = {{PtyStep::kWaitFor, " órdenes de profundidad"},
                 {PtyStep::kWaitFor, "solución de 27 órdenes"}};
  PtyRun run = testing_support::runInPty(setup);
  std::string written = testing_support::readFile(dir + "/corta.txt");
  EXPECT_FALSE(run.waitFailed) << run.out;
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("estados, ") < run.out.find("solución"), true) << run.out;
  EXPECT_NE(written.find("> n"), std::string::npos);
}

}  // namespace
