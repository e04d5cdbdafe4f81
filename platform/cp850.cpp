/*
 * Maps CP850 bytes to Unicode, writes Unicode as UTF-8, and turns whole UTF-8 texts into CP850.
 * Both directions share one high-half table, but the low glyphs serve output alone: U+263A read
 * back gives `?`, not byte 1.
 */
#include "platform/cp850.h"

namespace platform {

namespace {

// The PC's screen glyphs for bytes 0..31 (0 shows as a blank) and 127.
constexpr char32_t kLowGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char32_t kHouseGlyph = 0x2302;

}  // namespace

char32_t cp850ToUnicode(unsigned char byte) {
  if (byte < 32) return kLowGlyphs[byte];
  if (byte == 127) return kHouseGlyph;
  // Must follow the 127 test, which this range would otherwise swallow.
  if (byte < 128) return byte;
  return kCp850HighHalf[byte - 128];
}

void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool hostTextToCp850(std::string_view bytes, std::string* cp850) {
  std::string out;
  out.reserve(bytes.size());
  bool multiByte = false;
  std::size_t i = 0;
  // A byte-order mark some editors put first is no part of the text.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    // The mark alone decides: pure ASCII after it still gives true.
    multiByte = true;
    i = 3;
  }
  while (i < bytes.size()) {
    Utf8Step step = decodeUtf8(bytes.substr(i));
    // One bad or cut-off sequence rejects the whole text, leaving `*cp850` untouched; kIncomplete
    // has length 0, so going on would never end.
    if (step.kind != Utf8Step::kChar) return false;
    if (step.length > 1) {
      multiByte = true;
      // U+00E9 is table entry 2, so byte 130.
      int code = unicodeToCp850(step.character);
      out.push_back(code >= 0 ? static_cast<char>(code) : '?');
    } else {
      out.push_back(bytes[i]);
    }
    i += step.length;
  }
  if (!multiByte) return false;
  *cp850 = std::move(out);
  return true;
}

}  // namespace platform
