// The escape sequences that draw the virtual PC's text screen on a
// terminal: 80-column character and attribute cells in the 16 PC colours,
// the text cursor and the mouse's text pointer. Pure functions, so tests
// see exactly what the terminal gets.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/terminal_abilities.h"

namespace platform {

// PC colour number (IRGB, low three bits) to the terminal's ANSI colour
// number (BGR order).
inline constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// What one text screen shows.
struct TextView {
  const uint8_t* cells = nullptr;  // rows x columns cells: character, attribute
  int rows = 25, columns = 80;
  int terminalRows = 25, terminalColumns = 80;  // the terminal's size
  int cursorColumn = 0, cursorRow = 0;
  bool cursorVisible = false;
  bool blink = true;   // attribute bit 7 blinks (else it brightens the background)
  bool colour = true;  // false (black-and-white mode 2): bold and reverse only
  int pointerColumn = -1, pointerRow = -1;  // mouse text pointer, -1: none
  uint16_t screenMask = 0xFFFF, cursorMask = 0x7700;
  // What the terminal can do: colours (none: the black-and-white form),
  // attributes, cursor hiding. The default is an ANSI terminal with 16
  // colours.
  TerminalAbilities terminal;
};

// UTF-8 for each CP850 byte as the PC's screen showed it (control bytes as
// their glyphs, 0 and FFh as blanks).
const char* cp850Glyph(uint8_t byte);

// The glyph of each CP850 byte in a terminal's character set: cp850Glyph
// in UTF-8; in another set the character's form there, or where it has
// none an ASCII stand-in for line-drawing and block characters ('|', '-',
// '=', '+', '#') and '?' for the rest. Never a control byte (C0 or C1).
void glyphsForCharset(const std::string& charset, std::string glyph[256]);

// The whole screen, from the terminal's top left corner; cells beyond the
// terminal's size are left out, the rest of a wider or taller terminal is
// cleared. Glyphs come from `glyph` (one UTF-8 or host-set string per byte).
// Only colours and attributes the terminal has are used: with 8 colours a
// bright foreground is bold, without colours light backgrounds are reverse
// video; a cell that should not show (black on black) is a blank where the
// terminal cannot make text invisible.
std::string textScreenSequence(const TextView& view, const std::string glyph[256]);

}  // namespace platform
