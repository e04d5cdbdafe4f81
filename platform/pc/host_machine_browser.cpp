// The browser host's virtual PC (see browser_machine.h and pc_machine.h):
// text cells on the page's terminal's alternate screen, graphics on the
// page's canvas, the mouse from the terminal's reports and the canvas's
// clicks.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/pc/browser_machine.h"
#include "platform/pc/pc_machine.h"
#include "platform/pc/terminal_text.h"
#include "platform/pc/virtual_pc.h"

namespace platform {

namespace {

EM_JS(void, vornHostShowPicture, (const unsigned char* rgb, int width, int height),
      { vornHost.showPicture(HEAPU8.slice(rgb, rgb + width * height * 3), width, height); });

EM_JS(void, vornHostHidePicture, (), { vornHost.hidePicture(); });

void writeOut(const std::string& bytes) {
  consoleFlush();   // what the console holds comes first
  int ignored = 0;  // the page's terminal takes every byte
  (void)host::writeAll(1, bytes, &ignored);
}

class BrowserPc : public VirtualPc {
 public:
  explicit BrowserPc(const MachineConfig& config) : VirtualPc(config) {
    for (int b = 0; b < 256; ++b) glyphs_[b] = cp850Glyph(static_cast<uint8_t>(b));
  }

  void showText() override {
    hidePicture();
    if (showsStartScreen()) {
      // The text screen is the one found at start: the page's own screen.
      leaveAlternateScreen();
      return;
    }
    enterAlternateScreen();
    // The page's terminal is 80 x 25, the view's own size.
    writeOut(textScreenSequence(textView(), glyphs_));
  }

  void showGraphics() override {
    int w, h;
    if (!screenRgb(rgb_, &w, &h)) return;
    consoleFlush();
    vornHostShowPicture(rgb_.data(), w, h);
    pictureShown_ = true;
  }

  void leftGraphics() override { hidePicture(); }

  void mouseReset() override {
    setMouseReporting(true);
    mouseOn_ = true;
  }

  void mouseButtons(int* buttons, int* column, int* row) override {
    MouseState m = mouseState();
    *buttons = (m.left ? 1 : 0) | (m.right ? 2 : 0) | (m.middle ? 4 : 0);
    *column = m.column;
    *row = m.row;
  }

  void bell() override { writeOut("\a"); }

  void release() {
    hidePicture();
    leaveAlternateScreen();
    if (mouseOn_) {
      setMouseReporting(false);
      mouseOn_ = false;
    }
  }

 private:
  void hidePicture() {
    if (!pictureShown_) return;
    vornHostHidePicture();
    pictureShown_ = false;
  }

  void enterAlternateScreen() {
    if (alternate_) return;
    writeOut("\x1b[?1049h\x1b[?25l");
    alternate_ = true;
  }

  void leaveAlternateScreen() {
    if (!alternate_) return;
    writeOut("\x1b[0m\x1b[2J\x1b[?1049l\x1b[?25h");
    alternate_ = false;
  }

  std::vector<uint8_t> rgb_;
  std::string glyphs_[256];
  bool alternate_ = false;
  bool mouseOn_ = false;
  bool pictureShown_ = false;
};

std::unique_ptr<BrowserPc> machine;

// The page's terminal is 80 x 25 and reports the mouse.
MachineConfig browserConfig() {
  MachineConfig c = terminalMachineConfig(25);
  c.mouse = true;
  return c;
}

}  // namespace

PcMachine& hostMachine() {
  if (!machine) restartHostMachine();
  return *machine;
}

void restartHostMachine() {
  consoleInit();
  machine = std::make_unique<BrowserPc>(browserConfig());
}

void releaseHostMachine() {
  if (machine) machine->release();
}

}  // namespace platform
