// Fixed texts written readable, in UTF-8, and kept as the CP850 bytes the
// kit prints: "Operación finalizada."_cp850 is converted while compiling,
// by the kit's one CP850 table, and a text holding a character that CP850
// cannot show (or bytes that are not UTF-8) does not compile.
#pragma once

#include <cstddef>

#include "platform/cp850_table.h"

namespace platform {

// A string literal carried as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N] = {};
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

// The CP850 bytes of a literal, ended by a NUL; never longer than the UTF-8.
template <std::size_t N>
struct Cp850Literal {
  char bytes[N] = {};
};

// Reached only while converting a text that cannot be converted: a call of
// a function that is not constexpr is what makes the compiler refuse it.
void fixedTextHasACharacterWithoutCp850Form();
void fixedTextIsNotUtf8();

template <std::size_t N>
consteval Cp850Literal<N> cp850FromUtf8(const Utf8Literal<N>& text) {
  Cp850Literal<N> out;
  std::string_view utf8(text.bytes, N - 1);
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    Utf8Step step = decodeUtf8(utf8.substr(i));
    if (step.kind != Utf8Step::kChar) fixedTextIsNotUtf8();
    int byte = unicodeToCp850(step.character);
    if (byte < 0) fixedTextHasACharacterWithoutCp850Form();
    out.bytes[length++] = static_cast<char>(byte);
    i += step.length;
  }
  return out;
}

template <Utf8Literal kText>
inline constexpr Cp850Literal kCp850Of = cp850FromUtf8(kText);

namespace text_literals {

// The CP850 form of a UTF-8 literal, with static storage and a final NUL.
template <Utf8Literal kText>
consteval const char* operator""_cp850() {
  return kCp850Of<kText>.bytes;
}

}  // namespace text_literals

}  // namespace platform
