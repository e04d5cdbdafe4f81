// Decoding and drawing: every layout the display types need, clipping, and
// headers and data that lie.
#include "viewer/display/draw.h"

#include <gtest/gtest.h>

#include <vector>

#include "viewer/display/display_status.h"
#include "viewer/display/pcx_test_support.h"

namespace display {
namespace {

using display_testing::encodeRuns;
using display_testing::pcxHeader;
using display_testing::PcxSpec;

// A small mode to draw into, filled with a marker value outside the
// picture's values so that untouched pixels show.
struct Screen {
  // Every pixel starts as 0xEE, and the tests read that value back to prove that a pixel was not
  // written.
  Screen(int w, int h, int bits)
      : width(w), height(h), bits(bits), pixels(static_cast<size_t>(w) * h, 0xEE) {}
  // Passes the screen's own size and depth, so a test picks the mode through the constructor and
  // only the corner here.
  int16_t draw(const std::string& file, int x = 0, int y = 0) {
    return drawPictureInto(file, pixels.data(), width, height, bits, x, y);
  }
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Copies `count` pixels of line y starting at column `from`. There is no range check, so from +
  // count has to stay within the screen.
  std::vector<uint8_t> row(int y, int from, int count) const {
    return std::vector<uint8_t>(pixels.begin() + y * width + from,
                                pixels.begin() + y * width + from + count);
  }
  int width, height, bits;
  std::vector<uint8_t> pixels;
};

// The header stores inclusive corners, so a picture of w x h with its minimum left alone ends at w
// - 1 and h - 1: 9 x 2 gives xMax 8 and yMax 1.
PcxSpec spec(int w, int h, uint8_t bits, uint8_t planes, uint16_t bpl = 0) {
  PcxSpec s;
  s.xMax = static_cast<uint16_t>(w - 1);
  s.yMax = static_cast<uint16_t>(h - 1);
  s.bitsPerPixel = bits;
  s.planes = planes;
  s.bytesPerLine = bpl;
  return s;
}

using Row = std::vector<uint8_t>;

// The raw lines carry padding that must not be drawn: a 3-pixel line of 4 bytes drops its last
// byte. In the three-plane case the planes begin C0h, 40h and 80h, so pixel 0 has bits 0 and 2 (5)
// and pixel 1 has bits 0 and 1 (3).
TEST(DrawPicture, EachLayout) {
  struct Case {
    const char* name;
    PcxSpec header;
    std::vector<uint8_t> raw;  // decoded scan lines, encoded by the test
    int modeBits;
    Row row0, row1;
  };
  const Case cases[] = {
      {"8 bits", spec(3, 2, 8, 1, 4), {5, 6, 7, 0, 8, 8, 8, 0}, 8, {5, 6, 7}, {8, 8, 8}},
      {"1 bit, line ending inside a byte",
       spec(9, 2, 1, 1, 2),
       {0xA5, 0x80, 0x01, 0x00},
       1,
       {1, 0, 1, 0, 0, 1, 0, 1, 1},
       {0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"2 bits packed",
       spec(5, 2, 2, 1, 2),
       {0x1B, 0x40, 0xFF, 0x00},
       2,
       {0, 1, 2, 3, 1},
       {3, 3, 3, 3, 0}},
      // Four planes of one bit: plane p gives bit p of each pixel.
      {"4 planes of 1 bit",
       spec(4, 2, 1, 4, 2),
       {0x80, 0, 0x40, 0, 0x20, 0, 0x10, 0, 0xF0, 0, 0xF0, 0, 0x00, 0, 0xF0, 0},
       4,
       {1, 2, 4, 8},
       {11, 11, 11, 11}},
      {"3 planes of 1 bit",
       spec(2, 2, 1, 3, 2),
       {0xC0, 0, 0x40, 0, 0x80, 0, 0, 0, 0, 0, 0, 0},
       4,
       {5, 3},
       {0, 0}},
      {"1 bit in a 16-colour mode",
       spec(8, 2, 1, 1, 2),
       {0x0F, 0, 0xF0, 0},
       4,
       {0, 0, 0, 0, 1, 1, 1, 1},
       {1, 1, 1, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen is wider and taller than any picture in the table, which leaves marker pixels to
    // the right and below for the last two checks.
    Screen s(16, 4, c.modeBits);
    ASSERT_EQ(s.draw(pcxHeader(c.header) + encodeRuns(c.raw)), kOk);
    EXPECT_EQ(s.row(0, 0, static_cast<int>(c.row0.size())), c.row0);
    EXPECT_EQ(s.row(1, 0, static_cast<int>(c.row1.size())), c.row1);
    EXPECT_EQ(s.at(static_cast<int>(c.row0.size()), 0), 0xEE) << "nothing right of the picture";
    EXPECT_EQ(s.at(0, 2), 0xEE) << "nothing below the picture";
  }
}

// A decoder that dropped the rest of a run at a line or plane end would misread the bytes after
// it.
TEST(DrawPicture, RunsCarryOverLineAndPlaneEnds) {
  // One run of 6 fills line 0 (4 bytes) and half of line 1, as ZSoft's
  // decoders carry it.
  std::string file = pcxHeader(spec(4, 2, 8, 1, 4)) + "\xC6\x09" + std::string("\x01\x02", 2);
  Screen s(4, 2, 8);
  ASSERT_EQ(s.draw(file), kOk);
  EXPECT_EQ(s.row(0, 0, 4), (Row{9, 9, 9, 9}));
  EXPECT_EQ(s.row(1, 0, 4), (Row{9, 9, 1, 2}));
  // Across planes: a run of 3 over two planes of 2 bytes.
  std::string planar = pcxHeader(spec(16, 1, 1, 2, 2)) + "\xC3\xFF" + std::string("\x00", 1);
  Screen p(16, 1, 4);
  ASSERT_EQ(p.draw(planar), kOk);
  // The run gives plane 0 FFh FFh and plane 1 FFh, and the single 00h completes plane 1. Pixels 0
  // to 7 therefore have both bits (3) and pixel 8 only bit 0 (1).
  EXPECT_EQ(p.row(0, 0, 9), (Row{3, 3, 3, 3, 3, 3, 3, 3, 1}));
}

// The same scan lines are drawn once with encoding 0 and once as runs, and both screens have to
// match. The data includes bytes such as C5h and FFh, which would be taken for run counts if plain
// lines went through the run decoder.
TEST(DrawPicture, UncompressedLinesDrawAsTheirRunLengthForm) {
  // Bytes of 0C0h and more stand for themselves in plain lines.
  struct Case {
    const char* name;
    PcxSpec header;
    std::vector<uint8_t> raw;
    int modeBits;
  };
  const Case cases[] = {
      {"8 bits",
       spec(5, 3, 8, 1, 6),
       {0xC5, 1, 0xFF, 0xFF, 0xFF, 0, 2, 0xC0, 3, 4, 5, 0, 6, 7, 8, 9, 0xD1, 0},
       8},
      {"4 planes of 1 bit",
       spec(9, 2, 1, 4, 2),
       {0xC3, 0x80, 0x40, 0, 0xFF, 0x80, 0x01, 0, 0xF0, 0, 0x0F, 0x80, 0xAA, 0, 0x55, 0x80},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PcxSpec plain = c.header;
    plain.encoding = 0;
    std::string raw(c.raw.begin(), c.raw.end());
    Screen fromPlain(16, 4, c.modeBits), fromRuns(16, 4, c.modeBits);
    ASSERT_EQ(fromPlain.draw(pcxHeader(plain) + raw), kOk);
    ASSERT_EQ(fromRuns.draw(pcxHeader(c.header) + encodeRuns(c.raw)), kOk);
    // Comparing whole screens also covers the marker pixels, so a stray write outside the picture
    // by one form alone would show.
    EXPECT_EQ(fromPlain.pixels, fromRuns.pixels);
  }
  // Short plain data draws what there is.
  PcxSpec shortPlain = spec(2, 3, 8, 1, 2);
  shortPlain.encoding = 0;
  Screen s(2, 3, 8);
  EXPECT_EQ(s.draw(pcxHeader(shortPlain) + std::string("\xC1\x02\x03", 3)), kShortData);
  EXPECT_EQ(s.row(0, 0, 2), (Row{0xC1, 2}));
  EXPECT_EQ(s.row(1, 0, 2), (Row{3, 0}));
}

// C0h is a run of length 0: it and its value 55h are consumed without giving a pixel, so the line
// starts with 7.
TEST(DrawPicture, ZeroLengthRunDrawsNothing) {
  std::string file = pcxHeader(spec(2, 1, 8, 1, 2)) + std::string("\xC0\x55\x07\x08", 4);
  Screen s(2, 1, 8);
  ASSERT_EQ(s.draw(file), kOk);
  EXPECT_EQ(s.row(0, 0, 2), (Row{7, 8}));
}

// The surplus of a run is not an error: 4 bytes fill the 2 x 2 picture, the other 59 are dropped,
// and the result is kOk.
TEST(DrawPicture, RunLongerThanThePictureEndsWithIt) {
  std::string file = pcxHeader(spec(2, 2, 8, 1, 2)) + "\xFF\x04";  // 63 bytes for 4
  Screen s(4, 4, 8);
  ASSERT_EQ(s.draw(file), kOk);
  EXPECT_EQ(s.row(1, 0, 3), (Row{4, 4, 0xEE}));
  EXPECT_EQ(s.at(0, 2), 0xEE);
}

TEST(DrawPicture, LargerThanTheModeIsClippedSmallerSitsTopLeft) {
  std::vector<uint8_t> raw(10 * 6);
  // Each pixel holds its own position, 10 * row + column, so an expected value tells which picture
  // pixel landed there.
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i);
  std::string file = pcxHeader(spec(10, 6, 8, 1, 10)) + encodeRuns(raw);
  Screen small(4, 3, 8);
  ASSERT_EQ(small.draw(file), kOk);
  EXPECT_EQ(small.row(0, 0, 4), (Row{0, 1, 2, 3}));
  EXPECT_EQ(small.row(2, 0, 4), (Row{20, 21, 22, 23}));
  Screen large(12, 8, 8);
  ASSERT_EQ(large.draw(file, 1, 2), kOk);
  EXPECT_EQ(large.row(2, 0, 3), (Row{0xEE, 0, 1}));
  EXPECT_EQ(large.at(11, 2), 0xEE);
  EXPECT_EQ(large.row(7, 1, 2), (Row{50, 51}));
  Screen offset(12, 8, 8);
  ASSERT_EQ(offset.draw(file, 8, 5), kOk);  // clipped on both sides of the corner
  EXPECT_EQ(offset.row(7, 8, 4), (Row{20, 21, 22, 23}));
}

// The line where the data ends is completed with zeros and drawn. Lines after it are not reached
// and keep the marker.
TEST(DrawPicture, ShortDataDrawsWhatThereIs) {
  std::string file = pcxHeader(spec(2, 3, 8, 1, 2)) + std::string("\x01\x02\x03", 3);
  Screen s(2, 3, 8);
  EXPECT_EQ(s.draw(file), kShortData);
  EXPECT_EQ(s.row(0, 0, 2), (Row{1, 2}));
  EXPECT_EQ(s.row(1, 0, 2), (Row{3, 0}));
  EXPECT_EQ(s.row(2, 0, 2), (Row{0xEE, 0xEE}));
  // A run count as the last byte has no value: the data ends there.
  Screen t(2, 1, 8);
  // 05h is a pixel. C2h announces two more but has no value byte, so the second pixel is filled
  // with 0.
  EXPECT_EQ(t.draw(pcxHeader(spec(2, 1, 8, 1, 2)) + "\x05\xC2"), kShortData);
  EXPECT_EQ(t.row(0, 0, 2), (Row{5, 0}));
}

TEST(DrawPicture, PaletteAtTheEndIsNotPictureData) {
  // The data stops after one line; the 256-colour palette that follows is
  // not drawn as the second line.
  std::string file = pcxHeader(spec(2, 2, 8, 1, 2)) + std::string("\x01\x02", 2) +
                     display_testing::palette256(12, std::vector<uint8_t>(768, 0x33));
  Screen s(2, 2, 8);
  EXPECT_EQ(s.draw(file), kShortData);
  EXPECT_EQ(s.row(1, 0, 2), (Row{0, 0}));
}

// Impossible headers are refused as kBadLayout, while sizes that are merely larger than the data
// pass the layout check and end in kShortData. Nothing here may read or write out of bounds on the
// way.
TEST(DrawPicture, HeadersThatLie) {
  struct Case {
    const char* name;
    PcxSpec header;
    std::string data;
    int16_t expected;
  };
  PcxSpec zeroBpl = spec(8, 2, 8, 1);
  zeroBpl.keepZeroBytesPerLine = true;
  // The window is inverted: xMax 3 lies left of xMin 9. The next header does the same vertically
  // by a single line, 4 below 5.
  PcxSpec reversed = spec(8, 2, 8, 1, 8);
  reversed.xMin = 9;
  reversed.xMax = 3;
  PcxSpec upside = spec(8, 2, 8, 1, 8);
  upside.yMin = 5;
  upside.yMax = 4;
  PcxSpec encoding2 = spec(8, 2, 8, 1, 8);
  encoding2.encoding = 2;
  PcxSpec encoding255 = encoding2;
  encoding255.encoding = 255;
  // Some cases sit right at a limit. Nine pixels of 1 bit need 2 bytes per line, so 1 is refused.
  // Two lines of 300 bytes use up exactly 600, so that case is kOk. Forty bytes are five lines of
  // 8, so the sixth line ends a 65535-line picture.
  const Case cases[] = {
      {"encoding 2", encoding2, std::string(16, '\x01'), kBadLayout},
      {"encoding 255", encoding255, std::string(16, '\x01'), kBadLayout},
      {"bytes per line 0", zeroBpl, std::string(64, '\x01'), kBadLayout},
      {"bytes per line too small", spec(9, 2, 1, 1, 1), std::string(8, '\x01'), kBadLayout},
      {"bytes per line 0xFFFF over a small file", spec(8, 2, 8, 1, 0xFFFF),
       std::string(200, '\x01'), kShortData},
      {"bytes per line far larger than the window", spec(4, 2, 8, 1, 300), std::string(600, '\x02'),
       kOk},
      {"planes 0", spec(8, 2, 1, 0, 2), std::string(8, '\x01'), kBadLayout},
      {"planes 255", spec(8, 2, 1, 255, 2), std::string(8, '\x01'), kBadLayout},
      {"bits 3", spec(8, 2, 3, 1, 4), std::string(8, '\x01'), kBadLayout},
      {"bits 0", spec(8, 2, 0, 1, 4), std::string(8, '\x01'), kBadLayout},
      {"xmax below xmin", reversed, std::string(16, '\x01'), kBadLayout},
      {"ymax below ymin", upside, std::string(16, '\x01'), kBadLayout},
      {"65535 wide over a 200-byte file", spec(65535, 2, 1, 1, 8192), std::string(72, '\x01'),
       kShortData},
      {"65535 high over a short file", spec(8, 65535, 8, 1, 8), std::string(40, '\x01'),
       kShortData},
      {"more bits than the mode: 24-bit colour", spec(8, 2, 8, 3, 8), std::string(48, '\x01'),
       kBadLayout},
      {"more bits than the mode: 4 planes of 4 bits", spec(8, 2, 4, 4, 4), std::string(32, '\x01'),
       kBadLayout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An 8-bit mode lets every depth up to 8 through the mode check, so the refusals other than
    // the two named for it must come from the header itself.
    Screen s(16, 8, 8);
    EXPECT_EQ(s.draw(pcxHeader(c.header) + c.data), c.expected);
  }
}

// The limit is bits per pixel times planes: 8 x 1 is too much for a 1-bit mode, and 1 x 4 too much
// for a 2-bit mode, although each of those planes alone would fit.
TEST(DrawPicture, MoreBitsThanTheModeRefusedInSmallModes) {
  Screen two(16, 2, 1);
  EXPECT_EQ(two.draw(pcxHeader(spec(8, 1, 8, 1, 8)) + std::string(8, '\x01')), kBadLayout);
  EXPECT_EQ(two.at(0, 0), 0xEE);  // nothing drawn
  Screen four(16, 2, 2);
  EXPECT_EQ(four.draw(pcxHeader(spec(8, 1, 1, 4, 2)) + std::string(8, '\x01')), kBadLayout);
}

}  // namespace
}  // namespace display
