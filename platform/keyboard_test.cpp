// The keyboard as programs see it: scripted keys in this process, and the
// probe program reading a file, a pipe and a pseudo-terminal.
#include "platform/keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/testing/pty_driver.h"
#include "platform/testing/run_program.h"
#include "platform/testing/settled_log.h"
#include "platform/testing/time_limit.h"

extern char** environ;

namespace {

class ScriptedKeys : public ::testing::Test {
 protected:
  void SetUp() override { platform::captureConsoleForTest(&out); }
  void TearDown() override {
    platform::stopScriptedKeysForTest();
    platform::captureConsoleForTest(nullptr);
  }
  std::string out;
};

TEST_F(ScriptedKeys, ReadKeyTakesOneKeyAndEchoesNothing) {
  platform::scriptKeysForTest("a\x1b[D\r\nb");
  EXPECT_EQ(platform::readKey(), 'a');
  EXPECT_EQ(platform::readKey(), platform::kKeyLeft);
  EXPECT_EQ(platform::readKey(), platform::kKeyEnter);
  EXPECT_EQ(platform::readKey(), 'b');
  EXPECT_EQ(out, "");
}

TEST_F(ScriptedKeys, RawBytesGiveZeroThenTheScanCode) {
  platform::scriptKeysForTest("\x1b[3~x\x1b[A");
  EXPECT_EQ(platform::readRawKeyByte(), 0);
  EXPECT_EQ(platform::readRawKeyByte(), 83);  // 'S', as the installer sees Delete
  EXPECT_EQ(platform::readRawKeyByte(), 'x');
  EXPECT_EQ(platform::readRawKeyByte(), 0);
  EXPECT_EQ(platform::readRawKeyByte(), 72);
}

TEST_F(ScriptedKeys, PollReturnsMouseReportsAndKeepsTheMouseState) {
  platform::scriptKeysForTest("\x1b[<0;11;6M\x1b[<0;11;6mq");
  platform::KeyEvent e = platform::pollKeyEvent();
  ASSERT_EQ(e.kind, platform::KeyEvent::kMouse);
  platform::MouseState m = platform::mouseState();
  EXPECT_TRUE(m.present);
  EXPECT_TRUE(m.left);
  EXPECT_EQ(m.column, 10);
  EXPECT_EQ(m.row, 5);
  e = platform::pollKeyEvent();
  ASSERT_EQ(e.kind, platform::KeyEvent::kMouse);
  EXPECT_FALSE(platform::mouseState().left);
  e = platform::pollKeyEvent();
  ASSERT_EQ(e.kind, platform::KeyEvent::kKey);
  EXPECT_EQ(e.key, 'q');
}

TEST_F(ScriptedKeys, ReadKeySkipsMouseReports) {
  platform::scriptKeysForTest("\x1b[<2;1;1Mz");
  EXPECT_EQ(platform::readKey(), 'z');
  EXPECT_TRUE(platform::mouseState().right);
}

TEST_F(ScriptedKeys, EndOfScriptEndsTheProgramWithTheSetStatus) {
  EXPECT_EXIT(
      {
        platform::scriptKeysForTest("a");
        platform::setEndOfInputStatus(1);
        platform::readKey();
        platform::readKey();
      },
      ::testing::ExitedWithCode(1), "");
}

TEST_F(ScriptedKeys, CtrlCIsTheBreakKey) {
  EXPECT_EXIT(
      {
        platform::scriptKeysForTest("\x03");
        platform::readKey();
      },
      ::testing::ExitedWithCode(130), "");
}

// A host's key source: told whether a key is waited for or read, it
// answers or lets the key come from the keyboard, and the end of its keys
// is handed back as Enter with inputEnded set instead of ending the program.
std::vector<platform::KeyRequest> sourceAsked;
int sourceKeys = 0;
int countingSource(platform::KeyRequest request) {
  sourceAsked.push_back(request);
  ++sourceKeys;
  if (sourceKeys == 1) return 'x';
  if (sourceKeys == 2) return platform::kKeyFromKeyboard;
  return platform::kNoMoreKeys;
}

TEST_F(ScriptedKeys, AKeySourceAnswersEachRequestAndTakesTheEndBack) {
  sourceAsked.clear();
  sourceKeys = 0;
  platform::scriptKeysForTest("k");
  platform::setKeySource(countingSource);
  EXPECT_EQ(platform::readKey(), 'x');
  platform::waitKey();  // the source lets the script's 'k' be taken
  EXPECT_FALSE(platform::inputEnded());
  EXPECT_EQ(platform::readKey(), platform::kKeyEnter);
  EXPECT_TRUE(platform::inputEnded());
  // Once ended, every read is Enter without asking the source again.
  EXPECT_EQ(platform::readKey(), platform::kKeyEnter);
  EXPECT_EQ(sourceAsked, (std::vector<platform::KeyRequest>{platform::KeyRequest::kRead,
                                                            platform::KeyRequest::kWait,
                                                            platform::KeyRequest::kRead}));
  // The keyboard's own end of input is handed back too while a source is set.
  platform::setKeySource([](platform::KeyRequest) { return platform::kKeyFromKeyboard; });
  EXPECT_FALSE(platform::inputEnded());
  EXPECT_EQ(platform::readKey(), platform::kKeyEnter);
  EXPECT_TRUE(platform::inputEnded());
  platform::setKeySource(nullptr);
  EXPECT_FALSE(platform::inputEnded());
  EXPECT_EQ(out, "");
}

// --- the probe program with its standard input a file, a pipe or a terminal

testing_support::ProgramRun runProbe(std::vector<std::string> args, const std::string& input) {
  testing_support::ProgramSetup setup;
  setup.program = PLATFORM_PROBE;
  setup.args = std::move(args);
  setup.input = input;
  return testing_support::runProgram(setup);
}

TEST(KeyboardFromAFile, EveryByteIsAKeyAndTheEndEndsTheProgram) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
  } cases[] = {
      {"keys", {"keys"}, "a\x1b[D\r\n\r", 0, "tecla 97\ntecla 331\ntecla 13\ntecla 13\n"},
      {"lone_esc_last", {"keys"}, "x\x1b", 0, "tecla 120\ntecla 27\n"},
      {"end_status", {"status", "1"}, "q", 1, "tecla 113\n"},
      {"break",
       {"keys"},
       "a\x03"
       "b",
       130,
       "tecla 97\n"},
      {"raw_delete", {"raw", "3"}, "\x1b[3~z", 0, "0\n83\n122\n"},
      {"empty_input", {"keys"}, "", 0, ""},
  };
  for (const auto& c : cases) {
    auto run = runProbe(c.args, c.input);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.out, c.out) << c.name;
  }
}

