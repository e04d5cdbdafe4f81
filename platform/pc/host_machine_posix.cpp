// The host's virtual PC: a VGA whose text screen and pictures appear on the
// terminal's alternate screen (see pc_machine.h).
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/error_stop.h"
#include "platform/host.h"
#include "platform/host_file.h"
#include "platform/keyboard.h"
#include "platform/pc/pc_machine.h"
#include "platform/pc/terminal_abilities.h"
#include "platform/pc/terminal_picture.h"
#include "platform/pc/terminal_text.h"
#include "platform/pc/virtual_pc.h"

namespace platform {

namespace {

void writeOut(const std::string& bytes) {
  consoleFlush();   // what the console holds comes first
  int ignored = 0;  // the terminal is gone; nothing more to show
  (void)writeHostBytes(STDOUT_FILENO, bytes, &ignored);
}

TerminalShape terminalShape() {
  TerminalShape t;
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    t.columns = ws.ws_col;
    t.rows = ws.ws_row;
    if (ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
      t.cellWidth = ws.ws_xpixel / ws.ws_col;
      t.cellHeight = ws.ws_ypixel / ws.ws_row;
    }
  }
  return t;
}

// Set by SIGWINCH: the window changed its size.
volatile sig_atomic_t windowResized = 0;

void onWindowResize(int) { windowResized = 1; }

void watchWindowSize() {
  struct sigaction sa {};
  sa.sa_handler = onWindowResize;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, nullptr);
}

// Columns the left and right arrows move a text by.
constexpr int kTextStep = 4;

class HostPc : public VirtualPc {
 public:
  HostPc(const MachineConfig& config, bool display, TerminalShape shape,
         const TerminalAbilities& abilities)
      : VirtualPc(config), display_(display), shape_(shape), abilities_(abilities) {
    if (display_) glyphsForCharset(abilities_.utf8 ? "UTF-8" : abilities_.charset, glyphs_);
  }

  void showText() override {
    if (!display_) return;
    if (showsStartScreen()) {
      // The text screen is the one found at start: the user's own screen.
      leaveAlternateScreen();
      return;
    }
    enterAlternateScreen();
    graphics_ = false;
    TextView view = textView();
    view.terminalRows = shape_.rows;
    view.terminalColumns = shape_.columns;
    view.terminal = abilities_;
    writeOut(textScreenSequence(view, glyphs_));
  }

  void showGraphics() override {
    if (!display_) return;
    int w = outsideWidth_, h = outsideHeight_;
    if (!outside_ && !screenRgb(rgb_, &w, &h)) return;
    enterAlternateScreen();
    graphics_ = true;
    static PictureFormat format = pictureFormatFor(environ);
    shape_ = terminalShape();
    writeOut(pictureSequence(rgb_.data(), w, h, shape_, pictureStyleFor(abilities_, format)));
  }

  // A picture from outside the adapter (RGB), shown as the adapter's are
  // and drawn again like them after a resize or a stop.
  bool showOutsidePicture(const uint8_t* rgb, int w, int h) {
    if (!display_) return false;
    rgb_.assign(rgb, rgb + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    outside_ = true;
    outsideWidth_ = w;
    outsideHeight_ = h;
    showGraphics();
    return true;
  }

  void endOutsidePicture() {
    outside_ = false;
    graphics_ = false;
    leaveAlternateScreen();
  }

  // A resized window gets what the adapter shows drawn again for its new
  // size (a picture within its cap).
  void refresh() override {
    if (!windowResized) return;
    windowResized = 0;
    if (!display_) return;
    shape_ = terminalShape();
    if (inGraphics())
      showGraphics();
    else if (alternate_)
      showText();
  }

  void leftGraphics() override {
    graphics_ = false;
    leaveAlternateScreen();
  }

  void mouseReset() override {
    if (!display_) return;
    setMouseReporting(true);
    mouseOn_ = true;
  }

  void mouseButtons(int* buttons, int* column, int* row) override {
    MouseState m = mouseState();
    *buttons = (m.left ? 1 : 0) | (m.right ? 2 : 0) | (m.middle ? 4 : 0);
    *column = m.column;
    *row = m.row;
  }

  void bell() override {
    if (display_) writeOut("\a");
  }

  // Going on after a stop, which left the alternate screen: it is entered
  // again and the picture or the text screen drawn anew.
  void redrawAfterStop() {
    if (!display_ || !alternate_) return;
    alternate_ = false;
    if (graphics_)
      showGraphics();
    else
      showText();
  }

  // A text larger than the window, moved over with the keys.
  bool showPagedText(const std::vector<std::string>& lines) {
    if (!display_) return false;
    enterAlternateScreen();
    int top = 0, left = 0;
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, static_cast<int>(line.size()));
    for (;;) {
      shape_ = terminalShape();
      int rows = std::max(shape_.rows, 1), columns = std::max(shape_.columns, 1);
      top = std::clamp(top, 0, std::max(0, static_cast<int>(lines.size()) - rows));
      left = std::clamp(left, 0, std::max(0, width - columns));
      std::string screen = "\x1b[0m\x1b[2J";
      for (int r = 0; r < rows && top + r < static_cast<int>(lines.size()); ++r) {
        const std::string& line = lines[static_cast<std::size_t>(top + r)];
        screen += "\x1b[" + std::to_string(r + 1) + ";1H";
        for (int c = left; c < left + columns && c < static_cast<int>(line.size()); ++c)
          screen += glyphs_[static_cast<unsigned char>(line[static_cast<std::size_t>(c)])];
      }
      writeOut(screen);
      int key = readKey();
      if (key == kKeyEsc || key == kKeyEnter || key == 'q' || key == 'Q') break;
      if (key == kKeyUp) --top;
      if (key == kKeyDown) ++top;
      if (key == kKeyLeft) left -= kTextStep;
      if (key == kKeyRight) left += kTextStep;
      if (key == kKeyPageUp) top -= rows;
      if (key == kKeyPageDown) top += rows;
      if (key == kKeyHome) top = left = 0;
      if (key == kKeyEnd) top = static_cast<int>(lines.size());
    }
    leaveAlternateScreen();
    return true;
  }

