// The run-length decoder against a byte-at-a-time reference: data shaped
// like photographs, drawings and hostile files, decoded in lines of many
// lengths and read in pieces of many sizes.
#include "viewer/display/pcx_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace display {
namespace {

using Bytes = std::vector<uint8_t>;

// The decoding rule, one byte at a time: the whole data decoded.
Bytes referenceDecode(const Bytes& data) {
  Bytes out;
  for (size_t i = 0; i < data.size(); ++i) {
    uint8_t c = data[i];
    if ((c & 0xC0) != 0xC0) {
      out.push_back(c);
    } else if (i + 1 < data.size()) {
      out.insert(out.end(), c & 0x3F, data[++i]);
    } else {
      break;  // a count with no value
    }
  }
  return out;
}

// Data of tokens drawn from a mix: literal bytes (below 0C0h), runs of
// 1..`longest`, escapes (a run of 1 of a byte 0C0h or more), counts of 0.
Bytes makeData(std::mt19937& rng, size_t tokens, unsigned longest, int runPercent) {
  Bytes data;
  std::uniform_int_distribution<int> percent(0, 99), byte(0, 255), literal(0, 0xBF);
  std::uniform_int_distribution<unsigned> length(1, longest);
  for (size_t t = 0; t < tokens; ++t) {
    int kind = percent(rng);
    if (kind < runPercent) {
      data.push_back(static_cast<uint8_t>(0xC0 | length(rng)));
      data.push_back(static_cast<uint8_t>(byte(rng)));
    } else if (kind < runPercent + 2) {
      data.push_back(0xC0);  // a run of nothing
      data.push_back(static_cast<uint8_t>(byte(rng)));
    } else {
      uint8_t b = static_cast<uint8_t>(byte(rng));
      if (b >= 0xC0)
        data.push_back(0xC1);
      else
        b = static_cast<uint8_t>(literal(rng));
      data.push_back(b);
    }
  }
  return data;
}

// Pieces of the data handed to the decoder as a file reader would.
struct Pieces {
  const Bytes* data = nullptr;
  size_t offset = 0;
  size_t pieceSize = 1;
  Bytes buffer;
};

bool nextPiece(void* context, RunDecoder& d) {
  auto* p = static_cast<Pieces*>(context);
  if (p->offset >= p->data->size()) return false;
  Bytes kept(d.next, d.end);
  size_t n = std::min(p->pieceSize, p->data->size() - p->offset);
  p->buffer = kept;
  p->buffer.insert(p->buffer.end(), p->data->begin() + static_cast<long>(p->offset),
                   p->data->begin() + static_cast<long>(p->offset + n));
  p->offset += n;
  d.next = p->buffer.data();
  d.end = d.next + p->buffer.size();
  return true;
}

// Decodes `data` in calls of `line` bytes each, until the data is over;
// the bytes given, and checks that nothing beyond a call's count is
// written.
Bytes decodeInLines(RunDecoder d, size_t line, bool* overran) {
  Bytes out;
  Bytes buffer(line + 32);
  for (;;) {
    std::fill(buffer.begin(), buffer.end(), 0xEE);
    size_t got = decodeRuns(d, buffer.data(), line);
    for (size_t i = line; i < buffer.size(); ++i) *overran = *overran || buffer[i] != 0xEE;
    out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<long>(got));
    if (got < line) return out;
  }
}

TEST(RunDecoder, EqualsTheReferenceOnEveryKindOfData) {
  struct Case {
    const char* name;
    unsigned longest;
    int runPercent;
  };
  const Case cases[] = {
      {"photograph: short runs, many escapes", 3, 35},
      {"dithered: runs of up to 8", 8, 50},
      {"drawing: long runs", 63, 70},
      {"literals only", 1, 0},
      {"runs only", 63, 98},
  };
  std::mt19937 rng(17);
  for (const Case& c : cases) {
    Bytes data = makeData(rng, 3000, c.longest, c.runPercent);
    Bytes expected = referenceDecode(data);
    for (size_t line : {1u, 3u, 7u, 8u, 16u, 17u, 63u, 64u, 800u, 4096u}) {
      SCOPED_TRACE(std::string(c.name) + ", lines of " + std::to_string(line));
      std::string bytes(128, '\0');
      bytes.append(data.begin(), data.end());
      bool overran = false;
      EXPECT_EQ(decodeInLines(startRuns(bytes, bytes.size()), line, &overran), expected);
      EXPECT_FALSE(overran);
      // The same data read in pieces, a piece ending anywhere (between a
      // count and its value too).
      for (size_t piece : {1u, 2u, 5u, 16u, 17u, 1000u}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        Pieces pieces;
        pieces.data = &data;
        pieces.pieceSize = piece;
        RunDecoder d;
        d.more = nextPiece;
        d.context = &pieces;
        overran = false;
        EXPECT_EQ(decodeInLines(d, line, &overran), expected);
        EXPECT_FALSE(overran);
      }
    }
  }
}

TEST(RunDecoder, CountWithoutValueEndsTheData) {
  Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0xC5};
  std::string bytes(128, '\0');
  bytes.append(data.begin(), data.end());
  RunDecoder d = startRuns(bytes, bytes.size());
  uint8_t out[64];
  EXPECT_EQ(decodeRuns(d, out, sizeof out), 18u);
  EXPECT_EQ(decodeRuns(d, out, sizeof out), 0u);
}

TEST(RunDecoder, PlainDataStandsForItself) {
  Bytes data = {0xC5, 0x01, 0xFF, 0x00, 0xC0, 7, 8};
  Pieces pieces;
  pieces.data = &data;
  pieces.pieceSize = 2;
  RunDecoder d;
  d.plain = true;
  d.more = nextPiece;
  d.context = &pieces;
  bool overran = false;
  EXPECT_EQ(decodeInLines(d, 3, &overran), data);
  EXPECT_FALSE(overran);
}

}  // namespace
}  // namespace display
