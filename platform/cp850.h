// Code page 850: the character set of all text inside the kit, and its
// mapping to and from Unicode. Pure tables, no host access.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character a CP850 byte stands for on the PC's screen. Bytes
// 1..31 and 127 give the PC's glyphs (1 is U+263A and so on), 0 gives a
// blank; 32..126 are ASCII.
char32_t cp850ToUnicode(unsigned char byte);

// The CP850 byte for a typed Unicode character, or -1 when it has none.
// ASCII (0..127) maps to itself; the glyphs of control bytes map to -1, so
// no typed character becomes a control byte it did not mean.
int unicodeToCp850(char32_t character);

// Appends the UTF-8 form of `character` to `out`.
void appendUtf8(char32_t character, std::string& out);

// How a UTF-8 sequence at the start of `bytes` decodes.
struct Utf8Step {
  enum Kind { kChar, kIncomplete, kInvalid } kind = kInvalid;
  char32_t character = 0;
  std::size_t length = 0;  // bytes taken (1 for kInvalid)
};
// Decodes one UTF-8 character; rejects overlong forms, surrogates and values
// beyond U+10FFFF. A valid prefix cut short gives kIncomplete.
Utf8Step decodeUtf8(std::string_view bytes);

// A text file written on the host rather than on a DOS disk: when `bytes`
// is entirely valid UTF-8 and holds at least one multi-byte character,
// `cp850` receives it in CP850 (each character by its CP850 form, `?` where
// there is none) and the answer is true. Anything else is CP850 already
// (CP850 text is practically never valid UTF-8 with multi-byte characters)
// and gives false.
bool hostTextToCp850(std::string_view bytes, std::string* cp850);

}  // namespace platform
