// Code page 850's letter case: the one table the shell's wildcards, the
// text screen's buttons and host name comparison all fold with.
#include "platform/cp850.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/dos_names.h"

namespace {

TEST(Cp850Case, LettersOfTheCodePage) {
  EXPECT_EQ(platform::lowerCp850("PRN\x90\xA5\x80\x9A\xB5 1"), "prn\x82\xA4\x87\x81\xA0 1");
  EXPECT_EQ(platform::upperCp850(0xA4), 0xA5);
  EXPECT_EQ(platform::upperCp850('z'), 'Z');
  EXPECT_EQ(platform::upperCp850(0xE1), 0xE1) << "sharp s has no capital";
  EXPECT_EQ(platform::lowerCp850('I'), 'i');
  EXPECT_EQ(platform::lowerCp850(0xD5), 0xD5) << "dotless i has no capital in the code page";
}

// Every pair is a Unicode small letter and its capital, and every Latin-1
// letter with two forms has its pair: the table folds as Unicode does.
TEST(Cp850Case, PairsAreTheLatinLettersWithBothForms) {
  int pairs = 0;
  for (int b = 128; b < 256; ++b) {
    unsigned char byte = static_cast<unsigned char>(b);
    char32_t character = platform::cp850ToUnicode(byte);
    bool latinCapital = character >= 0xC0 && character <= 0xDE && character != 0xD7;
    if (latinCapital) {
      EXPECT_EQ(platform::cp850ToUnicode(platform::lowerCp850(byte)), character + 0x20) << b;
      EXPECT_EQ(platform::upperCp850(platform::lowerCp850(byte)), byte) << b;
      ++pairs;
    } else {
      EXPECT_EQ(platform::lowerCp850(byte), byte) << b;
    }
  }
  EXPECT_EQ(pairs, static_cast<int>(std::size(platform::kCp850CasePairs)));
}

TEST(Cp850Case, HostNamesCompareByTheSameCase) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"JUEGO.DAT", "juego.dat", true},
      {"CAÑÓN", "cañón", true},
      {"ÞORN", "þorn", true},
      {"ÆØÅ", "æøå", true},
      {"×", "÷", false},
      {"straße", "STRASSE", false},
      {"año", "ano", false},
      {"\xFF", "\xFF", true},
      {"\xFF", "\xDF", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::sameNameIgnoringCase(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(DosNames, PickEntryPrefersTheExactNameThenTheFirstInByteOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    const char* picked;
  };
  const Case cases[] = {
      {"Juego", {"juego", "JUEGO", "Juego"}, "Juego"},
      {"juego", {"Juego", "JUEGO"}, "JUEGO"},
      {"cañón", {"otro", "CAÑÓN"}, "CAÑÓN"},
      {"juego", {"juegos", "jueg"}, ""},
      {"juego", {}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::pickEntryIgnoringCase(c.name, c.entries), c.picked) << c.name;
}

}  // namespace
