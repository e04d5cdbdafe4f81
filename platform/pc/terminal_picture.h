// The escape sequences that show a graphics picture on a terminal with
// chafa: sixel, kitty or iTerm2 images where the terminal has them, Unicode
// symbols in colour elsewhere, fitted to the terminal at the 4:3 shape a PC
// monitor gave every mode.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class PictureFormat { kSymbols, kSixels, kKitty, kIterm2 };

// The terminal as the picture sees it.
struct TerminalShape {
  int columns = 80, rows = 25;
  int cellWidth = 0, cellHeight = 0;   // pixels per cell; 0 when unknown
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

// The whole screen: black, with the picture (RGB, 3 bytes per pixel) in
// its box. `trueColour` selects 24-bit colours for symbols (else 256).
std::string pictureSequence(const uint8_t* rgb, int width, int height, const TerminalShape& terminal,
                            PictureFormat format, bool trueColour);

}  // namespace platform
