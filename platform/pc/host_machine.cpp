// The host's virtual PC: a VGA whose text screen and pictures appear on the
// terminal's alternate screen (see pc_machine.h).
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/error_stop.h"
#include "platform/host_file.h"
#include "platform/keyboard.h"
#include "platform/pc/pc_machine.h"
#include "platform/pc/terminal_picture.h"
#include "platform/pc/terminal_text.h"
#include "platform/pc/virtual_pc.h"

namespace platform {

namespace {

// Turns what the adapter shows into escape sequences on standard output. HostPc fills in the hooks
// of VirtualPc, whose present() picks showText or showGraphics; both enter the alternate screen
// when first needed. The flags alternate_ and graphics_ remember what is up, so that a continue
// after a stop can redraw it and the exit can undo it. hostMachine() builds the single machine on
// its first call and registers the callbacks for both events.
void writeOut(const std::string& bytes) {
  consoleFlush();  // what the console holds comes first
  int ignored = 0;  // the terminal is gone; nothing more to show
  (void)writeHostBytes(STDOUT_FILENO, bytes, &ignored);
}

// The defaults of TerminalShape stand when the size cannot be had or is zero. Cell sizes need the
// window's pixels too: 1280 pixels over 80 columns give a width of 16.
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

// An unset TERM still counts as a display; only the value "dumb" rules a terminal out.
bool hasDisplay() {
  const char* term = std::getenv("TERM");
  return ::isatty(STDOUT_FILENO) && !(term && std::strcmp(term, "dumb") == 0);
}

// A variable that is set but empty counts as not set.
bool noColour() {
  const char* v = std::getenv("NO_COLOR");
  return v && *v;
}

class HostPc : public VirtualPc {
 public:
  HostPc(const MachineConfig& config, bool display, TerminalShape shape)
      : VirtualPc(config), display_(display), shape_(shape) {
    const uint8_t* text = textMemory();
    // Kept for showText to compare with: 25 rows make 80 * 2 * 25 = 4000 bytes of characters and
    // attributes.
    userScreen_.assign(text, text + 80 * 2 * textRows());
    if (display_) buildGlyphs();
  }

  void showText() override {
    if (!display_) return;
    const uint8_t* text = textMemory();
    int rows = textRows();
    // The smaller of the two sizes bounds the comparison, so a change in the number of rows reads
    // past neither buffer.
    if (std::memcmp(text, userScreen_.data(), std::min<size_t>(userScreen_.size(), 80 * 2 * rows)) == 0) {
      // The text screen is the one found at start: the user's own screen.
      leaveAlternateScreen();
      return;
    }
    enterAlternateScreen();
    graphics_ = false;
    TextView view;
    view.cells = text;
    view.rows = rows;
    view.columns = 80;
    view.terminalRows = shape_.rows;
    view.terminalColumns = shape_.columns;
    cursor(&view.cursorColumn, &view.cursorRow, &view.cursorVisible);
    // Bit 3 of the attribute mode register makes the top attribute bit mean blinking instead of a
    // bright background.
    view.blink = (state().attributeMode & 0x08) != 0;
    view.colour = state().mode && state().mode->number != 2;
    if (pointerVisible()) {
      MouseState m = mouseState();
      if (m.present) {
        view.pointerColumn = m.column;
        view.pointerRow = m.row;
      }
      view.screenMask = pointerScreenMask();
      view.cursorMask = pointerCursorMask();
    }
    writeOut(textScreenSequence(view, glyphs_));
  }

  void showGraphics() override {
    if (!display_) return;
    int w, h;
    if (!screenRgb(rgb_, &w, &h)) return;
    enterAlternateScreen();
    graphics_ = true;
    // Worked out from the environment once, at the first picture, and kept for the rest of the
    // run.
    static PictureFormat format = pictureFormatFor(environ);
    const char* colorterm = std::getenv("COLORTERM");
    bool trueColour = colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
    writeOut(pictureSequence(rgb_.data(), w, h, terminalShape(), format, trueColour));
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

  // One bit for each button: left and middle held together give 1 + 4 = 5.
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
    // The flag still says the alternate screen is up; unless it is cleared, enterAlternateScreen
    // would return at once and the drawing would land on the user's screen.
    alternate_ = false;
    if (graphics_) showGraphics();
    else showText();
  }

  // Every way out: the user's screen, cursor and mouse as they were.
  void restoreTerminal() {
    // Harmless when called again, as each step is guarded by a flag that it clears.
    if (!display_) return;
    leaveAlternateScreen();
    if (mouseOn_) {
      setMouseReporting(false);
      mouseOn_ = false;
    }
  }

 private:
  void enterAlternateScreen() {
    if (alternate_) return;
    // Switches to the alternate screen, then hides the cursor.
    writeOut("\x1b[?1049h\x1b[?25l");
    alternate_ = true;
    noteAlternateScreen(true);
  }

  void leaveAlternateScreen() {
    if (!alternate_) return;
    // Resets the colours and clears the alternate screen before switching back, then shows the
    // cursor again.
    writeOut("\x1b[0m\x1b[2J\x1b[?1049l\x1b[?25h");
    alternate_ = false;
    noteAlternateScreen(false);
  }

  void buildGlyphs() {
    const char* set = nl_langinfo(CODESET);
    // The C locale's ASCII name is treated as UTF-8 as well. In other character sets control bytes
    // become "?", since sent raw they would act on the terminal instead of showing a character.
    bool utf8 = !set || std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "ANSI_X3.4-1968") == 0 ||
                std::strcmp(set, "utf8") == 0;
    for (int b = 0; b < 256; ++b) {
      if (utf8) glyphs_[b] = cp850Glyph(static_cast<uint8_t>(b));
      else if (b < 32 || b == 127) glyphs_[b] = "?";
      else glyphs_[b] = toHostText(std::string(1, static_cast<char>(b)));
    }
  }

  // When false, nothing is drawn and alternate_ stays false, so leaving has nothing to undo.
  bool display_;
  TerminalShape shape_;
  std::vector<uint8_t> userScreen_;
  std::vector<uint8_t> rgb_;
  std::string glyphs_[256];
  bool alternate_ = false;
  bool graphics_ = false;  // the alternate screen shows a picture
  bool mouseOn_ = false;
};

// Null until hostMachine() has built the machine; the two callbacks below test it because they are
// plain functions without an object.
HostPc* host = nullptr;

void restoreAtExit() {
  if (host) host->restoreTerminal();
}

void redrawAfterStop() {
  if (host) host->redrawAfterStop();
}

}  // namespace

PcMachine& hostMachine() {
  if (!host) {
    consoleInit();
    bool display = hasDisplay();
    TerminalShape shape = terminalShape();
    MachineConfig c;
    if (display) {
      c.card = VideoCard::kVga;
      c.monitor = Monitor::kAnalogueColour;
      c.chips = kChipTseng | kChipParadise | kChipVideo7;
      // A window of 60 rows gets 50, one of 24 keeps 24.
      c.textRows = std::min(shape.rows, 50);
      c.mouse = true;
    } else {
      // Without a display the machine still exists, but reports no card and no monitor.
      c.card = VideoCard::kNone;
      c.monitor = Monitor::kNone;
      c.textRows = 25;
    }
    c.blackAndWhite = noColour();
    static std::unique_ptr<HostPc> machine = std::make_unique<HostPc>(c, display, shape);
    // Set before the callbacks are registered, so they find the machine from their first call.
    host = machine.get();
    atProgramExit(restoreAtExit);
    atTerminalContinue(redrawAfterStop);
  }
  return *host;
}

}  // namespace platform
