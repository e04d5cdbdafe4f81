// Reading a PCX picture line by line: each scan line holds its planes one
// after the other, bytes-per-line bytes each, decoded from the run-length
// data; and turning a line into pixel values.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "viewer/display/pcx_format.h"

namespace display {

struct ScanLines {
  PcxHeader header;
  long width = 0, height = 0;      // the window
  RunDecoder runs;
  std::vector<uint8_t> line;       // planes x bytesPerLine, reused for every line
};

// Sets up reading. False (and nothing allocated) when the header is not a
// PCX header or lies about the layout: planes 0 or above 4, bits per pixel
// not 1, 2, 4 or 8, an empty or reversed window, bytes per line 0 or too
// few for the window's width.
bool startScanLines(std::string_view bytes, ScanLines* s);

// Decodes the next scan line into s.line; false when the data ended before
// the line was complete (the rest of the line is then zero).
bool nextScanLine(ScanLines& s);

// Pixel values of the first `count` pixels of the decoded line (at most
// the window width), for layouts of up to 8 bits per pixel in all planes:
// plane p gives bits p x bitsPerPixel and up.
void lineToIndices(const ScanLines& s, uint8_t* out, long count);

}  // namespace display
