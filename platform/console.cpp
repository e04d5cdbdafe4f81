// The console's rules: CP850 to the host's set, control bytes as glyphs,
// line ends, the output column, colours and the output buffer.
//
// A CR is held back until the next byte is known: CR followed by LF is one
// line end (so a title file with DOS line ends reads like any other text on
// a pipe), a lone CR is written as CR. The held CR is written when the
// console is flushed.
#include "platform/console.h"

#include <algorithm>
#include <cerrno>

#include <array>
#include <cstdlib>

#include "platform/cp850.h"
#include "platform/error_stop.h"
#include "platform/file_system.h"
#include "platform/platform_messages.h"
#include "platform/platform_internal.h"
#include "platform/text_fill.h"

namespace platform {

namespace {

constexpr int kColumns = 80;
constexpr std::size_t kFlushAt = 16 * 1024;

struct ConsoleState {
  bool initialised = false;
  bool terminal = false;        // standard output is a terminal
  bool dumb = false;            // ... but TERM=dumb: no escape sequences
  bool terminalAddsCr = false;  // ... whose output processing writes LF as CR LF
  bool noColour = false;        // NO_COLOR is set
  // Each byte as shown: in UTF-8 (for captures) and in the locale's set,
  // with the five controls as themselves (Form) or as glyphs (Glyph).
  std::array<std::string, 256> hostForm, utf8Form, hostGlyph, utf8Glyph;
  std::string buffer;  // host bytes not yet written
  int column = 0;
  bool pendingCr = false;
  bool coloursChanged = false;
  std::string colours;  // the last colour sequence set
  std::string* capture = nullptr;
  bool discard = false;
  bool outputFailed = false;  // a write of standard output failed
};

ConsoleState console;

bool isControl(unsigned char c) { return c == 7 || c == 8 || c == 9 || c == 10 || c == 13; }

void buildUtf8Forms() {
  for (int b = 0; b < 256; ++b) {
    unsigned char c = static_cast<unsigned char>(b);
    console.utf8Glyph[b].clear();
    appendUtf8(cp850ToUnicode(c), console.utf8Glyph[b]);
    console.utf8Form[b] =
        isControl(c) ? std::string(1, static_cast<char>(b)) : console.utf8Glyph[b];
  }
}

void buildHostForms(const std::string& charset) {
  bool utf8 = isUtf8Charset(charset);
  for (int b = 0; b < 256; ++b) {
    unsigned char c = static_cast<unsigned char>(b);
    std::string& glyph = console.hostGlyph[b];
    glyph.clear();
    if (utf8 || (c >= 32 && c < 127)) {
      glyph = console.utf8Glyph[b];
    } else if (!host::convertFromUtf8(charset, console.utf8Glyph[b], &glyph) || glyph.empty()) {
      // The locale's set cannot show this character.
      glyph.assign(1, '?');
    }
    console.hostForm[b] = isControl(c) ? std::string(1, static_cast<char>(b)) : glyph;
  }
}

void ensureInit() {
  if (!console.initialised) consoleInit();
}

// True when output is going to a raw terminal rather than a pipe, file or
// capture.
bool toTerminal() { return console.terminal && console.capture == nullptr; }

void emit(std::string_view bytes) {
  if (console.discard) return;
  if (console.capture) {
    console.capture->append(bytes);
    return;
  }
  console.buffer.append(bytes);
  if (console.buffer.size() >= kFlushAt) consoleFlush();
}

// On a terminal whose output processing turns LF into CR LF (raw mode
// keeps it as the terminal had it), LF alone gives the same bytes.
void emitLineEnd() { emit(toTerminal() && !console.terminalAddsCr ? "\r\n" : "\n"); }

void releasePendingCr() {
  if (console.pendingCr) {
    console.pendingCr = false;
    emit("\r");
  }
}

const std::string& formOf(unsigned char c) {
  return console.capture ? console.utf8Form[c] : console.hostForm[c];
}

// PC colour number (0..15) to the ANSI colour index 0..7.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

bool isUtf8Charset(std::string_view charset) {
  std::string folded;
  for (char c : charset)
    if (c != '-' && c != '_')
      folded.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
  return folded == "UTF8" || folded.empty() || folded == "ANSIX3.41968" || folded == "ASCII";
}

void consoleUseCharset(const std::string& charset) {
  buildUtf8Forms();
  buildHostForms(charset);
}

void consoleInit() {
  consoleInitOutputOnly();
  keyboardInit();
}

void consoleInitOutputOnly() {
  if (!console.initialised) {
    consoleUseCharset(host::initLocale());
    host::OutputTerminal output = host::outputTerminal();
    console.terminal = output.terminal;
    console.terminalAddsCr = console.terminal && host::terminalAddsCr(1);
    console.dumb = output.dumb;
    console.noColour = output.noColour;
    console.initialised = true;
    registerExitWork();
  }
}

bool consoleIsTerminal() {
  ensureInit();
  return console.terminal;
}

bool consoleIsDisplay() {
  ensureInit();
  return console.terminal && !console.dumb;
}

void putText(std::string_view cp850) {
  ensureInit();
  // Output thrown away: only the column moves. Text of printable
  // characters and line ends needs no walk through the cases below.
  if (console.discard && !console.pendingCr &&
      std::none_of(cp850.begin(), cp850.end(),
                   [](char ch) { return static_cast<unsigned char>(ch) < 32 && ch != '\n'; })) {
    std::size_t lineEnd = cp850.rfind('\n');
    std::size_t after =
        lineEnd == std::string_view::npos ? cp850.size() : cp850.size() - lineEnd - 1;
    std::size_t from = lineEnd == std::string_view::npos ? console.column : 0;
    console.column = static_cast<int>((from + after) % kColumns);
    return;
  }
  for (char ch : cp850) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (console.pendingCr) {
      console.pendingCr = false;
      if (c == '\n') {
        emitLineEnd();
        console.column = 0;
        continue;
      }
      emit("\r");
    }
    switch (c) {
      case '\n':
        emitLineEnd();
        console.column = 0;
        break;
      case '\r':
        console.pendingCr = true;
        console.column = 0;
        break;
      case '\t':
        emit("\t");
        console.column = (console.column / 8 + 1) * 8 % kColumns;
        break;
      case 7:
        emit("\a");
        break;
      case 8:
        emit("\b");
        if (console.column > 0) --console.column;
        break;
      default:
        emit(formOf(c));
        console.column = (console.column + 1) % kColumns;
        break;
    }
  }
}

void putLine(std::string_view cp850) {
  putText(cp850);
  newLine();
}

void newLine() { putText("\n"); }

void clearScreen() {
  ensureInit();
  releasePendingCr();
  emit(toTerminal() && !console.dumb ? "\x1b[H\x1b[2J" : "\f");
  console.column = 0;
}

void setColours(int foreground, int background) {
  ensureInit();
  if (!toTerminal() || console.dumb || console.noColour) return;
  foreground &= 15;
  background &= 15;
  std::string sgr = "\x1b[0;";
  sgr += std::to_string((foreground < 8 ? 30 : 90) + kAnsiOfPc[foreground & 7]);
  sgr += ';';
  sgr += std::to_string((background < 8 ? 40 : 100) + kAnsiOfPc[background & 7]);
  sgr += 'm';
  emit(sgr);
  console.colours = sgr;
  console.coloursChanged = true;
}

int outputColumn() { return console.column; }

void consoleFlush() {
  releasePendingCr();
  if (console.buffer.empty()) return;
  std::string out;
  out.swap(console.buffer);
  int error = 0;
  if (host::writeAll(1, out, &error) || console.outputFailed) return;
  // Output that cannot be written (a full disk, a closed device) ends the
  // program through the error stop, once: nothing more is written to
  // standard output on the way out.
  console.outputFailed = true;
  console.discard = true;
  // A terminal that went away is a hang-up, not a failed device.
  if (console.terminal && error == EIO) programExit(host::kHangUpStatus);
  errorStop(fillText(messages::kOutputFailed, {fileError(error, true).reason}));
}

std::string toHostText(std::string_view cp850) {
  ensureInit();
  std::string out;
  for (char ch : cp850) out += console.hostForm[static_cast<unsigned char>(ch)];
  return out;
}

std::string toHostGlyphs(std::string_view cp850) {
  ensureInit();
  std::string out;
  for (char ch : cp850) {
    unsigned char c = static_cast<unsigned char>(ch);
    out += c == '\t' ? console.hostForm[c] : console.hostGlyph[c];
  }
  return out;
}

void captureConsole(std::string* capture) {
  ensureInit();
  consoleFlush();
  console.capture = capture;
  console.column = 0;
  console.pendingCr = false;
}

std::string captureText(std::string_view cp850) {
  ensureInit();
  std::string out;
  for (char ch : cp850) out += console.utf8Form[static_cast<unsigned char>(ch)];
  return out;
}

void captureConsoleForTest(std::string* capture) { captureConsole(capture); }

void discardConsoleOutput(bool on) {
  ensureInit();
  consoleFlush();
  // Output that failed stays thrown away.
  console.discard = on || console.outputFailed;
}

void discardConsoleOutputForTest(bool on) { discardConsoleOutput(on); }

void putTerminalControl(std::string_view bytes) {
  ensureInit();
  if (!toTerminal() || console.dumb || console.discard) return;
  releasePendingCr();
  emit(bytes);
}

void consoleFinish() {
  if (!console.initialised) return;
  releasePendingCr();
  // The shell's prompt starts a line of its own. Only a program that owns
  // its terminal's line does this: a child of the kit's interpreter leaves
  // the cursor where it ends, for its parent to go on from there.
  if (toTerminal() && !console.discard && console.column != 0 && host::ownsTerminalLine()) {
    emitLineEnd();
    console.column = 0;
  }
  if (console.coloursChanged && toTerminal()) {
    emit("\x1b[0m");
    console.coloursChanged = false;
  }
  consoleFlush();
}

bool consoleColoursChanged() { return console.coloursChanged; }

void consoleResume() {
  if (console.coloursChanged && toTerminal() && !console.discard) emit(console.colours);
}

void consoleSetColumn(int column) {
  if (column >= 0) console.column = column % kColumns;
}

bool consoleAcceptsControls() { return toTerminal() && !console.dumb && !console.discard; }

}  // namespace platform
