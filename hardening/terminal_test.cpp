// The terminal: text from a world or a title file never reaches it as an
// escape sequence, and every way a program can end (Ctrl-C, SIGTERM,
// SIGHUP, end of input, the terminal going away) leaves the terminal's
// settings as they were before the program started. The programs run
// under a pseudo-terminal; the test holds its slave side open to compare
// the settings before and after (what `stty -g` shows).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "hardening/hardening_support.h"
#include "platform/testing/pty_driver.h"
#include "platform/testing/run_program.h"

namespace hardening {
namespace {

namespace fs = std::filesystem;
using testing_support::kitProgram;
using testing_support::PtyRun;
using testing_support::PtySetup;
using testing_support::PtyStep;
using testing_support::runInPty;
using testing_support::sameTerminalSettings;
using testing_support::sttyText;

// Escape sequences hidden in game data: cursor moves, a window title, a
// clipboard write (OSC 52) and the end of a bracketed paste.
const std::vector<std::string>& hostileSequences() {
  static const std::vector<std::string> sequences = {
      "\x1b[5;7H", "\x1b[1A",  "\x1b]0;titulo robado\x07", "\x1b]52;c;ZWNobyBoaWpvZGU=\x07",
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
      while (i < out.size() &&
             (std::isdigit(static_cast<unsigned char>(out[i])) || out[i] == ';' || out[i] == '?'))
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
    dir_ = temp_.path;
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

  testing_support::TempFolder temp_;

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
PtyStep signalChildren(int signal) { return {PtyStep::kSignalChildren, "", signal}; }
PtyStep signalGroup(int signal) { return {PtyStep::kSignalGroup, "", signal}; }
PtyStep markSettings() { return {PtyStep::kMarkSettings, "", 0}; }
PtyStep shellSettings() { return {PtyStep::kShellSettings, "", 0}; }
// The program took all that was typed and waits for input again.
PtyStep settled() { return {PtyStep::kSettled, "", 0}; }
PtyStep stopped() { return {PtyStep::kStopped, "", 0}; }
PtyStep childrenStopped() { return {PtyStep::kChildrenStopped, "", 0}; }

// True when, after the last time `on` was written, `off` was written too:
// the terminal mode `on` set is no longer in force at the end.
bool leftAtTheEnd(const std::string& out, const std::string& on, const std::string& off) {
  std::size_t lastOn = out.rfind(on);
  return lastOn == std::string::npos || out.find(off, lastOn) != std::string::npos;
}

// Every mode the viewer sets while it shows a picture is off at the end.
std::string modeLeftOn(const std::string& out) {
  const char* modes[][3] = {{"alternate screen", "\x1b[?1049h", "\x1b[?1049l"},
                            {"mouse reporting", "\x1b[?1000h", "\x1b[?1000l"},
                            {"SGR mouse reports", "\x1b[?1006h", "\x1b[?1006l"},
                            {"hidden cursor", "\x1b[?25l", "\x1b[?25h"}};
  for (const auto& m : modes)
    if (!leftAtTheEnd(out, m[1], m[2])) return m[0];
  return "";
}

TEST_F(TerminalTest, GameDataNeverReachesTheTerminalAsEscapes) {
  // The player: title file, location, object, a message.
  PtyRun player = runInPty(
      setup("vorn22", {waitFor("VORN 2.0"), type("x"), waitFor("AVENTURA:"), type("juego\r"),
                       waitFor(">"), type("mirar\r"), waitFor("Mensaje"), type("\x03")}));
  EXPECT_FALSE(player.waitFailed) << player.out;
  EXPECT_EQ(player.status, 130);
  EXPECT_NE(player.out.find("Titulo"), std::string::npos);
  EXPECT_EQ(firstForeignEscape(player.out), "");

  // The editor: the world loaded and shown by "info loc", "info obj" and
  // "type mes".
  PtyRun editor =
      runInPty(setup("vorn20", {waitFor("Ok."), type("c\rjuego\r"), waitFor("Ok."), type("il\r1\r"),
                                waitFor("Sala"), type("io\r1\r"), waitFor("llave"), type("tm\r1\r"),
                                waitFor("Mensaje"), type("\x03")}));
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
      {"editor info loc",
       "vorn20",
       {waitFor("Ok."), type("c\rconfoto\r"), waitFor("Ok."), type("il\r1\r"),
        waitFor("Pulse una tecla"), type("x"), waitFor("no existe"), type("\r"), waitFor("? "),
        type("vi\r"), waitFor("BETA=SI."), type("\x03")}},
      {"player arriving",
       "vorn22",
       {waitFor("VORN 2.0"), type("x"), waitFor("AVENTURA:"), type("confoto\r"),
        waitFor("no existe"), type("\r"), waitFor("Sala 1."), waitFor(">"), type("mirar\r"),
        waitFor("Nada especial."), type("\x03")}},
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
  PtySetup s = setup("vistal", {waitFor("\x1b[?1049h"), settled(), type(" ")});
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
      // Raw mode is for input only: output processing stays as it was.
      EXPECT_EQ(run.during.c_oflag, run.before.c_oflag) << what << ": output processing changed";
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
    // A hang-up ends a program as every Unix program ends then.
    EXPECT_EQ(run.status, 128 + SIGHUP) << p.program;
  }
}

// A world whose location 1 has a picture the viewer shows.
class TerminalWithPictureTest : public TerminalTest {
 protected:
  void SetUp() override {
    TerminalTest::SetUp();
    GameSpec spec;
    spec.locations = 2;
    spec.firstPicture = "foto.pcx";
    testing_support::writeFile(dir_ + "/confoto", gameFile(spec));
    testing_support::writeFile(dir_ + "/confoto.tlt", "Titulo\r\n");
    testing_support::writeFile(dir_ + "/foto.pcx", pcxPicture());
  }
  // The player up to its first picture, shown by the viewer.
  static std::vector<PtyStep> playerAtPicture() {
    return {waitFor("VORN 2.0"),    type("x"), waitFor("AVENTURA:"), type("confoto\r"),
            waitFor("\x1b[?1049h"), settled()};
  }
  // The editor with the world loaded, showing location 1's picture.
  static std::vector<PtyStep> editorAtPicture() {
    return {waitFor("Ok."),
            type("c\rconfoto\r"),
            waitFor("Ok."),
            type("il\r1\r"),
            waitFor("Pulse una tecla"),
            type("x"),
            waitFor("\x1b[?1049h"),
            settled()};
  }
};

// The program as a job of a job-control shell, where a stop stops it.
PtySetup asJob(PtySetup s) {
  s.asJob = true;
  return s;
}

std::vector<PtyStep> then(std::vector<PtyStep> steps, const std::vector<PtyStep>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

// Keys typed in one burst while the viewer waits: the viewer takes the
// one that closes it, the program that started it reads the rest.
TEST_F(TerminalWithPictureTest, AKeyWaitLeavesWhatFollowsForTheParent) {
#ifndef HARDENING_HAVE_VIEWER
  GTEST_SKIP() << "vistal is not built";
#endif
  struct Case {
    const char* name;
    const char* program;
    std::vector<PtyStep> steps;
  };
  const std::vector<Case> cases = {
      {"player, picture", "vorn22",
       then(playerAtPicture(), {type(" mirar\r"), waitFor("Nada especial."), type("\x03")})},
      {"editor, picture", "vorn20",
       then(editorAtPicture(), {type(" vi\r"), waitFor("BETA=SI."), type("\x03")})},
      {"editor, error box",
       "vorn20",
       {waitFor("Ok."), type("c\rconfoto\r"), waitFor("Ok."), type("al\r1\r"), type("pl\r"),
        waitFor("fichero pcx:"), type("nada.pcx\r"), waitFor("no existe"), settled(),
        type("\rvi\r"), waitFor("BETA=SI."), type("\x03")}},
  };
  for (const Case& c : cases) {
    PtyRun run = runInPty(setup(c.program, c.steps));
    EXPECT_FALSE(run.waitFailed) << c.name << ": the keys after the viewer's were lost\n"
                                 << run.out;
    EXPECT_EQ(run.status, 130) << c.name;
  }
}

// Ctrl-C while the viewer shows a picture ends the program that started
// it too, the terminal restored; no more of the game or the editor runs.
TEST_F(TerminalWithPictureTest, CtrlCOverAPictureEndsTheProgram) {
#ifndef HARDENING_HAVE_VIEWER
  GTEST_SKIP() << "vistal is not built";
#endif
  struct Case {
    const char* name;
    const char* program;
    std::vector<PtyStep> steps;
    std::string notAfter;  // what the program would show had it gone on
  };
  const std::vector<Case> cases = {
      {"player", "vorn22", then(playerAtPicture(), {type("\x03")}), "Sala 1."},
      {"editor", "vorn20", then(editorAtPicture(), {type("\x03")}), "? "},
  };
  for (const Case& c : cases) {
    PtyRun run = runInPty(setup(c.program, c.steps));
    EXPECT_FALSE(run.waitFailed) << c.name << ":\n" << run.out;
    EXPECT_EQ(run.status, 130) << c.name;
    std::size_t picture = run.out.rfind("\x1b[?1049h");
    ASSERT_NE(picture, std::string::npos) << c.name;
    EXPECT_EQ(run.out.find(c.notAfter, picture), std::string::npos) << c.name << ": went on";
    EXPECT_EQ(modeLeftOn(run.out), "") << c.name;
    ASSERT_TRUE(run.afterValid) << c.name;
    EXPECT_TRUE(sameTerminalSettings(run.before, run.after)) << c.name;
  }
}

// The viewer killed while it shows a picture cannot restore the terminal:
// the program that started it does, and goes on.
TEST_F(TerminalWithPictureTest, AViewerKilledByASignalLeavesTheTerminalAsFound) {
#ifndef HARDENING_HAVE_VIEWER
  GTEST_SKIP() << "vistal is not built";
#endif
  PtyRun run =
      runInPty(setup("vorn22", then(playerAtPicture(),
                                    {signalChildren(SIGKILL), waitFor("Sala 1."), waitFor(">"),
                                     type("mirar\r"), waitFor("Nada especial."), type("\x03")})));
  EXPECT_FALSE(run.waitFailed) << run.out;
  EXPECT_EQ(run.status, 130);
  std::size_t location = run.out.rfind("Sala 1.");
  ASSERT_NE(location, std::string::npos);
  EXPECT_EQ(modeLeftOn(run.out.substr(0, location)), "") << "before the player went on";
  ASSERT_TRUE(run.afterValid);
  EXPECT_TRUE(sameTerminalSettings(run.before, run.after));
}

// SIGTERM or SIGHUP to the program while its viewer shows a picture: the
// viewer ends too (it is not left behind on the alternate screen), then
// the program, with the signal's status. A viewer stopped by someone else
// is continued so that it can end: the program does not wait for it forever.
TEST_F(TerminalWithPictureTest, AnEndSignalWithTheViewerRunningEndsBoth) {
#ifndef HARDENING_HAVE_VIEWER
  GTEST_SKIP() << "vistal is not built";
#endif
  struct Case {
    const char* name;
    int signal;
    bool viewerStopped;
  };
  const Case cases[] = {
      {"SIGTERM", SIGTERM, false},
      {"SIGHUP", SIGHUP, false},
      {"SIGTERM, the viewer stopped", SIGTERM, true},
      {"SIGHUP, the viewer stopped", SIGHUP, true},
  };
  for (const Case& c : cases) {
    std::vector<PtyStep> steps;
    if (c.viewerStopped) steps = {signalChildren(SIGSTOP), childrenStopped()};
    steps.push_back(sendSignal(c.signal));
    PtySetup s = setup("vorn22", then(playerAtPicture(), steps));
    s.timeoutSeconds = 10;
    PtyRun run = runInPty(s);
    EXPECT_FALSE(run.waitFailed) << c.name;
    EXPECT_FALSE(run.timedOut) << c.name;
    EXPECT_EQ(run.status, 128 + c.signal) << c.name;
    EXPECT_EQ(modeLeftOn(run.out), "") << c.name;
    ASSERT_TRUE(run.afterValid) << c.name;
    EXPECT_TRUE(sameTerminalSettings(run.before, run.after)) << c.name;
  }
}

// Stopped (SIGSTOP, which no program sees, or SIGTSTP) and continued: the
// program has its raw mode again, and the viewer its picture.
TEST_F(TerminalWithPictureTest, GoingOnAfterAStopTakesTheTerminalAgain) {
  struct Case {
    const char* name;
    int stop;
  };
  for (const Case& c : {Case{"SIGSTOP", SIGSTOP}, Case{"SIGTSTP", SIGTSTP}}) {
    PtyRun run = runInPty(
        asJob(setup("vorn22", {waitFor("VORN 2.0"), settled(), sendSignal(c.stop), stopped(),
                               shellSettings(), sendSignal(SIGCONT), settled(), markSettings(),
                               type("x"), waitFor("AVENTURA:"), type("\x03")})));
    EXPECT_FALSE(run.waitFailed) << c.name << "\n" << run.out;
    EXPECT_EQ(run.status, 130) << c.name;
    ASSERT_TRUE(run.duringValid && run.marks.size() == 1) << c.name;
    EXPECT_TRUE(sameTerminalSettings(run.marks[0], run.during))
        << c.name << ": raw " << sttyText(run.during) << " after going on "
        << sttyText(run.marks[0]);
  }
#ifdef HARDENING_HAVE_VIEWER
  for (const Case& c : {Case{"SIGSTOP", SIGSTOP}, Case{"SIGTSTP", SIGTSTP}}) {
    PtySetup s = asJob(setup(
        "vistal", {waitFor("\x1b[?1049h"), settled(), sendSignal(c.stop), stopped(),
                   shellSettings(), sendSignal(SIGCONT), settled(), markSettings(), type(" ")}));
    s.args = {"foto.pcx"};
    PtyRun run = runInPty(s);
    EXPECT_FALSE(run.waitFailed) << "vistal " << c.name;
    EXPECT_EQ(run.status, 0) << "vistal " << c.name;
    ASSERT_EQ(run.marks.size(), 1u) << "vistal " << c.name;
    EXPECT_FALSE(sameTerminalSettings(run.marks[0], run.before))
        << "vistal " << c.name << ": not raw";
    // The picture is drawn again on the alternate screen after going on.
    std::size_t first = run.out.find("\x1b[?1049h");
    EXPECT_NE(run.out.find("\x1b[?1049h", first + 1), std::string::npos) << "vistal " << c.name;
    if (c.stop == SIGTSTP) {
      EXPECT_NE(run.out.find("\x1b[?1049l", first), std::string::npos)
          << "vistal SIGTSTP: the terminal was not given back";
    }
    EXPECT_EQ(modeLeftOn(run.out), "") << "vistal " << c.name;
  }
#endif
}

// Ctrl-Z over a picture, the player a job of a shell: the viewer gives
// the terminal back and stops, then the player; fg (the job continued)
// draws the picture again, and a key goes on with the game.
TEST_F(TerminalWithPictureTest, CtrlZOverAPictureStopsTheJobAndFgDrawsItAgain) {
#ifndef HARDENING_HAVE_VIEWER
  GTEST_SKIP() << "vistal is not built";
#endif
  PtyRun run = runInPty(asJob(
      setup("vorn22",
            then(playerAtPicture(),
                 {type("\x1a"), stopped(), childrenStopped(), shellSettings(), signalGroup(SIGCONT),
                  settled(), type(" "), waitFor("Sala 1."), waitFor(">"), type("\x03")}))));
  EXPECT_FALSE(run.waitFailed) << run.out;
  EXPECT_EQ(run.status, 130);
  std::size_t picture = run.out.find("\x1b[?1049h");
  ASSERT_NE(picture, std::string::npos);
  std::size_t left = run.out.find("\x1b[?1049l", picture);
  ASSERT_NE(left, std::string::npos) << "the terminal was not given back at the stop";
  EXPECT_NE(run.out.find("\x1b[?1049h", left), std::string::npos) << "not drawn again";
  EXPECT_EQ(modeLeftOn(run.out), "");
}

// After the viewer the console's column is where the viewer left the
// cursor (its banner, 30 columns): "pic loc"'s print zone then lies beyond
// the line, so the number goes to the next line.
TEST_F(TerminalWithPictureTest, AfterTheViewerTheColumnIsWhereItLeftTheCursor) {
#ifndef HARDENING_HAVE_VIEWER
  GTEST_SKIP() << "vistal is not built";
#endif
  PtyRun run = runInPty(setup(
      "vorn20", {waitFor("Ok."), type("c\rconfoto\r"), waitFor("Ok."), type("al\r1\r"),
                 type("pl\r"), waitFor("fichero pcx:"), type("nada.pcx\r"), waitFor("no existe"),
                 settled(), type("\r"), waitFor("localidad:"), waitFor("? "), type("\x03")}));
  EXPECT_FALSE(run.waitFailed) << run.out;
  std::size_t banner = run.out.rfind("VISTAL - visor de im\xC3\xA1genes PCX");
  ASSERT_NE(banner, std::string::npos);
  std::size_t text = run.out.find("El dibujo ha sido asociado a la localidad:", banner);
  ASSERT_NE(text, std::string::npos);
  EXPECT_EQ(run.out.substr(text + 42, 7), "\r\n 1 \r\n");
}

// On a terminal a program that ends mid-line moves to a new line, so the
// shell's prompt starts a line of its own.
TEST_F(TerminalTest, AProgramEndingMidLineMovesToANewLine) {
  struct Case {
    const char* program;
    std::vector<PtyStep> steps;
    std::string lastText;
  };
  const std::vector<Case> cases = {
      {"vorn22",
       {waitFor("VORN 2.0"), type("x"), waitFor("AVENTURA:"), type("juego\r"), waitFor(">"),
        type("\x03")},
       ">"},
      {"vorn20", {waitFor("Ok."), waitFor("? "), type("\x03")}, "? "},
      {"vorncnv", {waitFor("Fichero 1.x:"), type("\x03")}, "Fichero 1.x:"},
  };
  for (const Case& c : cases) {
    PtyRun run = runInPty(setup(c.program, c.steps));
    EXPECT_FALSE(run.waitFailed) << c.program;
    EXPECT_EQ(run.status, 130) << c.program;
    std::size_t last = run.out.rfind(c.lastText);
    ASSERT_NE(last, std::string::npos) << c.program;
    EXPECT_EQ(run.out.substr(last + c.lastText.size(), 2), "\r\n") << c.program;
  }
}

// TERM=dumb: the editor and the player clear the screen with a form feed,
// as on a pipe, and send the terminal no escape sequence at all.
TEST_F(TerminalTest, ADumbTerminalIsClearedWithAFormFeed) {
  struct Case {
    const char* program;
    std::vector<PtyStep> steps;
  };
  const std::vector<Case> cases = {
      {"vorn22", {waitFor("VORN 2.0"), type("x"), waitFor("AVENTURA:"), type("\x03")}},
      {"vorn20", {waitFor("Ok."), type("\x03")}},
  };
  for (const Case& c : cases) {
    PtySetup s = setup(c.program, c.steps);
    s.env = {"TERM=dumb", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    PtyRun run = runInPty(s);
    EXPECT_FALSE(run.waitFailed) << c.program;
    EXPECT_NE(run.out.find('\f'), std::string::npos) << c.program;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << c.program;
  }
}

// The disk-error prompt empties the keyboard's type-ahead (its box's flag
// 04h) while every other key wait leaves it: a "c" typed before the prompt
// came up does not choose "Cancelar". Reading the viewer's own memory
// through /proc fails with an I/O error, a read fault for DOS.
TEST_F(TerminalTest, TheDiskErrorPromptEmptiesTypeAhead) {
#ifndef HARDENING_HAVE_VIEWER
  GTEST_SKIP() << "vistal is not built";
#endif
  {
    int fd = open("/proc/self/mem", O_RDONLY);
    char byte = 0;
    bool readFault = fd >= 0 && read(fd, &byte, 1) < 0 && errno == EIO;
    if (fd >= 0) close(fd);
    if (!readFault) GTEST_SKIP() << "reading /proc/self/mem does not fail with EIO here";
  }
  PtySetup s = setup("vistal", {type("c"), waitFor("Error de lectura."), settled(), markSettings(),
                                type("\x1b"), waitFor("formato PCX"), type("\r")});
  s.args = {"/proc/self/mem"};
  PtyRun run = runInPty(s);
  EXPECT_FALSE(run.waitFailed) << run.out;
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.outMarks.size(), 1u);
  EXPECT_EQ(run.out.find("formato PCX"), run.out.find("formato PCX", run.outMarks[0]))
      << "the key typed ahead answered the prompt";
}

}  // namespace
}  // namespace hardening
