// The kit's programs in a real terminal (tmux) under an interactive shell
// (bash with job control): stopped with Ctrl-Z a program gives the terminal
// back (the shell's own screen and modes), and brought back with fg takes
// raw mode and, for the viewer, its picture again; what the screen shows
// of a line being typed is the line; output piped through tee reads right.
// The tests wait for states: the screen (looked at whenever tmux says it
// changed), the programs' settled notice (through a named pipe the shell
// hands them) and process states.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "hardening/hardening_support.h"
#include "platform/testing/processes.h"
#include "platform/testing/run_program.h"
#include "platform/testing/settled_log.h"
#include "platform/testing/time_limit.h"
#include "platform/testing/tmux_terminal.h"

namespace hardening {
namespace {

using testing_support::ProgramRun;

// A safety limit for each wait, scaled for sanitized builds.
constexpr int kWaitSeconds = 10;

class JobControl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::findTmux(tmux_))
      GTEST_SKIP() << "tmux is not installed (tools/packages-test.txt)";
    if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "bash is not installed";
    work_ = temp_.path;
    tmux_.workDir = work_;
    GameSpec spec;
    spec.locations = 2;
    testing_support::writeFile(work_ + "/juego", gameFile(spec));
    testing_support::writeFile(work_ + "/juego.tlt", "Titulo\r\n");
    spec.firstPicture = "foto.pcx";
    testing_support::writeFile(work_ + "/confoto", gameFile(spec));
    testing_support::writeFile(work_ + "/confoto.tlt", "Titulo\r\n");
    testing_support::writeFile(work_ + "/foto.pcx", pcxPicture());
    ASSERT_TRUE(testing_support::openSettledFifo(settled_, work_ + "/avisos"));
    std::string shell =
        "cd '" + work_ + "' && exec env PS1='listo> ' HISTFILE= /bin/bash --norc --noprofile -i";
    std::string why;
    ASSERT_TRUE(testing_support::startTmux(tmux_, work_ + "/tmux.sock", "j", shell, 80, 25, &why))
        << why;
    waitForText("listo>");
  }
  void TearDown() override {
    testing_support::stopTmux(tmux_);
    testing_support::closeSettledLog(settled_);
  }

  std::string screen() { return testing_support::paneText(tmux_); }

  bool alternateScreenOn() {
    ProgramRun r = testing_support::tmuxCommand(
        tmux_, {"display-message", "-p", "-t", "j", "#{alternate_on}"});
    return r.out.rfind("1", 0) == 0;
  }

  bool waitUntil(const std::function<bool()>& ready) {
    return testing_support::waitForScreen(tmux_, ready,
                                          testing_support::deadlineAfter(kWaitSeconds));
  }

  bool waitForText(const std::string& text, std::size_t times = 1) {
    bool ok = waitUntil([&] {
      std::string s = screen();
      std::size_t count = 0;
      for (std::size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + 1))
        ++count;
      return count >= times;
    });
    if (!ok) ADD_FAILURE() << "never on the screen: " << text << "\n" << screen();
    return ok;
  }

  // The kit's program has taken all it was typed and waits for input.
  bool waitSettled() {
    bool ok = testing_support::waitSettled(settled_, testing_support::deadlineAfter(kWaitSeconds));
    if (!ok) ADD_FAILURE() << "the program never waited for input again\n" << screen();
    return ok;
  }

  // The program the shell runs (its one child), and whether it and every
  // process below it are stopped; the settled notice counts only waits
  // after that.
  pid_t kitProcess() {
    ProgramRun r =
        testing_support::tmuxCommand(tmux_, {"display-message", "-p", "-t", "j", "#{pane_pid}"});
    std::vector<pid_t> children = testing_support::childrenOf(std::atoi(r.out.c_str()));
    return children.size() == 1 ? children[0] : -1;
  }
  bool waitJobStopped() {
    pid_t program = kitProcess();
    if (program <= 0) {
      ADD_FAILURE() << "the shell runs no program";
      return false;
    }
    auto deadline = testing_support::deadlineAfter(kWaitSeconds);
    bool stopped = testing_support::waitUntilStopped(program, deadline);
    for (pid_t child : testing_support::childrenOf(program))
      stopped = testing_support::waitUntilStopped(child, deadline) && stopped;
    testing_support::markSettledLog(settled_);
    if (!stopped) ADD_FAILURE() << "the job did not stop\n" << screen();
    return stopped;
  }

  // The shell's report of the stopped job and its prompt after it, on the
  // screen the user sees.
  bool waitForShellReport() {
    bool ok = waitUntil([&] {
      std::string s = screen();
      std::size_t report = s.find("Stopped");
      return report != std::string::npos && s.find("listo>", report) != std::string::npos;
    });
    if (!ok)
      ADD_FAILURE() << "the shell's report of the stopped job is not on the screen\n" << screen();
    return ok;
  }

  // Keys for the shell, and keys the kit's programs take (counted for the
  // settled notice). A named key is one byte (Enter, C-z, C-c, BSpace, Tab).
  void typeText(const std::string& text) {
    testing_support::tmuxCommand(tmux_, {"send-keys", "-t", "j", "-l", text});
  }
  void pressKey(const std::string& key) {
    testing_support::tmuxCommand(tmux_, {"send-keys", "-t", "j", key});
  }
  void typeToKit(const std::string& text) {
    typeText(text);
    settled_.typed += text.size();
  }
  void pressKeyToKit(const std::string& key) {
    pressKey(key);
    settled_.typed += 1;
  }
  void runLine(const std::string& line) {
    typeText(line);
    pressKey("Enter");
  }
  // Runs a kit program, its settled notice going to the named pipe.
  void runKit(const std::string& name, const std::string& after = "") {
    runLine("VORN_SETTLED_FD=9 '" + testing_support::kitProgram(name) + "' 9>avisos" + after);
  }

  testing_support::TempFolder temp_;
  std::string work_;
  testing_support::TmuxTerminal tmux_;
  testing_support::SettledLog settled_;
};

