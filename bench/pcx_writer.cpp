/*
 * Computes test pictures as one palette index per pixel and turns them into complete PCX files in
 * memory. testPicture draws flat areas, a dither and noise for a chosen depth, while
 * photographPicture makes smooth 256-colour shades with slight noise. pcxFile packs either kind
 * row by row and plane by plane, encodes each plane's row by itself and adds the palette the depth
 * needs. Fixed noise seeds make the same arguments give the same bytes.
 */
#include "bench/pcx_writer.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// Low byte first: 799 is 031Fh and is stored as 1Fh, 03h.
void putWord(std::string& out, std::size_t at, int value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Run-length encodes one plane's row: runs of up to 63 equal bytes, and a
// single byte of 0C0h or more as a run of one.
void encodeRow(const std::vector<uint8_t>& row, std::string& out) {
  std::size_t i = 0;
  while (i < row.size()) {
    std::size_t run = 1;
    while (i + run < row.size() && run < 63 && row[i + run] == row[i]) ++run;
    // The count sits in the low six bits under two set bits, hence the limit of 63. A lone C5h
    // would itself look like a count, so it becomes C1h C5h; 100 bytes of 07h become FFh 07h E5h
    // 07h.
    if (run > 1 || row[i] >= 0xC0) out += static_cast<char>(0xC0 | run);
    out += static_cast<char>(row[i]);
    i += run;
  }
}

// The 16-colour palette of the PC's standard colours.
void standardPalette(std::string& header) {
  static const uint8_t kRgb[16][3] = {
      {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
      {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
      {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};
  for (int c = 0; c < 16; ++c)
    for (int k = 0; k < 3; ++k) header[16 + c * 3 + k] = static_cast<char>(kRgb[c][k]);
}

}  // namespace

IndexedPicture testPicture(int width, int height, int bitsPerPixel, int planes) {
  IndexedPicture picture{width, height, bitsPerPixel, planes, {}};
  // 8 bits in one plane give 256 colours, 1 bit in four planes 16, and 2 bits in one plane 4.
  int colours = 1 << (bitsPerPixel * planes);
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int dx = x - width / 2, dy = y - height / 2;
      int r = height / 3;
      int index;
      if (dx * dx + dy * dy < r * r) {
        // Gives 2 at the centre up to 8 at the rim. With a height below 3 the radius is 0, the
        // test above fails and this division is not reached.
        index = (dx * dx + dy * dy) * 7 / (r * r) + 2;  // rings
      } else if (y > height * 3 / 4 && x < width / 3) {
        index = ((x / 2 + y / 2) % 2) ? 1 : 5;  // dithered ground
      } else if (y > height * 3 / 4 && x > width * 2 / 3) {
        // Unsigned arithmetic wraps without undefined behaviour. The upper half is used because
        // the low bits of such a generator repeat quickly.
        noise = noise * 1103515245u + 12345u;  // a rough, noisy patch
        index = static_cast<int>(noise >> 16);
      } else {
        index = y * 8 / height + 8;  // sky bands
      }
      // The remainder fits the index to the depth: 13 stays 13 with 16 colours and becomes 1 with
      // 4.
      picture.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<uint8_t>(index % colours);
    }
  return picture;
}

IndexedPicture photographPicture(int width, int height) {
  IndexedPicture picture{width, height, 8, 1, {}};
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  uint32_t noise = 2024;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
      // The waves add up to at most 125 either side of 127.5, so the scene stays within 2.5 to
      // 252.5.
      double scene = 127.5 + 60 * std::sin(9 * u + 4 * v) + 50 * std::cos(13 * v - 5 * u * v) +
                     15 * std::sin(40 * u * v);
      noise = noise * 1103515245u + 12345u;
      // Lies from -0.6 to just under 1.6, enough to make neighbouring pixels differ by a step or
      // two and break up long runs.
      double dither = static_cast<double>(noise >> 8 & 0xFFFF) / 65536.0 * 2.2 - 0.6;
      picture.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<uint8_t>(std::clamp(static_cast<int>(scene + dither), 0, 255));
    }
  return picture;
}

// Needs width times height pixels. Any depth other than 8 or 2 bits is packed as one bit per
// plane.
std::string pcxFile(const IndexedPicture& picture) {
  const int w = picture.width, h = picture.height;
  const int bits = picture.bitsPerPixel, planes = picture.planes;
  int bytesPerLine = (w * bits + 7) / 8;
  // A row of 3 bytes becomes 4, the last staying zero.
  bytesPerLine += bytesPerLine % 2;  // always even
  std::string out(128, '\0');
  out[0] = 10;
  out[1] = 5;
  out[2] = 1;
  out[3] = static_cast<char>(bits);
  putWord(out, 8, w - 1);
  putWord(out, 10, h - 1);
  putWord(out, 12, w);
  putWord(out, 14, h);
  standardPalette(out);
  // Overwrites two bytes of the standard palette, so it must come after it.
  if (bits == 2) {
    out[16] = 0x10;  // background colour 1 (high nibble)
    out[19] = 0x20;  // palette selector 1 (byte 3 >> 5)
  }
  out[65] = static_cast<char>(planes);
  putWord(out, 66, bytesPerLine);
  putWord(out, 68, 1);

  std::vector<uint8_t> row(bytesPerLine);
  for (int y = 0; y < h; ++y) {
    const uint8_t* line = &picture.pixels[static_cast<std::size_t>(y) * w];
    for (int p = 0; p < planes; ++p) {
      // The packing below only sets bits, so those of the previous plane must be cleared first.
      std::fill(row.begin(), row.end(), 0);
      for (int x = 0; x < w; ++x) {
        int value = line[x];
        if (bits == 8) {
          row[x] = static_cast<uint8_t>(value);
        } else if (bits == 2) {
          // Four pixels share a byte, leftmost in the top bits: pixel 5 goes to byte 1, shifted by
          // 4.
          row[x / 4] |= static_cast<uint8_t>((value & 3) << (6 - 2 * (x % 4)));
        } else if ((value >> p) & 1) {
          // Plane p takes bit p of the index, so colour 5 sets its pixel in planes 0 and 2.
          row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
      }
      encodeRow(row, out);
    }
  }
  if (bits == 8) {
    // The marker byte and 768 palette bytes end the file, where readers look for them. Colour 100
    // becomes 100, 44, 155.
    out += static_cast<char>(12);
    for (int c = 0; c < 256; ++c) {
      // A smooth spread of colours: red and green by the index, blue
      // against it.
      out += static_cast<char>(c);
      out += static_cast<char>((c * 3) & 0xFF);
      out += static_cast<char>(255 - c);
    }
  }
  return out;
}

}  // namespace bench
