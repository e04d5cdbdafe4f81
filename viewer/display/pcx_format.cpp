// The ZSoft PCX header and run-length decoding (see pcx_format.h).
#include "viewer/display/pcx_format.h"

#include <algorithm>
#include <cstring>

namespace display {

namespace {

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool readPcxHeader(std::string_view bytes, PcxHeader* h) {
  if (bytes.size() < kPcxHeaderSize) return false;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes.data());
  if (b[0] != kPcxManufacturer) return false;
  h->version = b[1];
  h->encoding = b[2];
  h->bitsPerPixel = b[3];
  h->xMin = word(b + 4);
  h->yMin = word(b + 6);
  h->xMax = word(b + 8);
  h->yMax = word(b + 10);
  h->hRes = word(b + 12);
  h->vRes = word(b + 14);
  h->palette16 = b + 16;
  h->planes = b[65];
  h->bytesPerLine = word(b + 66);
  h->paletteInfo = word(b + 68);
  return true;
}

long windowWidth(const PcxHeader& h) { return static_cast<long>(h.xMax) - h.xMin + 1; }
long windowHeight(const PcxHeader& h) { return static_cast<long>(h.yMax) - h.yMin + 1; }

size_t palette256Offset(std::string_view bytes, uint8_t* marker) {
  *marker = 0;
  if (bytes.size() < kPcxHeaderSize + 769) return 0;
  size_t at = bytes.size() - 769;
  uint8_t m = static_cast<uint8_t>(bytes[at]);
  if (m != 12 && m != 10) return 0;
  *marker = m;
  return at + 1;
}

RunDecoder startRuns(std::string_view bytes, size_t dataEnd) {
  RunDecoder d;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t end = std::min(dataEnd, bytes.size());
  d.next = b + std::min(kPcxHeaderSize, end);
  d.end = b + end;
  return d;
}

size_t decodeRuns(RunDecoder& d, uint8_t* out, size_t count) {
  size_t given = 0;
  while (given < count) {
    if (d.left > 0) {
      size_t n = std::min<size_t>(d.left, count - given);
      std::memset(out + given, d.value, n);
      given += n;
      d.left -= static_cast<unsigned>(n);
      continue;
    }
    // Bytes that stand for themselves, as many as come in a row: found
    // eight at a time (a byte with both top bits set stops the stretch).
    const uint8_t* p = d.next;
    size_t room = std::min<size_t>(count - given, static_cast<size_t>(d.end - p));
    const uint8_t* stop = p + room;
    const uint8_t* q = p;
    while (stop - q >= 8) {
      uint64_t v;
      std::memcpy(&v, q, 8);
      if ((v & (v << 1)) & 0x8080808080808080ull) break;
      q += 8;
    }
    while (q < stop && (*q & 0xC0) != 0xC0) ++q;
    std::memcpy(out + given, p, static_cast<size_t>(q - p));
    given += static_cast<size_t>(q - p);
    d.next = q;
    if (given == count || d.next >= d.end) break;
    // A run: the count's low 6 bits, then the value.
    uint8_t c = *d.next++;
    if (d.next >= d.end) break;  // a run count with no value: the data ends
    d.value = *d.next++;
    d.left = c & 0x3F;           // 0xC0 gives nothing
  }
  return given;
}

}  // namespace display
