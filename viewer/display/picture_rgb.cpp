// Pictures in their own colours (see picture_rgb.h).
#include "viewer/display/picture_rgb.h"

#include <cstring>

#include "viewer/display/pcx_format.h"
#include "viewer/display/scan_lines.h"

namespace display {

namespace {

// The palette used when the header palette is useless, as netpbm's
// pcxtoppm has it: the PC colours with white as colour 1 and a dark yellow
// as colour 6.
const uint8_t kStandardPalette[16][3] = {
    {0, 0, 0},       {255, 255, 255},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 170, 0},   {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};

bool layoutKnown(uint8_t bits, uint8_t planes) {
  if (bits == 1) return planes >= 1 && planes <= 4;
  if (bits == 2 || bits == 4) return planes == 1;
  if (bits == 8) return planes == 1 || planes == 3 || planes == 4;
  return false;
}

}  // namespace

RgbError pictureToRgb(std::string_view bytes, RgbImage* image) {
  PcxHeader h;
  if (!readPcxHeader(bytes, &h)) return RgbError::kNotPcx;
  if (!layoutKnown(h.bitsPerPixel, h.planes)) return RgbError::kLayout;
  ScanLines s;
  if (!startScanLines(bytes, &s)) return RgbError::kLayout;

  uint8_t palette[256][3];
  bool indexed = h.planes == 1 || h.bitsPerPixel == 1;
  if (h.bitsPerPixel == 8 && h.planes == 1) {
    uint8_t marker;
    size_t at = palette256Offset(bytes, &marker);
    if (!at || marker != 12) return RgbError::kNoPalette;
    std::memcpy(palette, bytes.data() + at, 768);
  } else if (indexed) {
    // Useless, as pcxtoppm judges it: black over its first 6 x 2^depth
    // bytes (the whole palette from 3 bits per pixel up).
    int depth = h.bitsPerPixel * h.planes;
    int checked = depth >= 3 ? 48 : 6 << depth;
    bool black = true;
    for (int i = 0; i < checked; ++i) black = black && h.palette16[i] == 0;
    std::memset(palette, 0, sizeof palette);
    if (black) {
      std::memcpy(palette, kStandardPalette, sizeof kStandardPalette);
    } else {
      std::memcpy(palette, h.palette16, 48);
    }
  }

  // A run of two bytes gives at most 63: data too short for the window is
  // refused before anything is allocated for it.
  size_t data = static_cast<size_t>(s.runs.end - s.runs.next);
  if (static_cast<double>(s.height) * static_cast<double>(s.line.size()) > 32.0 * static_cast<double>(data))
    return RgbError::kShortData;

  image->width = s.width;
  image->height = s.height;
  image->rgb.resize(static_cast<size_t>(s.width) * s.height * 3);
  std::vector<uint8_t> indices(indexed ? static_cast<size_t>(s.width) : 0);
  uint8_t* out = image->rgb.data();
  size_t bpl = h.bytesPerLine;
  for (long y = 0; y < s.height; ++y) {
    if (!nextScanLine(s)) return RgbError::kShortData;
    const uint8_t* line = s.line.data();
    if (indexed) {
      lineToIndices(s, indices.data(), s.width);
      for (long x = 0; x < s.width; ++x) {
        const uint8_t* c = palette[indices[x]];
        out[0] = c[0];
        out[1] = c[1];
        out[2] = c[2];
        out += 3;
      }
    } else if (h.planes == 3) {
      for (long x = 0; x < s.width; ++x) {
        out[0] = line[x];
        out[1] = line[bpl + x];
        out[2] = line[2 * bpl + x];
        out += 3;
      }
    } else {
      // Red, green and blue scaled by the fourth plane, the intensity.
      for (long x = 0; x < s.width; ++x) {
        unsigned i = line[3 * bpl + x];
        out[0] = static_cast<uint8_t>(line[x] * i / 256);
        out[1] = static_cast<uint8_t>(line[bpl + x] * i / 256);
        out[2] = static_cast<uint8_t>(line[2 * bpl + x] * i / 256);
        out += 3;
      }
    }
  }
  return RgbError::kNone;
}

std::string ppmBytes(const RgbImage& image) {
  std::string out = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  out.append(reinterpret_cast<const char*>(image.rgb.data()), image.rgb.size());
  return out;
}

}  // namespace display
