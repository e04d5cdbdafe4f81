// The escape sequences that show a graphics picture on a terminal with
// chafa: sixel, kitty or iTerm2 images where the terminal has them, Unicode
// symbols in colour elsewhere, fitted to the terminal at the 4:3 shape a PC
// monitor gave every mode.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/terminal_abilities.h"

namespace platform {

enum class PictureFormat { kSymbols, kSixels, kKitty, kIterm2 };

// The terminal as the picture sees it.
struct TerminalShape {
  int columns = 80, rows = 25;
  int cellWidth = 0, cellHeight = 0;  // pixels per cell; 0 when unknown
};

// Where the picture goes on the terminal, in cells.
struct PictureBox {
  int left = 0, top = 0, columns = 1, rows = 1;
};

// The largest 4:3 box that fits the terminal, centred. Unknown cell sizes
// count as 8 x 16 pixels (the usual terminal cell).
PictureBox fitFourByThree(const TerminalShape& terminal);

// The most cells a picture takes either way, whatever the window's size.
constexpr int kMaxPictureColumns = 400;
constexpr int kMaxPictureRows = 200;
// Pixels per cell believed of the terminal; larger reports are taken as
// this, so that an image protocol's picture stays bounded too.
constexpr int kMaxCellPixels = 32;

// The box for a picture of width x height pixels: the 4:3 fit, made no
// larger than kMaxPictureColumns x kMaxPictureRows cells and than the
// picture has pixels (a cell per pixel at most), keeping the 4:3 shape,
// centred in the terminal. Any window size gives a box of bounded cost.
PictureBox pictureBoxFor(const TerminalShape& terminal, int width, int height);

// The format for this terminal: symbols inside tmux or screen, on a dumb
// or unknown terminal; otherwise the best image protocol chafa knows the
// terminal (from the environment) to have.
PictureFormat pictureFormatFor(char** environment);

// How the picture is written for one terminal.
struct PictureStyle {
  PictureFormat format = PictureFormat::kSymbols;
  // Colours of symbol art (an image protocol is always in 24-bit colour).
  // Below 24 bits the picture's colours are matched to the terminal's
  // palette perceptually, so that hues survive.
  ColourDepth colours = ColourDepth::kTrueColour;
  std::string hideCursor = "\x1b[?25l";  // "" when the terminal cannot
  // The character set the symbols are written in: with another set than
  // UTF-8 only the block symbols it has are used (ASCII ones besides, where
  // it has no half blocks), and never a byte of the C1 controls
  // (80h-9Fh).
  std::string charset = "UTF-8";
};

// The colour of an xterm palette index 16..255 (the 6 x 6 x 6 cube and
// the grey ramp) as 0xRRGGBB.
uint32_t xtermColour(int index);
// The index 16..255 whose colour looks nearest to `rgb`: hue and
// saturation weigh more than lightness, so hues survive.
int nearestXtermColour(uint32_t rgb);
// The PC colour 0..count-1 (count 8 or 16, kPcColours) that looks nearest.
int nearestPcColour(uint32_t rgb, int count);

// The style for a terminal with these abilities and picture format.
PictureStyle pictureStyleFor(const TerminalAbilities& terminal, PictureFormat format);

// The whole screen: black, with the picture (RGB, 3 bytes per pixel) in
// its box.
std::string pictureSequence(const uint8_t* rgb, int width, int height,
                            const TerminalShape& terminal, const PictureStyle& style);
// The same for an ANSI terminal in UTF-8: `trueColour` selects 24-bit
// colours for symbols (else 256).
std::string pictureSequence(const uint8_t* rgb, int width, int height,
                            const TerminalShape& terminal, PictureFormat format, bool trueColour);

}  // namespace platform
