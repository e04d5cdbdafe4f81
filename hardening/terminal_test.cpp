// The terminal: text from a world or a title file never reaches it as an
// escape sequence, and every way a program can end (Ctrl-C, SIGTERM,
// SIGHUP, end of input, the terminal going away) leaves the terminal's
// settings as they were before the program started. The programs run
// under a pseudo-terminal; the test holds its slave side open to compare
// the settings before and after (what `stty -g` shows).
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hardening/hardening_support.h"
#include "platform/testing/run_program.h"

namespace hardening {
namespace {

namespace fs = std::filesystem;
using testing_support::kitProgram;

// Escape sequences hidden in game data: cursor moves, a window title, a
// clipboard write (OSC 52) and the end of a bracketed paste.
const std::vector<std::string>& hostileSequences() {
  static const std::vector<std::string> sequences = {
      "\x1b[5;7H", "\x1b[1A", "\x1b]0;titulo robado\x07", "\x1b]52;c;ZWNobyBoaWpvZGU=\x07",
      "\x1b[201~", "\x1b[200~"};
  return sequences;
}

std::string hostileText(const std::string& label) {
  std::string text = label;
  for (const std::string& s : hostileSequences()) text += s + "x";
  return text;
}

// Every ESC the program wrote starts one of the layer's own sequences:
// CSI with digits, ';' and '?' ending in H, J, K, m, h or l. An OSC, a key
// sequence ending in '~' or any other escape came from data.
std::string firstForeignEscape(const std::string& out) {
  for (std::size_t at = out.find('\x1b'); at != std::string::npos; at = out.find('\x1b', at + 1)) {
    std::size_t i = at + 1;
    bool ok = i < out.size() && out[i] == '[';
    if (ok) {
      ++i;
      while (i < out.size() && (std::isdigit(static_cast<unsigned char>(out[i])) || out[i] == ';' ||
                                out[i] == '?'))
        ++i;
      ok = i < out.size() && std::string("HJKmhl").find(out[i]) != std::string::npos;
    }
    if (!ok) return out.substr(at, 12);
  }
  for (const std::string& s : hostileSequences())
    if (out.find(s) != std::string::npos) return s;
  return "";
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::makeTempFolder();
    GameSpec spec;
    spec.locations = 2;
    spec.firstDescription = hostileText("Sala");
    spec.objectName = hostileText("llave");
    spec.message1 = hostileText("Mensaje");
    testing_support::writeFile(dir_ + "/juego", gameFile(spec));
    testing_support::writeFile(dir_ + "/juego.tlt", hostileText("Titulo") + "\r\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  PtySetup setup(const std::string& program, std::vector<PtyStep> steps) {
    PtySetup s;
    s.program = kitProgram(program);
    s.workDir = dir_;
    s.env = {"TERM=xterm", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    s.steps = std::move(steps);
    return s;
  }

  std::string dir_;
};

PtyStep type(const std::string& text) { return {PtyStep::kType, text}; }
PtyStep waitFor(const std::string& text) { return {PtyStep::kWaitFor, text}; }
PtyStep sendSignal(int signal) { return {PtyStep::kSignal, "", signal}; }
PtyStep hangUp() {
  PtyStep step;
  step.kind = PtyStep::kHangUp;
  return step;
}

TEST_F(TerminalTest, GameDataNeverReachesTheTerminalAsEscapes) {
  // The player: title file, location, object, a message.
  PtyRun player = runInPty(setup("vorn22", {waitFor("VORN 2.0"), type("x"), waitFor("AVENTURA:"),
                                            type("juego\r"), waitFor(">"), type("mirar\r"),
                                            waitFor("Mensaje"), type("\x03")}));
  EXPECT_FALSE(player.waitFailed) << player.out;
  EXPECT_EQ(player.status, 130);
  EXPECT_NE(player.out.find("Titulo"), std::string::npos);
  EXPECT_EQ(firstForeignEscape(player.out), "");

  // The editor: the world loaded and shown by "info loc", "info obj" and
  // "type mes".
  PtyRun editor = runInPty(setup("vorn20", {waitFor("Ok."), type("c\rjuego\r"), waitFor("Ok."),
                                            type("il\r1\r"), waitFor("Sala"), type("io\r1\r"),
                                            waitFor("llave"), type("tm\r1\r"), waitFor("Mensaje"),
                                            type("\x03")}));
  EXPECT_FALSE(editor.waitFailed) << editor.out;
  EXPECT_EQ(editor.status, 130);
  EXPECT_EQ(firstForeignEscape(editor.out), "");
}

TEST_F(TerminalTest, GameDataThroughAPipeHasNoEscapeAtAll) {
  testing_support::ProgramSetup s;
  s.program = kitProgram("vorn22");
  s.input = "xjuego\nmirar\ncoger llave\ni\n";
  s.workDir = dir_;
  testing_support::ProgramRun run = testing_support::runProgram(s);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Mensaje"), std::string::npos);
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  // ESC from data shows as the PC's glyph for it.
  EXPECT_NE(run.out.find("\xE2\x86\x90"), std::string::npos);
}

// A child program (the viewer, started for a location's picture) takes
// the terminal and gives it back: the program goes on in its own mode and
// leaves the terminal as it found it.
TEST_F(TerminalTest, AChildViewerGivesTheTerminalBack) {
#ifndef HARDENING_HAVE_VIEWER
  GTEST_SKIP() << "vistal is not built";
#endif
  GameSpec spec;
  spec.locations = 2;
  spec.firstPicture = "foto.pcx";  // no such file: the viewer's box says so
  testing_support::writeFile(dir_ + "/confoto", gameFile(spec));
  testing_support::writeFile(dir_ + "/confoto.tlt", "Titulo\r\n");

  struct ChildCase {
    const char* name;
    const char* program;
    std::vector<PtyStep> steps;
  };
  const std::vector<ChildCase> cases = {
      {"editor info loc", "vorn20",
       {waitFor("Ok."), type("c\rconfoto\r"), waitFor("Ok."), type("il\r1\r"),
        waitFor("Pulse una tecla"), type("x"), waitFor("no existe"), type("\r"), waitFor("? "),
        type("vi\r"), waitFor("BETA=SI."), type("\x03")}},
      {"player arriving", "vorn22",
       {waitFor("VORN 2.0"), type("x"), waitFor("AVENTURA:"), type("confoto\r"), waitFor("no existe"), type("\r"),
        waitFor("Sala 1."), waitFor(">"), type("mirar\r"), waitFor("Nada especial."),
        type("\x03")}},
  };
  for (const ChildCase& c : cases) {
    PtyRun run = runInPty(setup(c.program, c.steps));
    EXPECT_FALSE(run.waitFailed) << c.name << ":\n" << run.out;
    EXPECT_EQ(run.status, 130) << c.name;
    ASSERT_TRUE(run.afterValid) << c.name;
    EXPECT_TRUE(sameTerminalSettings(run.before, run.after))
        << c.name << ": before " << sttyText(run.before) << " after " << sttyText(run.after);
  }
}

// The viewer shows a picture on the terminal's alternate screen and, after
// a key, leaves it with the terminal as it was.
TEST_F(TerminalTest, ThePictureViewerGivesTheTerminalBack) {
#ifndef HARDENING_HAVE_VIEWER
  GTEST_SKIP() << "vistal is not built";
#endif
  testing_support::writeFile(dir_ + "/foto.pcx", pcxPicture());
  PtySetup s = setup("vistal", {{PtyStep::kPause, "", 0, 500}, type(" ")});
  s.args = {"foto.pcx"};
  PtyRun run = runInPty(s);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.out.substr(0, 400);
  EXPECT_NE(run.out.find("\x1b[?1049h"), std::string::npos) << "the alternate screen was not used";
  EXPECT_NE(run.out.find("\x1b[?1049l"), std::string::npos) << "the alternate screen was not left";
  ASSERT_TRUE(run.afterValid);
  EXPECT_TRUE(sameTerminalSettings(run.before, run.after));
}

// One program at its first input wait, and the text that shows it is
// there.
struct ProgramAtPrompt {
  const char* program;
  std::string prompt;
  int endOfInputStatus;
};

const std::vector<ProgramAtPrompt>& programs() {
  static const std::vector<ProgramAtPrompt> list = [] {
    std::vector<ProgramAtPrompt> l = {
        {"vorn20", "Ok.", 0},
        {"vorn22", "VORN 2.0", 0},
        // Input that ends before the names are given converts nothing.
        {"vorncnv", "Fichero 1.x:", 1},
        {"vornsetup", "Desea instalar el programa principal", 0},
    };
#ifdef HARDENING_HAVE_VIEWER
    // No picture named: the error box waits for a key; ending there is 1.
    l.push_back({"vistal", "El archivo no existe", 1});
#endif
    return l;
  }();
  return list;
}

struct WayOut {
  const char* name;
  std::vector<PtyStep> steps;  // after the prompt was seen
  int status;                  // -1: the program's end-of-input status
};

TEST_F(TerminalTest, EveryWayOutRestoresTheTerminal) {
  const std::vector<WayOut> waysOut = {
      {"Ctrl-C", {type("\x03")}, 130},
      {"SIGTERM", {sendSignal(SIGTERM)}, 128 + SIGTERM},
      {"SIGHUP", {sendSignal(SIGHUP)}, 128 + SIGHUP},
      {"SIGINT", {sendSignal(SIGINT)}, 128 + SIGINT},
  };
  for (const ProgramAtPrompt& p : programs()) {
    for (const WayOut& w : waysOut) {
      std::vector<PtyStep> steps = {waitFor(p.prompt)};
      steps.insert(steps.end(), w.steps.begin(), w.steps.end());
      PtyRun run = runInPty(setup(p.program, steps));
      std::string what = std::string(p.program) + " / " + w.name;
      EXPECT_FALSE(run.waitFailed) << what << ": never reached its prompt:\n" << run.out;
      EXPECT_FALSE(run.timedOut) << what;
      EXPECT_EQ(run.status, w.status) << what;
      ASSERT_TRUE(run.afterValid && run.duringValid) << what;
      // The program had the terminal in its own (raw) mode at the prompt.
      EXPECT_FALSE(sameTerminalSettings(run.before, run.during)) << what;
      EXPECT_TRUE(sameTerminalSettings(run.before, run.after))
          << what << ": before " << sttyText(run.before) << " after " << sttyText(run.after);
      EXPECT_EQ(firstForeignEscape(run.out), "") << what;
    }
  }
}

// End of input: standard input a pipe that ends at once while the output
// is the terminal; the program ends with its end-of-input status and puts
// nothing of its own on the terminal's settings.
TEST_F(TerminalTest, EndOfInputEndsAtOnceAndLeavesTheTerminalAlone) {
  for (const ProgramAtPrompt& p : programs()) {
    PtySetup s = setup(p.program, {});
    s.stdinIsPipe = true;
    PtyRun run = runInPty(s);
    EXPECT_FALSE(run.timedOut) << p.program;
    EXPECT_EQ(run.status, p.endOfInputStatus) << p.program << "\n" << run.out;
    ASSERT_TRUE(run.afterValid) << p.program;
    EXPECT_TRUE(sameTerminalSettings(run.before, run.after)) << p.program;
  }
}

// The terminal going away (its master side closed) is the end of input of
// a terminal: the program must end, not spin or wait forever.
TEST_F(TerminalTest, ATerminalThatGoesAwayEndsTheProgram) {
  for (const ProgramAtPrompt& p : programs()) {
    PtyRun run = runInPty(setup(p.program, {waitFor(p.prompt), hangUp()}));
    EXPECT_FALSE(run.waitFailed) << p.program;
    EXPECT_FALSE(run.timedOut) << p.program << " kept running after its terminal closed";
  }
}

}  // namespace
}  // namespace hardening
