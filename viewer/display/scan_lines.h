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
  long width = 0, height = 0;  // the window
  RunDecoder runs;
  std::vector<uint8_t> line;  // planes x bytesPerLine, reused for every line
};

// Why a header's layout cannot be read as scan lines.
enum class LayoutError {
  kNone,
  kPlanesOrBits,  // planes 0 or above 4, bits per pixel not 1, 2, 4 or 8
  kEncoding,      // encoding neither 0 (plain lines) nor 1 (run-length)
  kWindow,        // an empty or reversed window
  kBytesPerLine,  // 0, or too few bytes for the window's width
};

// The first fault of the header's layout, in the order above.
LayoutError checkLayout(const PcxHeader& h);

// Sets up reading from a decoded header: window, line buffer and the
// decoder's kind (plain or run-length); the caller gives the decoder its
// data. Nothing is allocated when the layout is refused.
LayoutError setUpScanLines(const PcxHeader& h, ScanLines* s);

// Where the scan-line data of a file of `size` bytes ends: before the
// 256-colour palette for a one-plane 8-bit picture that has one (`marker`
// is the byte 769 bytes before the end, 0 when the file is too short),
// otherwise at the end of the file.
size_t scanDataEnd(const PcxHeader& h, size_t size, uint8_t marker);

// Sets up reading a picture held in memory. False (and nothing allocated)
// when the header is not a PCX header or its layout is refused
// (checkLayout).
bool startScanLines(std::string_view bytes, ScanLines* s);

// Decodes the next scan line into s.line; false when the data ended before
// the line was complete (the rest of the line is then zero).
bool nextScanLine(ScanLines& s);

// Pixel values of the first `count` pixels of the decoded line (at most
// the window width), for layouts of up to 8 bits per pixel in all planes:
// plane p gives bits p x bitsPerPixel and up.
void lineToIndices(const ScanLines& s, uint8_t* out, long count);

}  // namespace display
