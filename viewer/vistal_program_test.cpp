// The built vistal program: through a pipe (no display, so the box is
// written as text) and in a real terminal (tmux), where the box appears in
// the screen's middle rows, a picture is drawn, a key brings the user's
// screen back, and the exit code tells what happened.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/pty_driver.h"
#include "platform/testing/run_program.h"
#include "platform/testing/settled_log.h"
#include "platform/testing/time_limit.h"
#include "platform/testing/tmux_terminal.h"
#include "viewer/display/pcx_test_support.h"

namespace {

using testing_support::ProgramRun;
using testing_support::ProgramSetup;

const std::string kBanner = "VISTAL - visor de im\u00e1genes PCX";

const std::string kAdapterBox =
    "                   ╔═══Error al visualizar archivo PCX════╗\n"
    "                   ║ El adaptador de video no lo permite. ║\n"
    "                   ║                  Ok                  ║\n"
    "                   ╚══════════════════════════════════════╝\n";

ProgramRun runVistal(const std::vector<std::string>& args, const std::string& input) {
  ProgramSetup s;
  s.program = testing_support::kitProgram("vistal");
  s.args = args;
  s.input = input;
  testing_support::TempFolder work;
  s.workDir = work.path;
  return testing_support::runProgram(s);
}

TEST(VistalPipe, WithoutADisplayTheAdapterBoxIsWrittenAndAKeyEndsIt) {
  ProgramRun r = runVistal({"bosque1.pcx"}, "\r");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kAdapterBox + kBanner);
  EXPECT_EQ(r.err, "");
}

TEST(VistalPipe, EndOfInputWhileTheBoxIsUpEndsWithOne) {
  ProgramRun r = runVistal({"bosque1.pcx"}, "");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kAdapterBox);
}

TEST(VistalPipe, AnEmptyCommandLineIsReportedToo) {
  ProgramRun r = runVistal({}, "o");  // the first letter of "Ok"
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kAdapterBox + kBanner);
}

// vistal on a pseudo-terminal that reports `columns` x `rows` cells: a key
// once the picture is out and the viewer waits for it; the exit status and
// all it wrote.
testing_support::PtyRun runVistalInPty(const std::string& folder, const std::string& picture,
                                       int columns, int rows) {
  testing_support::PtySetup s;
  s.program = testing_support::kitProgram("vistal");
  s.args = {picture};
  s.workDir = folder;
  s.env = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  s.columns = columns;
  s.rows = rows;
  s.steps = {{testing_support::PtyStep::kSettled, "", 0},
             {testing_support::PtyStep::kType, "x", 0}};
  s.timeoutSeconds = 60;
  return testing_support::runInPty(s);
}

TEST(VistalPty, AnyWindowSizeShowsThePictureAtBoundedCost) {
  testing_support::TempFolder temp;
  const std::string& folder = temp.path;
  display_testing::PcxSpec spec;
  spec.xMax = 319;
  spec.yMax = 199;
  spec.hRes = 320;
  spec.vRes = 200;
  spec.bitsPerPixel = 8;
  std::vector<uint8_t> raw(320 * 200);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i % 251);
  testing_support::writeFile(folder + "/foto.pcx",
                             display_testing::pcxHeader(spec) + display_testing::encodeRuns(raw) +
                                 display_testing::palette256(12, std::vector<uint8_t>(768, 90)));
  for (int size : {65535, 5000}) {
    SCOPED_TRACE(size);
    testing_support::PtyRun run = runVistalInPty(folder, "foto.pcx", size, size);
    EXPECT_FALSE(run.waitFailed);
    EXPECT_EQ(run.status, 0);
    EXPECT_LT(run.out.size(), 16u << 20) << "the picture's size is capped";
    EXPECT_NE(run.out.find("\x1b[?1049l"), std::string::npos) << "the alternate screen was left";
  }
}

