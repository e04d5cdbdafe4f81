// Keyboard input nobody would type: each program gets long streams of its
// own commands mixed with numbers out of every range, control bytes,
// escape sequences, overlong lines and stray bytes. It must end at the end
// of its input with its ordinary status (or one clear error line), never
// crash, hang or report a sanitizer error, and never send an escape from
// the input back to the output.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "hardening/hardening_support.h"
#include "platform/testing/run_program.h"

namespace hardening {
namespace {

using testing_support::kitProgram;

struct MonkeyCase {
  const char* name;
  const char* program;
  std::string start;               // typed first (the banner key and the game name)
  std::vector<std::string> words;  // the program's own commands and answers
  std::vector<int> statuses;       // how the program may end
};

// Tokens every program gets besides its own words.
const std::vector<std::string>& noise() {
  static const std::vector<std::string> tokens = {"\n",
                                                  "\r",
                                                  "\r\n",
                                                  " ",
                                                  ",",
                                                  "\"",
                                                  "0",
                                                  "1",
                                                  "-1",
                                                  "2.5",
                                                  "1e9",
                                                  "-1E+38",
                                                  "99",
                                                  "51",
                                                  "32768",
                                                  "nan",
                                                  "\x1b",
                                                  "\x1b[D",
                                                  "\x1b[A",
                                                  "\x1b[3~",
                                                  "\x1b[<0;5;5M",
                                                  "\x7f",
                                                  "\b",
                                                  "\t",
                                                  std::string(1, '\0'),
                                                  "\x1a",
                                                  "\xA4",
                                                  "\xC3\xB1",
                                                  "\xF0\x9F\x98\x80",
                                                  "\xFF\xFE",
                                                  std::string(300, 'w'),
                                                  "\x1b]0;x\x07"};
  return tokens;
}

std::string stream(const MonkeyCase& c, unsigned seed, int tokens) {
  std::mt19937 random(seed);
  std::string input = c.start;
  for (int i = 0; i < tokens; ++i) {
    bool own = random() % 2 == 0 && !c.words.empty();
    const std::vector<std::string>& from = own ? c.words : noise();
    input += from[random() % from.size()];
    if (random() % 3 == 0) input += "\n";
  }
  return input;
}

const std::vector<MonkeyCase>& cases() {
  static const std::vector<MonkeyCase> table = {
      {"Editor",
       "vorn20",
       "",
       {"def loc",  "dl",  "def obj",  "do",     "txt loc",  "tl",    "txt obj", "to",
        "sal loc",  "sl",  "act loc",  "al",     "act obj",  "ao",    "def mes", "dm",
        "type mes", "tm",  "info loc", "il",     "info obj", "io",    "ini val", "iv",
        "ver info", "vi",  "cmode",    "vorn",   "dp",       "dm",    "help",    "loc",
        "obj",      "val", "camval",   "camsit", "camal",    "camno", "ret",     "lobj",
        "gr",       "c",   "juego",    "copia",  "pic loc"},
       {0}},
      {"Player",
       "vorn22",
       "xjuego\n",
       {"n", "e", "s", "o", "ir al norte", "ir", "mirar", "coger llave", "coger", "dejar llave",
        "la", "el", "los", "llave", "inventario", "salidas"},
       {0}},
      {"Converter", "vorncnv", "", {"juego", "viejo", "nuevo", "*", "?", ">nul", "c:"}, {0, 1}},
      {"Installer", "vornsetup", "", {"s", "S", "n", "si"}, {0}},
  };
  return table;
}

class RandomInputTest : public ::testing::TestWithParam<MonkeyCase> {
 protected:
  void SetUp() override {
    dir_ = temp_.path;
    GameSpec spec;
    spec.locations = 4;
    spec.objects = 2;
    testing_support::writeFile(dir_ + "/juego", gameFile(spec));
    testing_support::writeFile(dir_ + "/juego.tlt", "Titulo\r\n");
    testing_support::writeFile(dir_ + "/viejo", oldGameFile(spec));
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  testing_support::TempFolder temp_;
  std::string dir_;
};

TEST_P(RandomInputTest, EndsCleanlyAtTheEndOfItsInput) {
  const MonkeyCase& c = GetParam();
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
    testing_support::ProgramSetup s;
    s.program = kitProgram(c.program);
    s.input = stream(c, seed, 4000);
    s.workDir = dir_;
    s.timeoutSeconds = 120;
    testing_support::ProgramRun run = testing_support::runProgram(s);
    std::printf("%s seed %u: status %d, %zu bytes in, %zu bytes out\n", c.name, seed, run.status,
                s.input.size(), run.out.size());
    bool allowed = false;
    for (int status : c.statuses) allowed = allowed || run.status == status;
    // An error stop is one line naming the program (a world number out of
    // range after random author commands, a file that cannot be read).
    if (!allowed && run.status == 1) allowed = run.err.rfind(std::string(c.program) + ": ", 0) == 0;
    EXPECT_TRUE(allowed) << "status " << run.status << "\n" << run.err.substr(0, 2000);
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err.substr(0, 4000);
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err.substr(0, 4000);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "an escape reached the output";
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, RandomInputTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<MonkeyCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace hardening
