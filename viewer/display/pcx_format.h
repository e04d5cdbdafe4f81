// The ZSoft PCX format: the 128-byte header, the run-length encoded scan
// lines and the 256-colour palette at the end of the file. Works on bytes
// in memory, never reads or writes outside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace display {

constexpr size_t kPcxHeaderSize = 128;

// The largest picture file the kit reads: far above any picture of the
// display types (1024 x 768 at 256 colours stays under 2 MB even when its
// run-length coding doubles it). A larger file is refused unread.
constexpr size_t kLargestPictureFile = 32u << 20;
// The largest file any PCX picture can need, whatever its layout: the
// header, 65536 lines of four planes of 65535 bytes with every byte coded
// as two, and the 256-colour palette. A reader that goes through a file a
// piece at a time (pcx2ppm) holds a few lines whatever the size, so it
// takes pictures up to this (a camera's 24-bit picture is tens of
// megabytes) and refuses larger files unread.
constexpr uint64_t kLargestPcxFile = kPcxHeaderSize + 2ull * 65535 * 4 * 65536 + 769;
constexpr uint8_t kPcxManufacturer = 10;

// The header fields the display layer uses (words little-endian).
struct PcxHeader {
  uint8_t version = 0;
  uint8_t encoding = 0;
  uint8_t bitsPerPixel = 0;
  uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  uint16_t hRes = 0, vRes = 0;         // resolution fields (bytes 12-15)
  const uint8_t* palette16 = nullptr;  // 48 bytes at offset 16
  uint8_t planes = 0;                  // byte 65 as written
  uint16_t bytesPerLine = 0;
  uint16_t paletteInfo = 0;
};

// Reads the header; false when there are fewer than 128 bytes or byte 0 is
// not 10. `header.palette16` points into `bytes`.
bool readPcxHeader(std::string_view bytes, PcxHeader* header);

// Window size: Xmax - Xmin + 1 and Ymax - Ymin + 1, as signed values (zero
// or negative when the window is empty or reversed).
long windowWidth(const PcxHeader& h);
long windowHeight(const PcxHeader& h);

// Where the 256-colour palette is: the offset of its 768 bytes, and the
// marker found before them (12 or 10), or 0 when the byte 769 bytes before
// the end holds neither or the file is too short to have one.
size_t palette256Offset(std::string_view bytes, uint8_t* marker);

// The run-length decoder: a byte with the two top bits set repeats the next
// byte (low 6 bits) times; any other byte stands for itself. A run carries
// over line and plane ends, as ZSoft's decoders do. With `plain` set (an
// uncompressed picture, encoding 0) every byte stands for itself.
//
// The bytes lie in [next, end). A decoder over a file read piece by piece
// sets `more`: called when fewer than two bytes are left, it keeps those,
// adds the file's next bytes after them and returns true, or returns false
// (adding nothing) when there are no more.
struct RunDecoder {
  const uint8_t* next = nullptr;
  const uint8_t* end = nullptr;
  uint8_t value = 0;
  unsigned left = 0;  // bytes of the current run still to give
  bool plain = false;
  unsigned narrow = 0;  // data bytes to decode step by step before the wide path
  bool (*more)(void* context, RunDecoder& d) = nullptr;
  void* context = nullptr;
};

// A decoder over the scan-line data in memory: from byte 128 up to
// `dataEnd`.
RunDecoder startRuns(std::string_view bytes, size_t dataEnd);

// Fills `out` with `count` decoded bytes; returns how many it gave (fewer
// when the data ran out). Bytes of `out` beyond those given may have been
// written to; nothing beyond `count` is.
size_t decodeRuns(RunDecoder& d, uint8_t* out, size_t count);

}  // namespace display