// A terminal in tmux, 80 x 25. Every start gets a tmux server on a socket
// of its own (the one before is ended and waited for). The viewer's
// settled notice comes through a named pipe the shell line hands it, and
// a shell line that captures the pane's bytes starts the viewer only once
// the test says the capture is in place (a line typed to its `read`).
class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::findTmux(tmux_))
      GTEST_SKIP() << "tmux is not installed (tools/packages-test.txt)";
    work = temp_.path;
    tmux_.workDir = work;
  }
  void TearDown() override {
    testing_support::stopTmux(tmux_);
    testing_support::closeSettledLog(settled_);
  }

  ProgramRun tmux(std::vector<std::string> args) {
    return testing_support::tmuxCommand(tmux_, std::move(args));
  }

  // Starts a shell line in a new 80 x 25 session, on a new server, with a
  // new settled notice pipe.
  void start(const std::string& shellLine) {
    testing_support::closeSettledLog(settled_);
    ASSERT_TRUE(testing_support::openSettledFifo(settled_, noticePipe()));
    std::string socket = work + "/tmux" + std::to_string(starts_++) + ".sock";
    std::string why;
    ASSERT_TRUE(testing_support::startTmux(tmux_, socket, "v", shellLine, 80, 25, &why)) << why;
  }

  // The settled notice pipe of the next start, and what hands it to the
  // viewer on a shell line.
  std::string noticePipe() const { return work + "/avisos" + std::to_string(starts_); }
  std::string notices() const { return "VORN_SETTLED_FD=9 9>'" + noticePipe() + "' "; }

  std::vector<std::string> screen() {
    std::vector<std::string> rows;
    std::istringstream in(testing_support::paneText(tmux_));
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    if (rows.size() < 25) rows.resize(25);
    return rows;
  }

  static std::string joined(const std::vector<std::string>& rows) {
    std::string all;
    for (const std::string& r : rows) all += r + "\n";
    return all;
  }

  // Waits until the screen satisfies `ready` (looking again whenever the
  // pane wrote; a safety limit of 10 seconds, scaled).
  std::vector<std::string> waitFor(
      const std::function<bool(const std::vector<std::string>&)>& ready) {
    std::vector<std::string> rows;
    bool ok = testing_support::waitForScreen(
        tmux_,
        [&] {
          rows = screen();
          return ready(rows);
        },
        testing_support::deadlineAfter(10));
    if (!ok) ADD_FAILURE() << "the screen never got there:\n" << joined(rows);
    return rows;
  }

  std::vector<std::string> waitForText(const std::string& text) {
    return waitFor([&](const std::vector<std::string>& rows) {
      return joined(rows).find(text) != std::string::npos;
    });
  }

  // The viewer took every key it was sent and waits for the next.
  void waitSettled() {
    EXPECT_TRUE(testing_support::waitSettled(settled_, testing_support::deadlineAfter(10)))
        << joined(screen());
  }

  // Keys for the viewer (a named key is one byte, an -l text its bytes).
  void sendKeys(const std::string& keys) {
    tmux({"send-keys", "-t", "v", keys});
    settled_.typed += 1;
  }
  void sendText(const std::string& text) {
    tmux({"send-keys", "-t", "v", "-l", text});
    settled_.typed += text.size();
  }

  // After the viewer the pane stays as it is: the shell waits on.
  static std::string keepPane() { return "; exec cat >/dev/null"; }

  // The shell line: a line of the user's own, the viewer, its status.
  std::string viewerLine(const std::string& args, const std::string& redirect = "") {
    return "cd '" + work + "'; printf 'antes de vistal\\n'; " + notices() + "'" +
           testing_support::kitProgram("vistal") + "' " + args + redirect +
           "; echo \" [status $?]\"" + keepPane();
  }

  // The same without the line before, run once the test types a line (so
  // that a capture of the pane's bytes is in place first).
  std::string capturedViewerLine(const std::string& env, const std::string& args) {
    return "read -r _; cd '" + work + "'; " + env + notices() + "'" +
           testing_support::kitProgram("vistal") + "' " + args + "; echo \" [status $?]\"" +
           keepPane();
  }

  // Sends the pane's bytes from here on to `path`; stopCapture ends it and
  // waits until every byte is there (the capture's last act is to say so
  // on a named pipe).
  void startCapture(const std::string& path) {
    std::string done = path + ".hecho";
    ASSERT_EQ(mkfifo(done.c_str(), 0600), 0);
    captureDone_ = open(done.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    tmux({"pipe-pane", "-t", "v", "-o", "cat > '" + path + "'; echo > '" + done + "'"});
    tmux({"send-keys", "-t", "v", "Enter"});  // the shell's read: the viewer starts
  }
  void stopCapture() {
    tmux({"pipe-pane", "-t", "v"});
    pollfd said{captureDone_, POLLIN, 0};
    EXPECT_GT(poll(&said, 1, testing_support::scaledSeconds(10) * 1000), 0)
        << "the capture never ended";
    close(captureDone_);
    captureDone_ = -1;
  }

  // 256 colours in bands; `blackAndWhite`: bands of black and white (what
  // a terminal without colours still shows).
  void writePicture(bool blackAndWhite = false) {
    display_testing::PcxSpec spec;
    spec.xMax = 319;
    spec.yMax = 199;
    spec.hRes = 320;
    spec.vRes = 200;
    std::vector<uint8_t> raw;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) raw.push_back(static_cast<uint8_t>((x / 40) * 8 + y / 25));
    std::vector<uint8_t> rgb(768);
    for (int i = 0; i < 256; ++i) {
      rgb[i * 3] = static_cast<uint8_t>(i * 4);
      rgb[i * 3 + 1] = static_cast<uint8_t>(255 - i * 4);
      rgb[i * 3 + 2] = static_cast<uint8_t>(i * 32);
      if (blackAndWhite) rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = (i & 1) ? 255 : 0;
    }
    testing_support::writeFile(work + "/bosque1.pcx", display_testing::pcxHeader(spec) +
                                                          display_testing::encodeRuns(raw) +
                                                          display_testing::palette256(12, rgb));
  }

  testing_support::TempFolder temp_;
  std::string work;
  testing_support::TmuxTerminal tmux_;
  testing_support::SettledLog settled_;
  int starts_ = 0;
  int captureDone_ = -1;
};

