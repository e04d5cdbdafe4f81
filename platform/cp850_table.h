// The one table of code page 850 and the UTF-8 step, written as constant
// expressions so that the kit's fixed texts are converted while compiling
// (platform/cp850_text.h) by the same table the programs use at run time.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Bytes 128..255 of code page 850.
inline constexpr char32_t kCp850HighHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The CP850 byte for a typed Unicode character, or -1 when it has none.
// ASCII (0..127) maps to itself; the glyphs of control bytes map to -1, so
// no typed character becomes a control byte it did not mean.
constexpr int unicodeToCp850(char32_t character) {
  if (character < 128) return static_cast<int>(character);
  for (int i = 0; i < 128; ++i)
    if (kCp850HighHalf[i] == character) return 128 + i;
  return -1;
}

// How a UTF-8 sequence at the start of `bytes` decodes.
struct Utf8Step {
  enum Kind { kChar, kIncomplete, kInvalid } kind = kInvalid;
  char32_t character = 0;
  std::size_t length = 0;  // bytes taken (1 for kInvalid)
};
// Decodes one UTF-8 character; rejects overlong forms, surrogates and values
// beyond U+10FFFF. A valid prefix cut short gives kIncomplete.
constexpr Utf8Step decodeUtf8(std::string_view bytes) {
  Utf8Step step;
  step.length = 1;
  if (bytes.empty()) {
    step.kind = Utf8Step::kIncomplete;
    step.length = 0;
    return step;
  }
  unsigned char lead = static_cast<unsigned char>(bytes[0]);
  std::size_t need = 0;
  char32_t value = 0;
  char32_t least = 0;  // smallest value the length may carry (no overlong forms)
  if (lead < 0x80) {
    step.kind = Utf8Step::kChar;
    step.character = lead;
    return step;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2;
    value = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3;
    value = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4;
    value = lead & 0x07;
    least = 0x10000;
  } else {
    step.kind = Utf8Step::kInvalid;
    return step;
  }
  for (std::size_t i = 1; i < need; ++i) {
    if (i >= bytes.size()) {
      step.kind = Utf8Step::kIncomplete;
      step.length = 0;
      return step;
    }
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0) != 0x80) {
      step.kind = Utf8Step::kInvalid;
      return step;
    }
    value = (value << 6) | (b & 0x3F);
    // Reject as soon as the prefix shows an overlong form, a surrogate or a
    // value past U+10FFFF, so a bad sequence is never waited for.
    if (i == 1 && ((need == 3 && lead == 0xE0 && b < 0xA0) ||    // overlong
                   (need == 3 && lead == 0xED && b >= 0xA0) ||   // surrogate
                   (need == 4 && lead == 0xF0 && b < 0x90) ||    // overlong
                   (need == 4 && lead == 0xF4 && b >= 0x90))) {  // past U+10FFFF
      step.kind = Utf8Step::kInvalid;
      return step;
    }
  }
  if (value < least) {
    step.kind = Utf8Step::kInvalid;
    return step;
  }
  step.kind = Utf8Step::kChar;
  step.character = value;
  step.length = need;
  return step;
}

}  // namespace platform
