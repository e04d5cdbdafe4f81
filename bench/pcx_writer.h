// Writing PCX pictures for the benchmarks: a deterministic test picture of
// any size and colour depth the viewer knows, encoded in the ZSoft format
// (128-byte header, run-length encoded scan lines, the 256-colour palette
// at the end of the file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// A picture as colour indexes, one byte a pixel, row after row.
struct IndexedPicture {
  int width = 0, height = 0;
  int bitsPerPixel = 8;  // 1, 2 or 8
  int planes = 1;        // 1..4 with 1 bit per pixel, else 1
  std::vector<uint8_t> pixels;
};

// A picture that compresses like a drawing does: flat bands and shapes
// (long runs) with a dithered and a noisy area (short runs and single
// bytes, many of them 0C0h or more). Indexes use all 2^(bits x planes)
// colours.
IndexedPicture testPicture(int width, int height, int bitsPerPixel, int planes);

// A picture that compresses like a 256-colour photograph does: a smooth
// scene quantised with random dither, so that runs are about two bytes
// long, literal stretches about three, and many bytes are 0C0h or more
// (about one byte of file per pixel, as camera pictures written by
// ImageMagick or netpbm have).
IndexedPicture photographPicture(int width, int height);

// The whole PCX file for `picture`: version 5, window 0..width-1 x
// 0..height-1, resolution fields holding the width and height, a 16-colour
// header palette (for 2 bits per pixel: background 1 and the second CGA
// palette), and for 8 bits per pixel the marker 0Ch and a 256-colour
// palette at the end.
std::string pcxFile(const IndexedPicture& picture);

}  // namespace bench