TEST_F(Terminal, AMissingPictureShowsTheBoxInTheMiddleAndAKeyGivesTheScreenBack) {
  start(viewerLine("nada.pcx"));
  std::vector<std::string> rows = waitForText("El archivo no existe.");
  EXPECT_EQ(rows[12], "                        Error al visualizar archivo PCX");
  EXPECT_EQ(rows[13], "                           ║ El archivo no existe. ║");
  EXPECT_EQ(rows[14], "                           ║          Ok           ║");
  EXPECT_EQ(rows[15], "                           ╚═══════════════════════╝");
  EXPECT_EQ(joined(rows).find("antes de vistal"), std::string::npos)
      << "the box has a screen of its own";
  sendKeys("Enter");
  rows = waitForText("[status");
  EXPECT_EQ(rows[0], "antes de vistal");
  EXPECT_EQ(rows[1], kBanner + " [status 1]");
}

TEST_F(Terminal, APictureIsShownAndAKeyGivesTheScreenBack) {
  writePicture();
  start(viewerLine("bosque1.pcx"));
  // The picture fills the screen with the terminal's symbols.
  std::vector<std::string> rows = waitFor([](const std::vector<std::string>& r) {
    int drawn = 0;
    for (const std::string& row : r)
      if (row.find_first_not_of(' ') != std::string::npos && row.find("antes") == std::string::npos)
        ++drawn;
    return drawn >= 10;
  });
  EXPECT_EQ(joined(rows).find("antes de vistal"), std::string::npos);
  EXPECT_EQ(joined(rows).find("Error"), std::string::npos);
  sendKeys("x");
  rows = waitForText("[status");
  EXPECT_EQ(rows[0], "antes de vistal");
  EXPECT_EQ(rows[1], kBanner + " [status 0]");
}

TEST_F(Terminal, TheMouseChoosesOkByReleasingOverIt) {
  start(viewerLine("nada.pcx"));
  waitForText("El archivo no existe.");
  // The terminal reports buttons in SGR form, counting from 1. A click on
  // the message line chooses nothing: the box stays.
  waitSettled();
  sendText("\x1b[<0;30;14M\x1b[<0;30;14m");
  waitSettled();
  std::vector<std::string> rows = screen();
  EXPECT_EQ(rows[14], "                           ║          Ok           ║") << joined(rows);
  // Pressed and released over "Ok" (row 14, column 38).
  sendText("\x1b[<0;39;15M\x1b[<0;39;15m");
  rows = waitForText("[status");
  EXPECT_EQ(rows[1], kBanner + " [status 1]");
}

// Rows of the screen that hold anything but blanks.
int drawnRows(const std::vector<std::string>& rows) {
  int drawn = 0;
  for (const std::string& row : rows)
    if (row.find_first_not_of(' ') != std::string::npos) ++drawn;
  return drawn;
}

TEST_F(Terminal, AResizedWindowGetsThePictureDrawnAgainForItsSize) {
  writePicture();
  start(viewerLine("bosque1.pcx"));
  waitFor([](const std::vector<std::string>& r) { return drawnRows(r) >= 20; });
  tmux({"resize-window", "-t", "v", "-x", "120", "-y", "40"});
  // 40 rows of 8 x 16 cells at 4:3 are 107 columns: the picture fills
  // all 40 rows now.
  std::vector<std::string> rows = waitFor([](const std::vector<std::string>& r) {
    std::vector<std::string> all = r;
    return drawnRows(all) >= 38;
  });
  EXPECT_GE(drawnRows(rows), 38);
  sendKeys("x");
  rows = waitForText("[status");
  EXPECT_NE(joined(rows).find(kBanner + " [status 0]"), std::string::npos) << joined(rows);
}

