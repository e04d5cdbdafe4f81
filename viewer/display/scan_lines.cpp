// Scan lines of a PCX picture (see scan_lines.h).
#include "viewer/display/scan_lines.h"

#include <array>
#include <cstring>

namespace display {

namespace {

// Each byte of a 1-bit plane spread to 8 pixel bytes of 0 or 1. The tables
// are made when the program is compiled, so a program that decodes one
// small picture spends no time building them.
using Spread = std::array<std::array<uint8_t, 8>, 256>;
constexpr Spread kSpreadBits = [] {
  Spread t{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i) t[b][i] = static_cast<uint8_t>((b >> (7 - i)) & 1);
  return t;
}();

// Each byte of packed 2-bit or 4-bit pixels spread to its pixel values.
using Packed = std::array<std::array<uint8_t, 4>, 256>;
constexpr Packed kTwoBitPixels = [] {
  Packed t{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 4; ++i) t[b][i] = static_cast<uint8_t>((b >> (6 - 2 * i)) & 3);
  return t;
}();
constexpr Packed kFourBitPixels = [] {
  Packed t{};
  for (int b = 0; b < 256; ++b) {
    t[b][0] = static_cast<uint8_t>(b >> 4);
    t[b][1] = static_cast<uint8_t>(b & 15);
  }
  return t;
}();

}  // namespace

LayoutError checkLayout(const PcxHeader& h) {
  uint8_t bits = h.bitsPerPixel;
  if (h.planes < 1 || h.planes > 4) return LayoutError::kPlanesOrBits;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return LayoutError::kPlanesOrBits;
  if (h.encoding != 0 && h.encoding != 1) return LayoutError::kEncoding;
  if (windowWidth(h) < 1 || windowHeight(h) < 1) return LayoutError::kWindow;
  if (h.bytesPerLine == 0 || static_cast<long>(h.bytesPerLine) * 8 < windowWidth(h) * bits)
    return LayoutError::kBytesPerLine;
  return LayoutError::kNone;
}

LayoutError setUpScanLines(const PcxHeader& h, ScanLines* s) {
  LayoutError error = checkLayout(h);
  if (error != LayoutError::kNone) return error;
  s->header = h;
  s->width = windowWidth(h);
  s->height = windowHeight(h);
  s->runs = RunDecoder{};
  s->runs.plain = h.encoding == 0;
  s->line.assign(static_cast<size_t>(h.bytesPerLine) * h.planes, 0);
  return LayoutError::kNone;
}

size_t scanDataEnd(const PcxHeader& h, size_t size, uint8_t marker) {
  // 8-bit pictures end their data where the 256-colour palette begins.
  bool palette = size >= kPcxHeaderSize + 769 && (marker == 12 || marker == 10);
  if (h.bitsPerPixel == 8 && h.planes == 1 && palette) return size - 769;
  return size;
}

bool startScanLines(std::string_view bytes, ScanLines* s) {
  PcxHeader h;
  if (!readPcxHeader(bytes, &h)) return false;
  if (setUpScanLines(h, s) != LayoutError::kNone) return false;
  uint8_t marker;
  palette256Offset(bytes, &marker);
  bool plain = s->runs.plain;
  s->runs = startRuns(bytes, scanDataEnd(h, bytes.size(), marker));
  s->runs.plain = plain;
  return true;
}

bool nextScanLine(ScanLines& s) {
  size_t want = s.line.size();
  size_t got = decodeRuns(s.runs, s.line.data(), want);
  if (got < want) std::memset(s.line.data() + got, 0, want - got);
  return got == want;
}

void lineToIndices(const ScanLines& s, uint8_t* out, long count) {
  const PcxHeader& h = s.header;
  const uint8_t* line = s.line.data();
  size_t bpl = h.bytesPerLine;
  int bits = h.bitsPerPixel, planes = h.planes;
  if (count > s.width) count = s.width;
  if (count <= 0) return;
  if (bits == 8 && planes == 1) {
    std::memcpy(out, line, static_cast<size_t>(count));
    return;
  }
  if (bits == 1) {
    // Eight pixels at once: each byte lane of a plane's spread byte holds 0
    // or 1, shifted to the plane's bit and combined in a register.
    const Spread& spread = kSpreadBits;
    long whole = count / 8;
    for (long i = 0; i < whole; ++i) {
      uint64_t v = 0;
      for (int p = 0; p < planes; ++p) {
        uint64_t lanes;
        std::memcpy(&lanes, spread[line[p * bpl + i]].data(), 8);
        v |= lanes << p;
      }
      std::memcpy(out + i * 8, &v, 8);
    }
    for (long x = whole * 8; x < count; ++x) {
      uint8_t value = 0;
      for (int p = 0; p < planes; ++p)
        value = static_cast<uint8_t>(value | (spread[line[p * bpl + x / 8]][x % 8] << p));
      out[x] = value;
    }
    return;
  }
  int perByte = 8 / bits;
  if (planes == 1) {
    const Packed& packed = bits == 2 ? kTwoBitPixels : kFourBitPixels;
    long whole = count / perByte;
    // Fixed-size copies, so that each is a single store.
    if (bits == 2) {
      for (long i = 0; i < whole; ++i) std::memcpy(out + i * 4, packed[line[i]].data(), 4);
    } else {
      for (long i = 0; i < whole; ++i) std::memcpy(out + i * 2, packed[line[i]].data(), 2);
    }
    for (long x = whole * perByte; x < count; ++x) out[x] = packed[line[x / perByte]][x % perByte];
    return;
  }
  uint8_t mask = static_cast<uint8_t>((1 << bits) - 1);
  for (long x = 0; x < count; ++x) {
    uint8_t value = 0;
    int shift = 8 - bits * (static_cast<int>(x % perByte) + 1);
    for (int p = 0; p < planes; ++p) {
      uint8_t field = static_cast<uint8_t>((line[p * bpl + x / perByte] >> shift) & mask);
      value = static_cast<uint8_t>(value | (field << (p * bits)));
    }
    out[x] = value;
  }
}

}  // namespace display
