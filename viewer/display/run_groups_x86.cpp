// The decoder's wide path with SSSE3 byte shuffles (see run_groups.h),
// used when the processor has them.
//
// For a group of eight data bytes: the bytes with both top bits set are
// found at once; a table gives, for that pattern, which of them are run
// counts (a count's value byte is never a count) and how many bytes the
// group takes. Each byte then has an output length (a literal 1, a count
// 0, a value its count's low six bits); their running sums say which data
// byte every output byte comes from, and one shuffle writes them.
#include "viewer/display/run_groups.h"

#include <cpuid.h>
#include <tmmintrin.h>

#include <array>
#include <cstring>

namespace display {

namespace {

struct GroupShape {
  uint64_t counts = 0;  // 0FFh in each byte that is a run count
  unsigned used = 8;    // data bytes the group takes: 8, or 9 with a count last
};

using Shapes = std::array<GroupShape, 256>;

// Made when the program is compiled: a program that decodes one small
// picture spends no time building it.
constexpr Shapes kGroupShapes = [] {
  Shapes t{};
  for (unsigned high = 0; high < 256; ++high) {
    unsigned i = 0;
    while (i < 8) {
      if ((high >> i) & 1) {
        t[high].counts |= 0xFFull << (8 * i);
        i += 2;
      } else {
        i += 1;
      }
    }
    t[high].used = i;
  }
  return t;
}();

__attribute__((target("ssse3"))) void groupsWithShuffles(const uint8_t** next, const uint8_t* end,
                                                         uint8_t** out, uint8_t* stop) {
  const Shapes& shapes = kGroupShapes;
  const uint8_t* p = *next;
  uint8_t* o = *out;
  const __m128i top = _mm_set1_epi8(static_cast<char>(0xC0));
  const __m128i low6 = _mm_set1_epi8(0x3F);
  // Lanes a group of 8 or of 9 bytes covers, holding 1.
  const __m128i ones[2] = {_mm_setr_epi8(1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0),
                           _mm_setr_epi8(1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0)};
  const __m128i afterLane = _mm_setr_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  __m128i lane[9];
  for (int k = 0; k < 9; ++k) lane[k] = _mm_set1_epi8(static_cast<char>(k));
  while (end - p >= 16 && stop - o >= 16) {
    __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    unsigned high =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(in, top), top))) &
        0xFF;
    const GroupShape& shape = shapes[high];
    __m128i counts = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&shape.counts));
    __m128i values = _mm_slli_si128(counts, 1);
    __m128i runLengths = _mm_and_si128(values, _mm_slli_si128(_mm_and_si128(in, low6), 1));
    __m128i literals = _mm_andnot_si128(_mm_or_si128(counts, values), ones[shape.used - 8]);
    // Running sums of the lengths, saturating (a long run shows as a
    // total above 16).
    __m128i sums = _mm_or_si128(runLengths, literals);
    sums = _mm_adds_epu8(sums, _mm_slli_si128(sums, 1));
    sums = _mm_adds_epu8(sums, _mm_slli_si128(sums, 2));
    sums = _mm_adds_epu8(sums, _mm_slli_si128(sums, 4));
    sums = _mm_adds_epu8(sums, _mm_slli_si128(sums, 8));
    unsigned total = static_cast<unsigned>(_mm_extract_epi16(sums, 7)) >> 8;
    if (total > 16) break;
    // Output byte j comes from the data byte whose running sum first
    // exceeds j: the number of sums at or below j.
    __m128i from = _mm_setzero_si128();
    for (int k = 0; k < 9; ++k)
      from = _mm_sub_epi8(from, _mm_cmpgt_epi8(afterLane, _mm_shuffle_epi8(sums, lane[k])));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(in, from));
    o += total;
    p += shape.used;
  }
  *next = p;
  *out = o;
}

}  // namespace

void decodeGroups(const uint8_t** next, const uint8_t* end, uint8_t** out, uint8_t* stop) {
  // One processor query (feature leaf 1, ECX bit 9), made the first time.
  // (The C library's own record, <sys/platform/x86.h>, would save the query
  // but is a C header that C++ compilers other than g++ refuse.)
  static const bool shuffles = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSSE3) != 0;
  }();
  if (shuffles) groupsWithShuffles(next, end, out, stop);
}

}  // namespace display
