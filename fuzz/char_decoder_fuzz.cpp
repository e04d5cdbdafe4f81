// Fuzz target: the input character decoder and the output conversion.
// decodeUtf8 takes 1..4 bytes and gives only characters whose UTF-8 form is
// exactly the bytes it took; a typed character becomes a CP850 byte that
// shows as that same character, and never a control byte it did not mean;
// and the console's conversion of any CP850 text writes no ESC and no
// control byte other than BEL, BS, TAB, LF and CR.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "platform/console.h"
#include "platform/cp850.h"

namespace {

using platform::Utf8Step;

void checkTypedCharacter(char32_t c) {
  int code = platform::unicodeToCp850(c);
  fuzz::require(code >= -1 && code <= 255, "a typed character maps to a byte or to nothing");
  if (c < 128) {
    fuzz::require(code == static_cast<int>(c), "ASCII maps to itself");
    return;
  }
  if (code < 0) return;
  fuzz::require(code >= 128, "a non-ASCII character never becomes a control byte or ASCII");
  fuzz::require(platform::cp850ToUnicode(static_cast<unsigned char>(code)) == c,
                "the CP850 byte shows as the character typed");
}

bool allowedHostByte(unsigned char b) {
  if (b >= 32 && b != 127) return true;
  return b == 7 || b == 8 || b == 9 || b == 10 || b == 13;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);

  std::size_t pos = 0;
  while (pos < all.size()) {
    std::string_view rest = all.substr(pos);
    Utf8Step step = platform::decodeUtf8(rest);
    if (step.kind == Utf8Step::kIncomplete) {
      fuzz::require(rest.size() < 4, "only a short tail is incomplete");
      break;
    }
    fuzz::require(step.length >= 1 && step.length <= 4 && step.length <= rest.size(),
                  "a step takes 1..4 bytes it has");
    if (step.kind == Utf8Step::kInvalid) {
      fuzz::require(step.length == 1, "an invalid byte is taken alone");
    } else {
      char32_t c = step.character;
      fuzz::require(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF),
                    "a decoded character is a scalar value");
      std::string again;
      platform::appendUtf8(c, again);
      fuzz::require(again == rest.substr(0, step.length),
                    "the bytes taken are the character's shortest form");
      checkTypedCharacter(c);
    }
    pos += step.length;
  }

  // Every byte as a CP850 character: its screen form decodes to one
  // character that types back as the same byte (bytes 32..255 but 127).
  for (char ch : all) {
    unsigned char b = static_cast<unsigned char>(ch);
    std::string form;
    platform::appendUtf8(platform::cp850ToUnicode(b), form);
    Utf8Step step = platform::decodeUtf8(form);
    fuzz::require(step.kind == Utf8Step::kChar && step.length == form.size(),
                  "a CP850 glyph is one UTF-8 character");
    if (b >= 32 && b != 127)
      fuzz::require(platform::unicodeToCp850(step.character) == b,
                    "a shown character types back as itself");
  }

  std::string host = platform::toHostText(all);
  for (char ch : host)
    fuzz::require(allowedHostByte(static_cast<unsigned char>(ch)),
                  "console text carries no escape or hidden control");
  return 0;
}