// What the viewer wrote to the terminal, byte for byte (tmux's pipe of the
// pane's output), for a shell line started after the pipe is in place.
TEST_F(Terminal, ATerminalWithoutColoursAlternateScreenOrMouseGetsNone) {
  writePicture(true);
  start(capturedViewerLine("TERM=vt100 ", "bosque1.pcx"));
  startCapture(work + "/raw");
  waitFor([](const std::vector<std::string>& r) { return drawnRows(r) >= 10; });
  sendKeys("x");
  std::vector<std::string> rows = waitForText("[status");
  EXPECT_NE(joined(rows).find(kBanner + " [status 0]"), std::string::npos) << joined(rows);
  stopCapture();
  std::string raw = testing_support::readFile(work + "/raw");
  ASSERT_FALSE(raw.empty());
  for (const char* absent :
       {"\x1b[?1049h", "\x1b[?1000h", "\x1b[?1006h", "\x1b[?25l", "38;5;", "48;5;", "38;2;"})
    EXPECT_EQ(raw.find(absent), std::string::npos) << "sent " << absent + 1;
  // No colour either: no SGR parameter from 30 to 107.
  for (size_t at = raw.find("\x1b["); at != std::string::npos; at = raw.find("\x1b[", at + 1)) {
    size_t end = raw.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || raw[end] != 'm') continue;
    std::string params = ";" + raw.substr(at + 2, end - at - 2) + ";";
    for (int colour = 30; colour <= 107; ++colour)
      EXPECT_EQ(params.find(";" + std::to_string(colour) + ";"), std::string::npos) << params;
  }
}

// A Latin-1 locale, made for the test with localedef (the locales
// package's sources); "" when it cannot be made.
std::string makeLatin1Locale(const std::string& folder) {
  std::string target = folder + "/es_ES.ISO-8859-1";
  testing_support::ProgramSetup s;
  s.program = "/usr/bin/localedef";
  s.args = {"-i", "es_ES", "-f", "ISO-8859-1", target};
  if (access(s.program.c_str(), X_OK) != 0) return "";
  testing_support::ProgramRun r = testing_support::runProgram(s);
  struct stat st {};
  return r.status <= 1 && stat(target.c_str(), &st) == 0 ? folder : "";
}

TEST_F(Terminal, ALatin1LocaleGetsOnlyItsCharactersAndNoC1Byte) {
  std::string locales = makeLatin1Locale(work);
  if (locales.empty())
    GTEST_SKIP() << "no es_ES.ISO-8859-1 locale can be made (tools/packages-test.txt: locales)";
  writePicture();
  std::string env = "LOCPATH='" + locales + "' LANG=es_ES.ISO-8859-1 LC_ALL=es_ES.ISO-8859-1 ";
  for (const char* picture : {"bosque1.pcx", "nada.pcx"}) {
    SCOPED_TRACE(picture);
    std::string raw = work + "/raw-" + picture;
    start(capturedViewerLine(env, picture));
    startCapture(raw);
    if (std::string(picture) == "bosque1.pcx") {
      // Colours and blanks may be all a smooth picture takes: wait until
      // the viewer has drawn it all and waits for a key.
      waitSettled();
    } else {
      waitForText("El archivo no existe.");
    }
    sendKeys(std::string(picture) == "bosque1.pcx" ? "x" : "Enter");
    waitForText("[status");
    stopCapture();
    std::string bytes = testing_support::readFile(raw);
    ASSERT_FALSE(bytes.empty());
    for (unsigned char b : bytes)
      ASSERT_FALSE(b >= 0x80 && b <= 0x9F) << "a C1 control byte " << int(b);
    if (std::string(picture) == "bosque1.pcx") {
      // Latin-1 has no block symbols: the picture is ASCII, and the banner
      // after it Latin-1.
      std::string banner = "VISTAL - visor de im\xE1genes PCX";
      size_t at = bytes.find(banner);
      ASSERT_NE(at, std::string::npos);
      bytes.erase(at, banner.size());
      for (unsigned char b : bytes) ASSERT_LT(b, 0x80);
    } else {
      // The box's double frame in ASCII stand-ins.
      EXPECT_NE(bytes.find("+=="), std::string::npos);
      EXPECT_NE(bytes.find("| El archivo no existe. |"), std::string::npos);
    }
  }
}

TEST_F(Terminal, EndOfInputEndsWithZeroWhileAPictureIsShownAndOneWhileABoxIsUp) {
  writePicture();
  start(viewerLine("bosque1.pcx", " < /dev/null"));
  std::vector<std::string> rows = waitForText("[status");
  EXPECT_EQ(rows[1], " [status 0]") << joined(rows);
  start(viewerLine("nada.pcx", " < /dev/null"));
  rows = waitForText("[status");
  EXPECT_EQ(rows[1], " [status 1]") << joined(rows);
}

}  // namespace
