// vorn's argument rules: options and positional words, and the host's
// text decoded into CP850.
#include "vorn/command_line.h"

#include <gtest/gtest.h>

namespace {

using vorn::Args;
using vorn::OptionSpec;

const std::vector<OptionSpec> kSpecs = {{"-o", true}, {"--mostrar", false}};

// The value "mapa.svg" must not show up among the positional words, and "-x" passes though kSpecs
// lacks it, because "--" comes before it.
TEST(ParseArgs, SplitsOptionsFromPositionalWords) {
  vorn::ParsedArgs p =
      vorn::parseArgs(Args{{"bosque", "-o", "mapa.svg", "--mostrar", "-", "--", "-x"}}, kSpecs);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.positional, (std::vector<std::string>{"bosque", "-", "-x"}));
  ASSERT_NE(p.option("-o"), nullptr);
  EXPECT_EQ(*p.option("-o"), "mapa.svg");
  EXPECT_TRUE(p.has("--mostrar"));
  EXPECT_FALSE(p.has("--grabar"));
}

TEST(ParseArgs, RefusesUnknownOptionsAndMissingValues) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::string error;
  };
  // \xA2 is the CP850 byte for o with an acute accent; messages are compared in CP850, not UTF-8.
  const Case cases[] = {
      {"unknown", {"bosque", "--colores"}, "opci\xA2n desconocida: --colores"},
      {"value missing", {"bosque", "-o"}, "falta el valor de la opci\xA2n -o"},
  };
  for (const Case& c : cases) {
    vorn::ParsedArgs p = vorn::parseArgs(Args{c.words}, kSpecs);
    EXPECT_FALSE(p.ok) << c.name;
    EXPECT_EQ(p.error, c.error) << c.name;
  }
}

TEST(ParseArgs, ChecksTheNumberOfPositionalWords) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    bool ok;
    std::string error;
  };
  // Two words are required. In "one too many" the first two fill the quota and "-x", positional
  // after "--", is the one named. "unknown option first" also lacks both words, but the option
  // error returns before the count is checked.
  const Case cases[] = {
      {"exact", {"bosque", "-o", "x.svg", "cueva"}, true, ""},
      {"one missing", {"bosque", "-o", "x.svg"}, false, "faltan argumentos"},
      {"one too many", {"bosque", "cueva", "--", "-x"}, false, "sobra el argumento -x"},
      {"unknown option first", {"--colores"}, false, "opci\xA2n desconocida: --colores"},
  };
  for (const Case& c : cases) {
    vorn::ParsedArgs p = vorn::parseArgs(Args{c.words}, kSpecs, 2);
    EXPECT_EQ(p.ok, c.ok) << c.name;
    EXPECT_EQ(p.error, c.error) << c.name;
  }
}

TEST(ArgumentToCp850, DecodesUtf8AndKeepsOtherBytes) {
  EXPECT_EQ(vorn::argumentToCp850("ca\xC3\xB1on"), "ca\xA4on");
  // The euro sign's three UTF-8 bytes give a single '?', since it is replaced per character.
  EXPECT_EQ(vorn::argumentToCp850("euro\xE2\x82\xAC"), "euro?");
  // A lone \xF1 is no complete UTF-8 sequence, so it stays.
  EXPECT_EQ(vorn::argumentToCp850("latin\xF1"), "latin\xF1");
}

}  // namespace
