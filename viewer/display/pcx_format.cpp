// The ZSoft PCX header and run-length decoding (see pcx_format.h).
#include "viewer/display/pcx_format.h"

#include <algorithm>
#include <cstring>

#include "viewer/display/run_groups.h"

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

namespace {

// Data bytes the steps take, after the wide path took nothing, before it is
// tried again.
constexpr unsigned kNarrowBytes = 128;

// Eight copies of a byte in one word.
inline uint64_t eightOf(uint8_t v) { return v * 0x0101010101010101ull; }

// A run of n bytes (more than 16, with at least n bytes of room) as
// word-sized stores, the last one overlapping the one before.
inline void longRun(uint8_t* out, uint64_t v, unsigned n) {
  unsigned k = 0;
  for (; k + 8 <= n; k += 8) std::memcpy(out + k, &v, 8);
  std::memcpy(out + n - 8, &v, 8);
}

// Photographs have runs of about two bytes and literal stretches of about
// three, in no pattern a branch predictor can learn. The wide path takes
// groups of bytes at once; the steps take what it leaves (long runs, the
// last bytes of data or room). Every step, a literal byte or a run of up to
// 16, is two word stores chosen without a branch (the bytes they write
// beyond the step are rewritten by the next steps); only longer runs take a
// branch. Stops, with `p` and `o` where it got to, at a run longer than the
// room and near the end of the data or the room: those go to the exact step
// of decodeRuns.
inline void quickRuns(RunDecoder& d, const uint8_t*& p, const uint8_t* const end, uint8_t*& o,
                      uint8_t* const stop) {
  bool exact = false;
  while (!exact) {
    // The wide path is tried unless it recently took nothing (drawings'
    // long runs come in a row, lines after lines): then steps take the
    // next kNarrowBytes data bytes first.
    bool tried = d.narrow == 0 && end - p >= 16 && stop - o >= 16;
    const uint8_t* from = p;
    if (tried) decodeGroups(&p, end, &o, stop);
    if (tried && p == from) d.narrow = kNarrowBytes;
    bool wide = end - p >= 16 && stop - o >= 16;
    // After a group the wide path left: steps over its bytes, then the
    // wide path again; near the end of data or room: steps to the end.
    size_t window = d.narrow ? d.narrow : 8;
    const uint8_t* until = wide && static_cast<size_t>(end - p) > window ? p + window : end;
    const uint8_t* stepsFrom = p;
    while (p < until && end - p >= 2 && stop - o >= 16) {
      unsigned c = p[0];
      unsigned run = c >= 0xC0;
      unsigned n = run ? (c & 0x3F) : 1;
      uint64_t v = eightOf(p[run]);
      if (n > 16) {
        if (n > static_cast<size_t>(stop - o)) {
          exact = true;
          break;
        }
        longRun(o, v, n);
      } else {
        std::memcpy(o, &v, 8);
        std::memcpy(o + 8, &v, 8);
      }
      o += n;
      p += 1 + run;
    }
    size_t took = static_cast<size_t>(p - stepsFrom);
    d.narrow = took >= d.narrow ? 0 : d.narrow - static_cast<unsigned>(took);
    if (!wide || end - p < 16 || stop - o < 16) exact = true;
  }
}

// Data stored without runs: as many bytes as there are and fit. False
// when the data is over.
inline bool copyPlain(RunDecoder& d, uint8_t*& o, uint8_t* const stop) {
  size_t n = std::min<size_t>(static_cast<size_t>(d.end - d.next), static_cast<size_t>(stop - o));
  if (n == 0) return false;
  std::memcpy(o, d.next, n);
  o += n;
  d.next += n;
  return true;
}

}  // namespace

size_t decodeRuns(RunDecoder& d, uint8_t* out, size_t count) {
  uint8_t* o = out;
  uint8_t* const stop = out + count;
  for (;;) {
    if (d.left > 0) {
      size_t n = std::min<size_t>(d.left, static_cast<size_t>(stop - o));
      std::memset(o, d.value, n);
      o += n;
      d.left -= static_cast<unsigned>(n);
    }
    if (o == stop) break;
    if (d.end - d.next < 2 && d.more && d.more(d.context, d)) continue;
    if (d.plain) {
      if (!copyPlain(d, o, stop)) break;
      continue;
    }
    const uint8_t* p = d.next;
    const uint8_t* const end = d.end;
    quickRuns(d, p, end, o, stop);
    d.next = p;
    if (o == stop) break;
    // The exact step: one literal byte, or a run count whose run the top
    // of the loop gives.
    if (p >= end) {
      if (d.more && d.more(d.context, d)) continue;
      break;  // the data is over
    }
    uint8_t c = *p;
    if ((c & 0xC0) != 0xC0) {
      *o++ = c;
      d.next = p + 1;
      continue;
    }
    if (end - p < 2) {
      if (d.more && d.more(d.context, d)) continue;
      d.next = end;  // a run count with no value: the data ends
      break;
    }
    d.value = p[1];
    d.left = c & 0x3Fu;  // 0xC0 gives nothing
    d.next = p + 2;
  }
  return static_cast<size_t>(o - out);
}

}  // namespace display