TEST(KeyboardFromAFile, KeysReadAheadGoToTheChildProgram) {
  auto run = runProbe({"handoff"}, "abcd");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "padre 97\nhijo 98\nhijo 99\npadre 100\n");
}

// Starts the probe with its standard input the read end of a pipe.
struct PipedProbe {
  pid_t pid = -1;
  int toProbe = -1;
  int fromProbe = -1;
};

// `settled`: the probe's settled notice goes there.
PipedProbe startPiped(std::vector<std::string> args,
                      testing_support::SettledLog* settled = nullptr) {
  int in[2], out[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, in[1]);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  std::vector<std::string> all = {PLATFORM_PROBE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  if (settled) env.push_back(testing_support::settledEnvironment(*settled));
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  PipedProbe p;
  EXPECT_EQ(posix_spawn(&p.pid, PLATFORM_PROBE, &fa, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  p.toProbe = in[1];
  p.fromProbe = out[0];
  return p;
}

std::string readAll(int fd) {
  std::string s;
  char buf[512];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    s.append(buf, static_cast<std::size_t>(n));
  }
  return s;
}

int waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return testing_support::shellStatus(status);
}

TEST(KeyboardFromAPipe, CrAndLfWrittenApartAreStillOneEnter) {
  testing_support::SettledLog settled;
  ASSERT_TRUE(testing_support::openSettledLog(settled));
  PipedProbe p = startPiped({"keys"}, &settled);
  ASSERT_EQ(write(p.toProbe, "a\r", 2), 2);
  // The LF comes only once the probe took the CR and waits for more.
  settled.typed = 2;
  EXPECT_TRUE(testing_support::waitSettled(settled, testing_support::deadlineAfter(10)));
  ASSERT_EQ(write(p.toProbe, "\nb", 2), 2);
  close(p.toProbe);
  std::string out = readAll(p.fromProbe);
  close(p.fromProbe);
  EXPECT_EQ(waitFor(p.pid), 0);
  EXPECT_EQ(out, "tecla 97\ntecla 13\ntecla 98\n");
  testing_support::closeSettledLog(settled);
}

TEST(KeyboardFromAPipe, AKeyIsGivenWithoutWaitingForMoreInput) {
  // The probe must answer the CR before the pipe ends: a program driven
  // line by line through a pipe never stalls.
  PipedProbe p = startPiped({"keys", "2"});
  ASSERT_EQ(write(p.toProbe, "x\r", 2), 2);
  pollfd pfd{p.fromProbe, POLLIN, 0};
  std::string out;
  auto deadline = testing_support::deadlineAfter(10);
  while (out.find("tecla 13\n") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    if (poll(&pfd, 1, 100) > 0) {
      char buf[64];
      ssize_t n = read(p.fromProbe, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(p.toProbe);
  close(p.fromProbe);
  EXPECT_EQ(waitFor(p.pid), 0);
  EXPECT_EQ(out, "tecla 120\ntecla 13\n");
}

// --- a pseudo-terminal: raw mode on, and the terminal's mode back on every
// way out.

struct TerminalRun {
  int status = -1;
  bool sawRaw = false;
  bool restored = false;
  std::string out;
};

using testing_support::PtyStep;
PtyStep type(const std::string& text) { return {PtyStep::kType, text, 0}; }
PtyStep sendSignal(int signal) { return {PtyStep::kSignal, "", signal}; }
// The probe took all that was typed and waits for input again.
PtyStep settled() { return {PtyStep::kSettled, "", 0}; }
PtyStep stopped() { return {PtyStep::kStopped, "", 0}; }
PtyStep handled(int signal) { return {PtyStep::kHandled, "", signal}; }

// Runs the probe on a new pseudo-terminal, waits until it waits for input
// (the terminal then in raw mode), then does `end` to it.
// `outputProcessing` false: the terminal starts with output processing
// off (as another program may have left it).
TerminalRun runOnTerminal(std::vector<std::string> args, std::vector<PtyStep> end,
                          std::vector<std::string> env = {}, bool outputProcessing = true) {
  testing_support::PtySetup setup;
  setup.program = PLATFORM_PROBE;
  setup.args = std::move(args);
  setup.env = {"TERM=xterm", "NO_COLOR"};
  setup.env.insert(setup.env.end(), env.begin(), env.end());
  setup.outputProcessing = outputProcessing;
  setup.steps = {settled(), {PtyStep::kMarkSettings, "", 0}};
  setup.steps.insert(setup.steps.end(), end.begin(), end.end());
  setup.timeoutSeconds = 10;
  testing_support::PtyRun run = testing_support::runInPty(setup);
  TerminalRun result;
  result.status = run.status;
  result.sawRaw =
      !run.marks.empty() && !(run.marks[0].c_lflag & ICANON) && !(run.marks[0].c_lflag & ECHO);
  result.restored = run.afterValid && testing_support::sameTerminalSettings(run.before, run.after);
  result.out = run.out;
  return result;
}

TEST(KeyboardOnATerminal, TheTerminalModeComesBackOnEveryWayOut) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<PtyStep> end;
    int status;
    bool terminalStays = true;  // false: the terminal is gone, no mode to compare
  } cases[] = {
      {"sigterm", {"keys"}, {sendSignal(SIGTERM)}, 128 + SIGTERM},
      {"sighup", {"keys"}, {sendSignal(SIGHUP)}, 128 + SIGHUP},
      {"sigint", {"keys"}, {sendSignal(SIGINT)}, 130},
      {"ctrl_c_typed", {"keys"}, {type("\x03")}, 130},
      {"keys_then_normal_end", {"keys", "2"}, {type("ab")}, 0},
      {"error_stop", {"keyerror", "fallo"}, {type("x")}, 1},
      // A closed terminal hangs up: the program ends as on SIGHUP.
      {"terminal_closed", {"keys"}, {{PtyStep::kHangUp, "", 0}}, 128 + SIGHUP, false},
      {"colours_then_sigterm", {"colours"}, {sendSignal(SIGTERM)}, 128 + SIGTERM},
  };
  for (const auto& c : cases) {
    TerminalRun run = runOnTerminal(c.args, c.end);
    ASSERT_TRUE(run.sawRaw) << c.name;
    EXPECT_EQ(run.status, c.status) << c.name;
    if (c.terminalStays) {
      EXPECT_TRUE(run.restored) << c.name;
    }
  }
}

TEST(KeyboardOnATerminal, EnterIsCrAndLinesEndInCrLf) {
  TerminalRun run = runOnTerminal({"keys", "1"}, {type("\r")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tecla 13\r\n");
  // Without the terminal's output processing the program writes CR LF
  // itself, and leaves the processing off as it found it.
  run = runOnTerminal({"keys", "1"}, {type("\r")}, {}, false);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tecla 13\r\n");
  EXPECT_TRUE(run.restored);
}

TEST(KeyboardOnATerminal, EscapeSequenceArrivingWholeIsOneKey) {
  TerminalRun run = runOnTerminal({"keys", "2"}, {type("\x1b[D\x1b")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tecla 331\r\ntecla 27\r\n");
}

// A slow link splits a character between reads: the character waits for
// its last byte however long it takes (the short wait is for a lone Esc).
TEST(KeyboardOnATerminal, ACharacterSplitAcrossReadsWaitsForItsLastByte) {
  TerminalRun run = runOnTerminal({"keys", "3"}, {type("a\xC3"), settled(),
                                                  type("\xB1"
                                                       "b")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tecla 97\r\ntecla 164\r\ntecla 98\r\n");
}

// Ctrl-Z on a terminal stops the program (here, in a process group no
// shell controls, it goes on at once) and is no key.
TEST(KeyboardOnATerminal, CtrlZIsTheStopKeyNotAKey) {
  TerminalRun run = runOnTerminal({"keys", "1"}, {type("\x1a"), settled(), type("a")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tecla 97\r\n");
}

// Stopped and continued while waiting for a key: the terminal's default
// colours while stopped (SIGTSTP; SIGSTOP cannot be seen), the program's
// own again as soon as it goes on, before any key.
TEST(KeyboardOnATerminal, GoingOnAfterAStopSetsTheColoursAgain) {
  const struct {
    const char* name;
    std::vector<PtyStep> end;
    std::string out;
  } cases[] = {
      {"sigstop",
       {sendSignal(SIGSTOP), stopped(), sendSignal(SIGCONT), settled(), type("\x03")},
       "\x1b[0;37;40m\x1b[0;37;40m\x1b[0m"},
      // No shell controls the probe's process group: the stop gives the
      // terminal back and goes on at once.
      {"sigtstp",
       {sendSignal(SIGTSTP), handled(SIGTSTP), type("\x03")},
       "\x1b[0;37;40m\x1b[0m\x1b[0;37;40m\x1b[0m"},
  };
  for (const auto& c : cases) {
    TerminalRun run = runOnTerminal({"colours"}, c.end);
    EXPECT_EQ(run.status, 130) << c.name;
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_TRUE(run.restored) << c.name;
  }
}

TEST(KeyboardOnATerminal, ClearScreenKeepsTheScrollBack) {
  TerminalRun run = runOnTerminal({"clear", "1"}, {type("a")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "x\x1b[H\x1b[2Jtecla 97\r\n");
}

TEST(KeyboardOnATerminal, ColoursAndClearScreen) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string out;
  } cases[] = {
      {"colours_reset_at_the_end", {"colours"}, {}, "\x1b[0;37;40m\x1b[0m"},
      {"no_colour_wanted", {"colours"}, {"NO_COLOR=1"}, ""},
      {"dumb_terminal_no_colours", {"colours"}, {"TERM=dumb"}, ""},
      {"dumb_terminal_clears_with_form_feed", {"clear", "-1"}, {"TERM=dumb"}, "x\f"},
  };
  for (const auto& c : cases) {
    TerminalRun run = runOnTerminal(c.args, {type("\x03")}, c.env);
    EXPECT_EQ(run.status, 130) << c.name;
    EXPECT_EQ(run.out, c.out) << c.name;
  }
}

}  // namespace
