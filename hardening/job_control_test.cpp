// The kit's programs in a real terminal (tmux) under an interactive shell
// (bash with job control): stopped with Ctrl-Z a program gives the terminal
// back (the shell's own screen and modes), and brought back with fg takes
// raw mode and, for the viewer, its picture again; what the screen shows
// of a line being typed is the line; output piped through tee reads right.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hardening/hardening_support.h"
#include "platform/testing/run_program.h"

namespace hardening {
namespace {

using testing_support::ProgramRun;
using testing_support::ProgramSetup;

class JobControl : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p : {"/usr/bin/tmux", "/usr/local/bin/tmux", "/bin/tmux"})
      if (access(p, X_OK) == 0) tmuxPath_ = p;
    if (tmuxPath_.empty()) GTEST_SKIP() << "tmux is not installed (tools/packages-test.txt)";
    if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "bash is not installed";
    work_ = testing_support::makeTempFolder();
    GameSpec spec;
    spec.locations = 2;
    testing_support::writeFile(work_ + "/juego", gameFile(spec));
    testing_support::writeFile(work_ + "/juego.tlt", "Titulo\r\n");
    spec.firstPicture = "foto.pcx";
    testing_support::writeFile(work_ + "/confoto", gameFile(spec));
    testing_support::writeFile(work_ + "/confoto.tlt", "Titulo\r\n");
    testing_support::writeFile(work_ + "/foto.pcx", pcxPicture());
    socket_ = work_ + "/tmux.sock";
    std::string shell =
        "cd '" + work_ + "' && exec env PS1='listo> ' /bin/bash --norc --noprofile -i";
    ProgramRun r = tmux({"new-session", "-d", "-x", "80", "-y", "25", "-s", "j", shell});
    ASSERT_EQ(r.status, 0) << r.err;
    waitForText("listo>");
  }
  void TearDown() override {
    if (!socket_.empty()) tmux({"kill-server"});
    // The server may still be going away (kill-server does not wait), and
    // the shell with it: a few tries.
    for (int i = 0; i < 50 && !work_.empty(); ++i) {
      std::error_code ignored;
      std::filesystem::remove_all(work_, ignored);
      if (!std::filesystem::exists(work_)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  ProgramRun tmux(std::vector<std::string> args) {
    ProgramSetup s;
    s.program = tmuxPath_;
    s.args = {"-f", "/dev/null", "-u", "-S", socket_};
    s.args.insert(s.args.end(), args.begin(), args.end());
    s.workDir = work_;
    s.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm-256color"};
    return testing_support::runProgram(s);
  }

  std::string screen() { return tmux({"capture-pane", "-p", "-t", "j"}).out; }

  bool alternateScreenOn() {
    ProgramRun r = tmux({"display-message", "-p", "-t", "j", "#{alternate_on}"});
    return r.out.rfind("1", 0) == 0;
  }

  // Waits (at most 10 seconds) until `ready` holds; false when it never did.
  bool waitUntil(const std::function<bool()>& ready) {
    for (int i = 0; i < 200; ++i) {
      if (ready()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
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

  void typeText(const std::string& text) { tmux({"send-keys", "-t", "j", "-l", text}); }
  void pressKey(const std::string& key) { tmux({"send-keys", "-t", "j", key}); }
  void runLine(const std::string& line) {
    typeText(line);
    pressKey("Enter");
  }

  std::string program(const std::string& name) {
    return "'" + testing_support::kitProgram(name) + "'";
  }

  std::string tmuxPath_, work_, socket_;
};

// The player stopped at its banner and brought back: one key, with no
// Enter after it, goes on at once (raw mode is back), and a typed name is
// shown once, by the player's own echo.
TEST_F(JobControl, CtrlZStopsThePlayerAndFgGivesItRawModeAgain) {
  runLine(program("vorn22"));
  ASSERT_TRUE(waitForText("VORN 2.0"));
  pressKey("C-z");
  ASSERT_TRUE(waitForText("Stopped"));
  runLine("fg");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  typeText("x");
  ASSERT_TRUE(waitForText("AVENTURA:"));
  typeText("abc");
  EXPECT_TRUE(waitForText("AVENTURA:abc"));
  EXPECT_EQ(screen().find("abcabc"), std::string::npos) << screen();
  // Ctrl-C ends it; the shell's prompt starts a line of its own.
  pressKey("C-c");
  EXPECT_TRUE(waitForText("AVENTURA:abc\nlisto>"));
}

// Ctrl-Z while the viewer shows the player's picture stops both: the
// shell's screen comes back; fg draws the picture again, and a key then
// closes it and play goes on.
TEST_F(JobControl, CtrlZOverAPictureGivesTheScreenBackAndFgDrawsItAgain) {
  runLine(program("vorn22"));
  ASSERT_TRUE(waitForText("VORN 2.0"));
  typeText("x");
  ASSERT_TRUE(waitForText("AVENTURA:"));
  typeText("confoto");
  pressKey("Enter");
  ASSERT_TRUE(waitUntil([&] { return alternateScreenOn(); })) << screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  pressKey("C-z");
  ASSERT_TRUE(waitForText("Stopped"));
  EXPECT_FALSE(alternateScreenOn());
  runLine("fg");
  EXPECT_TRUE(waitUntil([&] { return alternateScreenOn(); })) << "the picture was not drawn again";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  typeText(" ");
  EXPECT_TRUE(waitForText("Sala 1."));
  EXPECT_TRUE(waitForText(">"));
  pressKey("C-c");
  EXPECT_TRUE(waitForText("\n>\nlisto>"));
}

// Typing a, Tab, b, three Backspaces and z at the editor's prompt: the
// screen shows what the line holds, "z".
TEST_F(JobControl, TheScreenShowsTheLineAfterATabIsErased) {
  runLine(program("vorn20"));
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
  runLine(program("vorn22") + " | tee partida.txt");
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
