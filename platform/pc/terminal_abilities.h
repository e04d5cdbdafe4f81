// What the terminal the virtual PC draws on can do, as the terminal
// database (terminfo) and the locale say: its colours, an alternate screen,
// cursor hiding, text attributes, mouse reports, and the character set its
// symbols must come from. The picture and text-cell drawing use nothing a
// terminal lacks.
#pragma once

#include <string>

namespace platform {

// How many colours escape sequences may ask for.
enum class ColourDepth { kNone, kEight, kSixteen, k256, kTrueColour };

struct TerminalAbilities {
  bool known = false;  // the database knows the terminal
  ColourDepth colours = ColourDepth::kSixteen;
  // Sequences to enter and leave the alternate screen, padding removed;
  // empty when the terminal has none.
  std::string enterAlternate = "\x1b[?1049h", leaveAlternate = "\x1b[?1049l";
  // Cursor off and on again; empty when the terminal cannot hide it.
  std::string hideCursor = "\x1b[?25l", showCursor = "\x1b[?25h";
  bool bold = true, reverse = true, blink = true, invisible = true;
  bool mouse = true;              // the terminal sends mouse reports (kmous)
  bool utf8 = true;               // symbols may be any Unicode character
  std::string charset = "UTF-8";  // the locale's character set
};

// The abilities of terminal `term` (a terminfo name) with the environment's
// COLORTERM value `colorterm` (may be null; "truecolor" or "24bit" raise
// a colour terminal to 24-bit colours) in character set `charset`. A
// terminal the database does not know gets no colours, no alternate
// screen, no cursor hiding, no attributes and no mouse.
TerminalAbilities terminalAbilitiesOf(const std::string& term, const char* colorterm,
                                      const std::string& charset);

// The abilities of the terminal on standard output: TERM, COLORTERM and
// the locale's character set. Read once.
const TerminalAbilities& terminalAbilities();

}  // namespace platform
