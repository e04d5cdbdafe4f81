// The terminal's abilities from the terminfo database (see
// terminal_abilities.h).
#include "platform/pc/terminal_abilities.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform_internal.h"

namespace platform {

namespace {

// A terminfo string as bytes: its $<n> padding removed (the kit writes
// to terminals that need none); "" when the capability is missing.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  std::string out;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

// The layer's own form where the database's sequence holds it: xterm's
// smcup also saves the window title and its cnorm stops the cursor
// blinking, neither of which the viewer means to touch.
std::string ownFormWhereHeld(const std::string& fromDatabase, const char* own) {
  return fromDatabase.find(own) != std::string::npos ? own : fromDatabase;
}

ColourDepth depthOf(int colours, const char* colorterm, bool rgbFlag) {
  if (colours < 8) return ColourDepth::kNone;
  bool trueColour = rgbFlag || (colorterm && (std::strcmp(colorterm, "truecolor") == 0 ||
                                              std::strcmp(colorterm, "24bit") == 0));
  if (trueColour) return ColourDepth::kTrueColour;
  if (colours >= 256) return ColourDepth::k256;
  if (colours >= 16) return ColourDepth::kSixteen;
  return ColourDepth::kEight;
}

}  // namespace

TerminalAbilities terminalAbilitiesOf(const std::string& term, const char* colorterm,
                                      const std::string& charset) {
  TerminalAbilities a;
  a.charset = charset;
  a.utf8 = isUtf8Charset(charset);
  int error = 0;
  // The database is asked about `term` without touching the terminal:
  // nothing is written, and the entry read is dropped again.
  TERMINAL* before = cur_term;
  if (term.empty() || setupterm(term.c_str(), 1, &error) != OK) {
    TERMINAL* failed = set_curterm(before);
    if (failed && failed != before) del_curterm(failed);
    a.known = false;
    a.colours = ColourDepth::kNone;
    a.enterAlternate = a.leaveAlternate = a.hideCursor = a.showCursor = "";
    a.bold = a.reverse = a.blink = a.invisible = a.mouse = false;
    return a;
  }
  a.known = true;
  int rgb = tigetflag("RGB");
  int tc = tigetflag("Tc");
  a.colours = depthOf(tigetnum("colors"), colorterm, rgb > 0 || tc > 0);
  a.enterAlternate = ownFormWhereHeld(capability("smcup"), "\x1b[?1049h");
  a.leaveAlternate = ownFormWhereHeld(capability("rmcup"), "\x1b[?1049l");
  if (a.enterAlternate.empty() || a.leaveAlternate.empty())
    a.enterAlternate = a.leaveAlternate = "";
  a.hideCursor = ownFormWhereHeld(capability("civis"), "\x1b[?25l");
  a.showCursor = ownFormWhereHeld(capability("cnorm"), "\x1b[?25h");
  if (a.hideCursor.empty() || a.showCursor.empty()) a.hideCursor = a.showCursor = "";
  a.bold = !capability("bold").empty();
  a.reverse = !capability("rev").empty();
  a.blink = !capability("blink").empty();
  a.invisible = !capability("invis").empty();
  a.mouse = !capability("kmous").empty();
  TERMINAL* read = set_curterm(before);
  if (read != before) del_curterm(read);
  return a;
}

const TerminalAbilities& terminalAbilities() {
  static const TerminalAbilities abilities = [] {
    const char* term = std::getenv("TERM");
    return terminalAbilitiesOf(term ? term : "", std::getenv("COLORTERM"), host::localeCharset());
  }();
  return abilities;
}

}  // namespace platform
