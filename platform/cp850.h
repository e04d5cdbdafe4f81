// Code page 850: the character set of all text inside the kit, and its
// mapping to and from Unicode. Pure tables, no host access.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp850_table.h"

namespace platform {

// The Unicode character a CP850 byte stands for on the PC's screen. Bytes
// 1..31 and 127 give the PC's glyphs (1 is U+263A and so on), 0 gives a
// blank; 32..126 are ASCII.
char32_t cp850ToUnicode(unsigned char byte);

// Appends the UTF-8 form of `character` to `out`.
void appendUtf8(char32_t character, std::string& out);

// A text file written on the host rather than on a DOS disk: when `bytes`
// is entirely valid UTF-8 and holds at least one multi-byte character,
// `cp850` receives it in CP850 (each character by its CP850 form, `?` where
// there is none) and the answer is true. Anything else is CP850 already
// (CP850 text is practically never valid UTF-8 with multi-byte characters)
// and gives false.
bool hostTextToCp850(std::string_view bytes, std::string* cp850);

}  // namespace platform
