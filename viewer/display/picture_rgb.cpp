// Pictures in their own colours (see picture_rgb.h).
#include "viewer/display/picture_rgb.h"

#include <algorithm>
#include <cstring>

#include "viewer/display/pcx_format.h"
#include "viewer/display/scan_lines.h"

namespace display {

namespace {

// The palette used when the header palette is useless, as netpbm's
// pcxtoppm has it: the PC colours with white as colour 1 and a dark yellow
// as colour 6.
const uint8_t kStandardPalette[16][3] = {
    {0, 0, 0},     {255, 255, 255}, {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
    {170, 170, 0}, {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};

bool layoutKnown(uint8_t bits, uint8_t planes) {
  if (bits == 1) return planes >= 1 && planes <= 4;
  if (bits == 2 || bits == 4) return planes == 1;
  if (bits == 8) return planes == 1 || planes == 3 || planes == 4;
  return false;
}

// The scan-line data of a file, read a piece at a time into one buffer.
constexpr size_t kPiece = 1 << 16;
struct Pieces {
  const PictureFile* file = nullptr;
  uint64_t offset = 0;  // the file's next byte to read
  uint64_t dataEnd = 0;
  std::vector<uint8_t> buffer;
  bool failed = false;
};

// The decoder's `more`: keeps the bytes it has not used and reads on.
bool morePieces(void* context, RunDecoder& d) {
  auto* pieces = static_cast<Pieces*>(context);
  if (pieces->failed || pieces->offset >= pieces->dataEnd) return false;
  size_t kept = static_cast<size_t>(d.end - d.next);
  if (kept > 0) std::memmove(pieces->buffer.data(), d.next, kept);
  uint64_t left = pieces->dataEnd - pieces->offset;
  size_t want = pieces->buffer.size() - kept;
  if (left < want) want = static_cast<size_t>(left);
  long got = pieces->file->readAt(pieces->file->context, pieces->offset,
                                  pieces->buffer.data() + kept, want);
  if (got <= 0) {
    // A file that shrank ends where its data does.
    if (got < 0) pieces->failed = true;
    pieces->offset = pieces->dataEnd;
    return false;
  }
  pieces->offset += static_cast<uint64_t>(got);
  d.next = pieces->buffer.data();
  d.end = d.next + kept + static_cast<size_t>(got);
  return true;
}

// A picture in memory read as a file.
long readMemory(void* context, uint64_t offset, uint8_t* into, size_t count) {
  auto* bytes = static_cast<std::string_view*>(context);
  if (offset >= bytes->size()) return 0;
  size_t n = std::min<size_t>(count, bytes->size() - static_cast<size_t>(offset));
  std::memcpy(into, bytes->data() + offset, n);
  return static_cast<long>(n);
}

// The colours of the picture's pixel values: the 256-colour palette of the
// file's last 769 bytes for 8 bits in one plane, the header's 16 colours
// for the other indexed layouts, or the standard ones when those are
// useless. `marker` is the byte before the last 768 (0 when the file is
// too short to have them).
RgbError pictureColours(const PictureFile& file, const PcxHeader& h, uint8_t (&palette)[256][3],
                        uint8_t* marker) {
  uint8_t tail[769] = {};
  if (file.size >= kPcxHeaderSize + sizeof tail) {
    long n = file.readAt(file.context, file.size - sizeof tail, tail, sizeof tail);
    if (n < 0) return RgbError::kCannotRead;
    if (n == static_cast<long>(sizeof tail)) *marker = tail[0];
  }
  bool indexed = h.planes == 1 || h.bitsPerPixel == 1;
  if (h.bitsPerPixel == 8 && h.planes == 1) {
    if (*marker != 12) return RgbError::kNoPalette;
    std::memcpy(palette, tail + 1, 768);
  } else if (indexed) {
    // Useless, as pcxtoppm judges it: black over its first 6 x 2^depth
    // bytes (the whole palette from 3 bits per pixel up).
    int depth = h.bitsPerPixel * h.planes;
    int checked = depth >= 3 ? 48 : 6 << depth;
    bool black = true;
    for (int i = 0; i < checked; ++i) black = black && h.palette16[i] == 0;
    if (black) {
      std::memcpy(palette, kStandardPalette, sizeof kStandardPalette);
    } else {
      std::memcpy(palette, h.palette16, 48);
    }
  }
  return RgbError::kNone;
}

// Indexed pixels are stored from their packed palette entries, the bytes
// beyond a pixel's three overwritten by the next pixel; a line of packed
// pixels is expanded a whole byte at a time. The spare bytes of a row take
// the pixels of the last byte beyond the window and the last overlapping
// store.
constexpr size_t kSpareColourBytes = 8 * 3 + 24;

// What turns a scan line into colours, made once for a picture.
struct LineColours {
  bool indexed = false;
  // One plane of 1, 2 or 4 bits: each byte value's pixels at once.
  bool byteTable = false;
  int bits = 0;
  size_t lineBytes = 0;
  std::vector<uint8_t> indices;  // one plane of 1 bit, as pixel values
  uint64_t packed[256];          // each palette entry in 8 bytes
  uint8_t byteColours[256][24];  // for byteTable: 3 bytes a pixel
};

void prepareLineColours(LineColours& c, const PcxHeader& h, const ScanLines& s,
                        const uint8_t (&palette)[256][3]) {
  c.indexed = h.planes == 1 || h.bitsPerPixel == 1;
  c.bits = h.bitsPerPixel;
  c.byteTable = h.planes == 1 && c.bits < 8;
  c.lineBytes = static_cast<size_t>((s.width * c.bits + 7) / 8);
  c.indices.assign(c.indexed ? static_cast<size_t>(s.width) : 0, 0);
  for (int i = 0; i < 256; ++i) {
    uint8_t eight[8] = {palette[i][0], palette[i][1], palette[i][2]};
    std::memcpy(&c.packed[i], eight, 8);
  }
  if (!c.byteTable) return;
  // Cleared only when used: the bytes beyond a byte's pixels are copied
  // too (and rewritten).
  std::memset(c.byteColours, 0, sizeof c.byteColours);
  int perByte = 8 / c.bits;
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < perByte; ++i) {
      int value = (b >> (8 - c.bits * (i + 1))) & ((1 << c.bits) - 1);
      std::memcpy(&c.byteColours[b][i * 3], palette[value], 3);
    }
}

// The colours of the scan line just decoded, 3 bytes a pixel into `out`
// (which has kSpareColourBytes beyond the row).
void colourLine(LineColours& c, const PcxHeader& h, const ScanLines& s, uint8_t* out) {
  const uint8_t* line = s.line.data();
  size_t bpl = h.bytesPerLine;
  // Held apart from the records: the stores through `out` could be to
  // them as far as the compiler knows.
  size_t lineBytes = c.lineBytes;
  long width = s.width;
  if (c.byteTable) {
    // Fixed-size copies of each byte's colours (the overlap is rewritten
    // by the next byte's).
    if (c.bits == 1) {
      for (size_t i = 0; i < lineBytes; ++i, out += 24)
        std::memcpy(out, c.byteColours[line[i]], 24);
    } else if (c.bits == 2) {
      for (size_t i = 0; i < lineBytes; ++i, out += 12)
        std::memcpy(out, c.byteColours[line[i]], 16);
    } else {
      for (size_t i = 0; i < lineBytes; ++i, out += 6) std::memcpy(out, c.byteColours[line[i]], 8);
    }
  } else if (c.indexed) {
    const uint8_t* index = line;
    if (c.bits == 1) {
      lineToIndices(s, c.indices.data(), width);
      index = c.indices.data();
    }
    // Two pixels a store: six bytes of colour (the last two rewritten).
    long x = 0;
    for (; x + 2 <= width; x += 2, out += 6) {
      uint64_t two = c.packed[index[x]] | c.packed[index[x + 1]] << 24;
      std::memcpy(out, &two, 8);
    }
    if (x < width) std::memcpy(out, &c.packed[index[x]], 4);
  } else if (h.planes == 3) {
    for (long x = 0; x < width; ++x) {
      out[0] = line[x];
      out[1] = line[bpl + x];
      out[2] = line[2 * bpl + x];
      out += 3;
    }
  } else {
    // Red, green and blue scaled by the fourth plane, the intensity.
    for (long x = 0; x < width; ++x) {
      unsigned i = line[3 * bpl + x];
      out[0] = static_cast<uint8_t>(line[x] * i / 256);
      out[1] = static_cast<uint8_t>(line[bpl + x] * i / 256);
      out[2] = static_cast<uint8_t>(line[2 * bpl + x] * i / 256);
      out += 3;
    }
  }
}

}  // namespace

RgbError layoutRefusal(LayoutError e) {
  switch (e) {
    case LayoutError::kNone:
      return RgbError::kNone;
    case LayoutError::kPlanesOrBits:
      return RgbError::kLayout;
    case LayoutError::kEncoding:
      return RgbError::kEncoding;
    case LayoutError::kWindow:
      return RgbError::kWindow;
    case LayoutError::kBytesPerLine:
      return RgbError::kBytesPerLine;
  }
  return RgbError::kLayout;
}

RgbError pictureRows(std::string_view bytes, const RgbRows& rows) {
  PictureFile file;
  file.context = &bytes;
  file.size = bytes.size();
  file.readAt = readMemory;
  return pictureRows(file, rows);
}

RgbError pictureRows(const PictureFile& file, const RgbRows& rows) {
  uint8_t head[kPcxHeaderSize];
  long got = file.readAt(file.context, 0, head, sizeof head);
  if (got < 0) return RgbError::kCannotRead;
  PcxHeader h;
  if (!readPcxHeader(
          std::string_view(reinterpret_cast<const char*>(head), static_cast<size_t>(got)), &h))
    return RgbError::kNotPcx;
  if (!layoutKnown(h.bitsPerPixel, h.planes)) return RgbError::kLayout;
  ScanLines s;
  RgbError refused = layoutRefusal(setUpScanLines(h, &s));
  if (refused != RgbError::kNone) return refused;

  uint8_t palette[256][3] = {};
  uint8_t marker = 0;
  refused = pictureColours(file, h, palette, &marker);
  if (refused != RgbError::kNone) return refused;

  // Run-length data gives at most 63 bytes for two, plain data one for
  // one: data too short for the window is refused before anything is
  // allocated for it.
  uint64_t dataEnd = scanDataEnd(h, static_cast<size_t>(file.size), marker);
  uint64_t data = dataEnd > kPcxHeaderSize ? dataEnd - kPcxHeaderSize : 0;
  double needed = static_cast<double>(s.height) * static_cast<double>(s.line.size());
  if (needed > (s.runs.plain ? 1.0 : 32.0) * static_cast<double>(data)) return RgbError::kShortData;
  Pieces pieces;
  pieces.file = &file;
  pieces.offset = kPcxHeaderSize;
  pieces.dataEnd = dataEnd;
  pieces.buffer.resize(static_cast<size_t>(std::min<uint64_t>(kPiece, data + 1)));
  s.runs.more = morePieces;
  s.runs.context = &pieces;

  rows.size(rows.context, s.width, s.height);
  LineColours colours;
  prepareLineColours(colours, h, s, palette);
  std::vector<uint8_t> rgb(static_cast<size_t>(s.width) * 3 + kSpareColourBytes);
  for (long y = 0; y < s.height; ++y) {
    if (!nextScanLine(s)) return pieces.failed ? RgbError::kCannotRead : RgbError::kShortData;
    colourLine(colours, h, s, rgb.data());
    rows.row(rows.context, rgb.data());
  }
  return RgbError::kNone;
}

std::string ppmBytes(const RgbImage& image) {
  std::string out =
      "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  out.append(reinterpret_cast<const char*>(image.rgb.data()), image.rgb.size());
  return out;
}

}  // namespace display
