// A PCX picture's window in the file's own colours: the header's 16-colour
// palette (a standard one when it is all black), the 256-colour palette at
// the end of the file, or 24-bit and 32-bit colour planes. What pcx2ppm
// writes without --screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/display/scan_lines.h"

namespace display {

struct RgbImage {
  long width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes per pixel, rows top to bottom
};

// Why a picture could not be turned into colours: not a PCX file; planes
// or bits per pixel it cannot show; an encoding other than 0 and 1; an
// empty or reversed window; too few bytes per line for the width; no
// 256-colour palette; data that ends early; a read of the file that
// failed.
enum class RgbError {
  kNone,
  kNotPcx,
  kLayout,
  kEncoding,
  kWindow,
  kBytesPerLine,
  kNoPalette,
  kShortData,
  kCannotRead
};

// The refusal for a layout fault (kNone for none).
RgbError layoutRefusal(LayoutError e);

// A picture's colours row by row, without holding the picture: `size` is
// called once with the window's size before any row, `row` with each row
// (3 x width bytes) top to bottom. A failure found late (the data ends early) comes
// after the rows that were complete.
struct RgbRows {
  void* context = nullptr;
  void (*size)(void* context, long width, long height) = nullptr;
  void (*row)(void* context, const uint8_t* rgb) = nullptr;
};
RgbError pictureRows(std::string_view bytes, const RgbRows& rows);

// A picture file read piece by piece, so that only a few scan lines of it
// are held at a time: `readAt` reads up to `count` bytes at `offset` and
// returns how many it read (fewer only at the end of the file), or -1
// when the read failed.
struct PictureFile {
  void* context = nullptr;
  uint64_t size = 0;
  long (*readAt)(void* context, uint64_t offset, uint8_t* into, size_t count) = nullptr;
};
RgbError pictureRows(const PictureFile& file, const RgbRows& rows);

// The binary PPM (P6, maxval 255) of an image.
std::string ppmBytes(const RgbImage& image);

}  // namespace display
