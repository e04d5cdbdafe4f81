// Drawing a PCX picture into a graphics mode's indexed pixels.
#pragma once

#include <cstdint>
#include <string_view>

namespace display {

// Decodes the picture and writes its pixel values into `pixels` (a mode of
// width x height, `modeBits` bits per pixel) with the picture's top left
// corner at (x, y), clipped to the mode. Returns kBadLayout (nothing drawn)
// when the header lies or the picture has more bits per pixel than the
// mode, kShortData when the data ended early (the lines that were there are
// drawn), kOk otherwise. Works within the bytes and the mode's pixels only.
int16_t drawPictureInto(std::string_view bytes, uint8_t* pixels, int width, int height,
                        int modeBits, int x, int y);

}  // namespace display
