// Test PCX pictures (see pcx_test_support.h).
#include "viewer/display/pcx_test_support.h"

#include <cstdio>
#include <cstdlib>

#include "platform/testing/run_program.h"

namespace display_testing {

// Builds PCX pictures in memory as strings: header, then scan-line data, then an optional palette
// block, joined by the caller in that order. Header bytes no field sets stay zero. The line length
// comes from bytesPerLineOf, so raw rows must be that long to match the header.
std::string pcxHeader(const PcxSpec& s) {
  std::string h(128, '\0');
  auto put16 = [&h](int at, uint16_t v) {
    h[at] = static_cast<char>(v & 0xFF);
    h[at + 1] = static_cast<char>(v >> 8);
  };
  h[0] = static_cast<char>(s.manufacturer);
  h[1] = static_cast<char>(s.version);
  h[2] = static_cast<char>(s.encoding);
  h[3] = static_cast<char>(s.bitsPerPixel);
  put16(4, s.xMin);
  put16(6, s.yMin);
  put16(8, s.xMax);
  put16(10, s.yMax);
  put16(12, s.hRes);
  put16(14, s.vRes);
  for (int i = 0; i < 48; ++i) h[16 + i] = static_cast<char>(s.palette16[i]);
  h[65] = static_cast<char>(s.planes);
  put16(66, bytesPerLineOf(s));
  put16(68, 1);
  return h;
}

uint16_t bytesPerLineOf(const PcxSpec& s) {
  uint16_t bpl = s.bytesPerLine;
  if (bpl == 0 && !s.keepZeroBytesPerLine) {
    long width = static_cast<long>(s.xMax) - s.xMin + 1;
    // Rounds up to whole bytes, then to an even count: 9 pixels of 1 bit give 2 bytes, 17 give 3
    // and so 4.
    bpl = static_cast<uint16_t>((width * s.bitsPerPixel + 7) / 8);
    bpl = static_cast<uint16_t>(bpl + (bpl & 1));
  }
  return bpl;
}

std::string encodeRuns(const std::vector<uint8_t>& raw) {
  std::string out;
  for (size_t i = 0; i < raw.size();) {
    size_t n = 1;
    while (i + n < raw.size() && raw[i + n] == raw[i] && n < 63) ++n;
    // A lone byte of C0h or more needs a count too, or it would decode as one: C5h becomes C1h
    // C5h. Counts have 6 bits, so 70 equal bytes become runs of 63 and 7.
    if (n > 1 || (raw[i] & 0xC0) == 0xC0) out += static_cast<char>(0xC0 | n);
    out += static_cast<char>(raw[i]);
    i += n;
  }
  return out;
}

std::string palette256(uint8_t marker, const std::vector<uint8_t>& rgb) {
  std::string out(1, static_cast<char>(marker));
  // A short `rgb` is padded with zeros and a long one cut, keeping the marker 769 bytes from the
  // end.
  for (size_t i = 0; i < 768; ++i) out += static_cast<char>(i < rgb.size() ? rgb[i] : 0);
  return out;
}

std::string writeFileIn(const std::string& folder, const std::string& name,
                        const std::string& bytes) {
  std::string path = folder + "/" + name;
  testing_support::writeFile(path, bytes);
  return path;
}

std::string fourColourPicture(char data) {
  std::string h(128, '\0');
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = 2;
  h[8] = static_cast<char>(319 & 0xFF);
  h[9] = static_cast<char>(319 >> 8);
  h[10] = static_cast<char>(199);
  h[65] = 1;
  // 320 pixels of 2 bits fill 80 bytes.
  h[66] = 80;
  return h + std::string(80 * 200, data);
}

}  // namespace display_testing