  // Every way out: the user's screen, cursor and mouse as they were.
  void restoreTerminal() {
    if (!display_) return;
    leaveAlternateScreen();
    if (mouseOn_) {
      setMouseReporting(false);
      mouseOn_ = false;
    }
  }

 private:
  // The viewer's own screen: the alternate screen where the terminal has
  // one, else the user's screen is drawn over (and cleared on the way out).
  void enterAlternateScreen() {
    if (alternate_) return;
    writeOut(abilities_.enterAlternate + abilities_.hideCursor);
    alternate_ = true;
    noteAlternateScreen(true, leaveSequence());
  }

  // What gives the terminal back its own screen and cursor.
  std::string leaveSequence() const {
    std::string out = "\x1b[0m\x1b[2J";
    out += abilities_.enterAlternate.empty() ? "\x1b[H" : abilities_.leaveAlternate;
    out += abilities_.showCursor;
    return out;
  }

  void leaveAlternateScreen() {
    if (!alternate_) return;
    writeOut(leaveSequence());
    alternate_ = false;
    noteAlternateScreen(false);
  }

  bool display_;
  TerminalShape shape_;
  TerminalAbilities abilities_;
  std::vector<uint8_t> rgb_;
  std::string glyphs_[256];
  bool alternate_ = false;
  bool graphics_ = false;  // the alternate screen shows a picture
  bool mouseOn_ = false;
  bool outside_ = false;  // rgb_ holds a picture from outside the adapter
  int outsideWidth_ = 0, outsideHeight_ = 0;
};

HostPc* hostPc = nullptr;

void restoreAtExit() {
  if (hostPc) hostPc->restoreTerminal();
}

void redrawAfterStop() {
  if (hostPc) hostPc->redrawAfterStop();
}

}  // namespace

PcMachine& hostMachine() {
  if (!hostPc) {
    consoleInit();
    host::OutputTerminal output = host::outputTerminal();
    bool display = output.display();
    TerminalShape shape = terminalShape();
    const TerminalAbilities& abilities = terminalAbilities();
    MachineConfig c;
    if (display) {
      c = terminalMachineConfig(std::min(shape.rows, 50));
      // The mouse driver is there when the terminal reports the mouse.
      c.mouse = abilities.mouse;
    } else {
      c.card = VideoCard::kNone;
      c.monitor = Monitor::kNone;
      c.textRows = 25;
    }
    c.blackAndWhite = output.noColour;
    static std::unique_ptr<HostPc> machine = std::make_unique<HostPc>(c, display, shape, abilities);
    hostPc = machine.get();
    if (display) watchWindowSize();
    atProgramExit(restoreAtExit);
    atTerminalContinue(redrawAfterStop);
  }
  return *hostPc;
}

bool showTextUntilDone(const std::vector<std::string>& lines) {
  hostMachine();
  return hostPc->showPagedText(lines);
}

bool showPictureUntilKey(const uint8_t* rgb, int width, int height) {
  hostMachine();
  if (!hostPc->showOutsidePicture(rgb, width, height)) return false;
  waitKey();
  hostPc->endOutsidePicture();
  return true;
}

}  // namespace platform
