// A PCX picture's window in the file's own colours: the header's 16-colour
// palette (a standard one when it is all black), the 256-colour palette at
// the end of the file, or 24-bit and 32-bit colour planes. What pcx2ppm
// writes without --screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace display {

struct RgbImage {
  long width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes per pixel, rows top to bottom
};

// Why a picture could not be turned into colours.
enum class RgbError { kNone, kNotPcx, kLayout, kNoPalette, kShortData };

RgbError pictureToRgb(std::string_view bytes, RgbImage* image);

// The binary PPM (P6, maxval 255) of an image.
std::string ppmBytes(const RgbImage& image);

}  // namespace display
