// Filling the places of fixed texts, and texts converted to CP850 while
// compiling against the table the programs use at run time.
#include "platform/text_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/cp850.h"
#include "platform/cp850_text.h"

namespace {

using namespace platform::text_literals;

TEST(TextFill, PlacesTakeTheValuesInOrder) {
  struct Case {
    std::string_view text;
    std::string expected;
    std::string got;
  };
  const Case cases[] = {
      {"la cabecera da {} {}; el máximo es {}",
       "la cabecera da 40000 localidades; el máximo es 32767",
       platform::fillText("la cabecera da {} {}; el máximo es {}",
                          {40000, "localidades", std::int16_t{32767}})},
      {"sin sitios", "sin sitios", platform::fillText("sin sitios", {"sobra"})},
      {"{}{}", "ab", platform::fillText("{}{}", {std::string("a"), std::string_view("b")})},
      {"{} y {}", "-3 y ", platform::fillText("{} y {}", {-3})},
      {"llave { sola }", "llave { sola }", platform::fillText("llave { sola }", {"x"})},
      {"al final {", "al final {", platform::fillText("al final {", {"x"})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.text;
}

TEST(Cp850Text, LettersBecomeTheirCp850Bytes) {
  constexpr const char* text = "¿Operación? «sí» ñÑ ü Ó í"_cp850;
  static_assert(text[0] == '\xA8' && text[8] == '\xA2' && text[12] == '\xAE');
  EXPECT_STREQ(text, "\xA8Operaci\xA2n? \xAEs\xA1\xAF \xA4\xA5 \x81 \xE0 \xA1");
  // Every character of the high half comes back as the byte it came from.
  for (int byte = 128; byte < 256; ++byte)
    EXPECT_EQ(platform::unicodeToCp850(platform::cp850ToUnicode(static_cast<unsigned char>(byte))),
              byte);
}

TEST(Cp850Text, PlainTextsAndEscapesStayAsWritten) {
  EXPECT_STREQ("This program will not run under DOS 1.x\r\n"_cp850,
               "This program will not run under DOS 1.x\r\n");
  EXPECT_EQ(std::strlen(""_cp850), 0u);
}

}  // namespace