// The player stopped at its banner and brought back: one key, with no
// Enter after it, goes on at once (raw mode is back), and a typed name is
// shown once, by the player's own echo.
TEST_F(JobControl, CtrlZStopsThePlayerAndFgGivesItRawModeAgain) {
  runKit("vorn22");
  ASSERT_TRUE(waitForText("VORN 2.0"));
  ASSERT_TRUE(waitSettled());
  pressKeyToKit("C-z");
  ASSERT_TRUE(waitJobStopped());
  ASSERT_TRUE(waitForShellReport());
  runLine("fg");
  ASSERT_TRUE(waitSettled());
  typeToKit("x");
  ASSERT_TRUE(waitForText("AVENTURA:"));
  typeToKit("abc");
  EXPECT_TRUE(waitForText("AVENTURA:abc"));
  EXPECT_EQ(screen().find("abcabc"), std::string::npos) << screen();
  // Ctrl-C ends it; the shell's prompt starts a line of its own.
  pressKeyToKit("C-c");
  EXPECT_TRUE(waitForText("AVENTURA:abc\nlisto>"));
}

// Ctrl-Z while the viewer shows the player's picture stops both: the
// viewer first, then the player, so the shell's report and prompt come on
// the screen the viewer gave back; fg draws the picture again, and a key
// then closes it and play goes on.
TEST_F(JobControl, CtrlZOverAPictureGivesTheScreenBackAndFgDrawsItAgain) {
  runKit("vorn22");
  ASSERT_TRUE(waitForText("VORN 2.0"));
  typeToKit("x");
  ASSERT_TRUE(waitForText("AVENTURA:"));
  typeToKit("confoto");
  pressKeyToKit("Enter");
  ASSERT_TRUE(waitSettled());  // the viewer waits for a key
  ASSERT_TRUE(waitUntil([&] { return alternateScreenOn(); })) << screen();
  pressKeyToKit("C-z");
  ASSERT_TRUE(waitJobStopped());
  ASSERT_TRUE(waitForShellReport());
  EXPECT_FALSE(alternateScreenOn());
  runLine("fg");
  ASSERT_TRUE(waitSettled());
  EXPECT_TRUE(waitUntil([&] { return alternateScreenOn(); })) << "the picture was not drawn again";
  typeToKit(" ");
  EXPECT_TRUE(waitForText("Sala 1."));
  EXPECT_TRUE(waitForText(">"));
  pressKeyToKit("C-c");
  EXPECT_TRUE(waitForText("\n>\nlisto>"));
}

// Typing a, Tab, b, three Backspaces and z at the editor's prompt: the
// screen shows what the line holds, "z".
TEST_F(JobControl, TheScreenShowsTheLineAfterATabIsErased) {
  runKit("vorn20");
  ASSERT_TRUE(waitForText("Ok."));
  typeText("a");
  pressKey("Tab");
  typeText("b");
  for (int i = 0; i < 3; ++i) pressKey("BSpace");
  typeText("z");
  EXPECT_TRUE(waitForText("\n? z\n")) << screen();
  pressKey("Enter");
  EXPECT_TRUE(waitForText("Error de sintaxis en la orden:z"));
  pressKey("C-c");
}

// The player's output through tee: the terminal keeps its own output
// processing, so every line starts at the left edge.
TEST_F(JobControl, OutputPipedThroughTeeDoesNotStaircase) {
  runKit("vorn22", " | tee partida.txt");
  ASSERT_TRUE(waitForText("VORN 2.0"));
  typeText("x");
  ASSERT_TRUE(waitForText("AVENTURA:"));
  typeText("juego");
  pressKey("Enter");
  ASSERT_TRUE(waitForText("Sala 1."));
  EXPECT_TRUE(waitForText("\nSala 1.")) << "a line began elsewhere than at the left edge:\n"
                                        << screen();
  pressKey("C-c");
}

}  // namespace
}  // namespace hardening
