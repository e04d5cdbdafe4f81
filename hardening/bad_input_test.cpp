// Bad game files, end to end: the player's load, the editor's load and the
// converter each meet the same table of damaged, odd and hostile files.
// Each file either loads (as the reader's rules say) or gives one clear
// line of error; nothing crashes, nothing hangs, and no file in the
// folder is changed by a refused load.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hardening/hardening_support.h"
#include "platform/testing/run_program.h"

namespace hardening {
namespace {

using testing_support::kitProgram;
using testing_support::ProgramRun;
using testing_support::ProgramSetup;

enum Outcome { kLoads, kRefused };

// Builds the file for one case; `old` asks for the 1.x form (for the
// converter) instead of the 2.0 form.
using Builder = std::function<std::string(bool old)>;

std::string validFile(bool old) {
  GameSpec spec;
  spec.locations = 3;
  spec.objects = 2;
  return old ? oldGameFile(spec) : gameFile(spec);
}

// The valid file cut just after the `lines`-th line end.
std::string cutAfterLines(bool old, int lines) {
  std::string file = validFile(old);
  std::size_t at = 0;
  for (int i = 0; i < lines; ++i) at = file.find("\r\n", at) + 2;
  return file.substr(0, at);
}

// The valid file with its header numbers replaced.
std::string withHeader(bool old, const std::string& header) {
  std::string file = validFile(old);
  return header + file.substr(file.find("\r\n"));
}

// The valid file with message 1 replaced by `text`.
std::string withMessage(bool old, const std::string& text) {
  std::string file = validFile(old);
  std::size_t at = 0;
  for (int i = 0; i < 52; ++i) at = file.find("\r\n", at) + 2;  // header + 51 phrases
  std::size_t end = file.find("\r\n", at);
  return file.substr(0, at) + text + file.substr(end);
}

std::string withLineEnds(bool old, const std::string& end) {
  std::string file = validFile(old), out;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file.compare(i, 2, "\r\n") == 0) {
      out += end;
      ++i;
    } else {
      out += file[i];
    }
  }
  return out;
}

std::string binaryBytes(bool) {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 24);
  }
  return bytes;
}

// Lines of the valid 2.0 file (3 locations, 2 objects): 1 header, 51
// phrases, 40 messages, 12 location lines, 4 object lines, 120 numbers;
// the 1.x file has 9 location lines instead of 12.
struct Case {
  const char* name;
  Builder build;
  Outcome player, editor, converter;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"Empty", [](bool) { return std::string(); }, kRefused, kRefused, kRefused},
      {"OnlyPartOfTheHeader", [](bool) { return std::string(" 0  2  1"); }, kRefused, kRefused,
       kRefused},
      {"EndsAfterTheHeader", [](bool o) { return cutAfterLines(o, 1); }, kRefused, kRefused,
       kRefused},
      {"EndsInThePhrases", [](bool o) { return cutAfterLines(o, 20); }, kRefused, kRefused,
       kRefused},
      {"EndsInTheMessages", [](bool o) { return cutAfterLines(o, 70); }, kRefused, kRefused,
       kRefused},
      {"EndsInTheLocations", [](bool o) { return cutAfterLines(o, 95); }, kRefused, kRefused,
       kRefused},
      {"EndsInTheObjects", [](bool o) { return cutAfterLines(o, o ? 103 : 106); }, kRefused,
       kRefused, kRefused},
      {"EndsInTheActions", [](bool o) { return cutAfterLines(o, 150); }, kRefused, kRefused,
       kRefused},
      {"EndsBeforeTheLastActionNumber", [](bool o) { return cutAfterLines(o, o ? 224 : 227); },
       kRefused, kRefused, kRefused},
      {"Binary", binaryBytes, kRefused, kRefused, kRefused},
      {"NulInsideAHeaderNumber",
       [](bool o) { return withHeader(o, std::string(" 0  2  1  2  3\0 5", 17)); }, kRefused,
       kRefused, kRefused},
      {"NulBytesInAMessage",
       [](bool o) { return withMessage(o, std::string("Un\0mensaje\0", 11)); }, kLoads, kLoads,
       kLoads},
      {"CarriageReturnLineEnds", [](bool o) { return withLineEnds(o, "\r"); }, kLoads, kLoads,
       kLoads},
      {"LineFeedLineEnds", [](bool o) { return withLineEnds(o, "\n"); }, kLoads, kLoads, kLoads},
      // The 2.0 reader keeps the first 255 characters of a long line; the
      // 1.x reader refuses a text the cap would cut, since every later item
      // would be read out of step.
      {"LineOf300Characters", [](bool o) { return withMessage(o, std::string(300, 'x')); }, kLoads,
       kLoads, kRefused},
      {"LineOf10Megabytes",
       [](bool o) { return withMessage(o, std::string(10 * 1024 * 1024, 'y')); }, kLoads, kLoads,
       kRefused},
      {"NegativeLocationCount", [](bool o) { return withHeader(o, " 0  2  1  2 -3  5"); }, kRefused,
       kRefused, kRefused},
      {"FractionalLocationCount", [](bool o) { return withHeader(o, " 0  2  1  2  2.5  5"); },
       kRefused, kRefused, kRefused},
      {"HugeLocationCount", [](bool o) { return withHeader(o, " 0  2  1  2  2000000000  5"); },
       kRefused, kRefused, kRefused},
      {"HugeObjectCountInExponentForm",
       [](bool o) { return withHeader(o, " 0  2  1  1E+30  3  5"); }, kRefused, kRefused, kRefused},
      {"CountsInExponentForm", [](bool o) { return withHeader(o, " 0  2E0  1  0.2E1  3e0  5"); },
       kLoads, kLoads, kLoads},
      {"CommandSlotsInExponentFormTooMany",
       [](bool o) { return withHeader(o, " 0  1E2  1  2  3  5"); }, kRefused, kRefused, kRefused},
      {"NegativeCommandSlots", [](bool o) { return withHeader(o, " 0 -2  1  2  3  5"); }, kRefused,
       kRefused, kRefused},
      {"InfiniteCount", [](bool o) { return withHeader(o, " 0  2  1  2  1E99  5"); }, kRefused,
       kRefused, kRefused},
      // The reason may quote the item; its escape must not reach the
      // terminal.
      {"EscapeSequenceForANumber",
       [](bool o) { return withHeader(o, " 0  \x1b]0;x\x07  1  2  3  5"); }, kRefused, kRefused,
       kRefused},
      {"LettersForANumber", [](bool o) { return withHeader(o, " 0  dos  1  2  3  5"); }, kRefused,
       kRefused, kRefused},
  };
  return table;
}

class BadInputTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { dir_ = temp_.path; }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes the case's file as "juego" with a title beside it.
  void writeGame(bool old) {
    testing_support::writeFile(dir_ + "/juego", GetParam().build(old));
    testing_support::writeFile(dir_ + "/juego.tlt", "Titulo\r\n");
  }

  ProgramRun run(const std::string& program, const std::string& input) {
    ProgramSetup setup;
    setup.program = kitProgram(program);
    setup.input = input;
    setup.workDir = dir_;
    setup.timeoutSeconds = 30;
    return testing_support::runProgram(setup);
  }

  testing_support::TempFolder temp_;

  std::string dir_;
};

// An error report: one line on standard error, naming the program.
void expectOneLineError(const ProgramRun& run, const std::string& program) {
  EXPECT_EQ(run.status, 1) << run.err;
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.rfind(program + ": ", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "more than one line: " << run.err;
  EXPECT_LT(run.err.size(), 300u);
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "an escape in the report";
}

TEST_P(BadInputTest, PlayerLoad) {
  writeGame(false);
  auto before = snapshotFolder(dir_);
  // A key for the banner, then the game's name; the input ends after that.
  ProgramRun run = this->run("vorn22", "xjuego\n");
  if (GetParam().player == kRefused) {
    expectOneLineError(run, "vorn22");
  } else {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Sala 1."), std::string::npos) << run.out.substr(0, 400);
  }
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(snapshotFolder(dir_), before);
}

TEST_P(BadInputTest, EditorLoad) {
  writeGame(false);
  auto before = snapshotFolder(dir_);
  ProgramRun run = this->run("vorn20", "c\njuego\ninfo loc\n1\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string failed = "Error:No se ha podido cargar el fichero juego: ";
  std::size_t at = run.out.find(failed);
  if (GetParam().editor == kRefused) {
    ASSERT_NE(at, std::string::npos) << run.out.substr(0, 600);
    std::size_t end = run.out.find('\n', at);
    std::string line = run.out.substr(at, end - at);
    EXPECT_NE(line.find("El mundo en memoria no ha cambiado."), std::string::npos) << line;
    EXPECT_LT(line.size(), 300u);
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << "an escape in the report";
    // The world in memory stayed the empty one.
    EXPECT_NE(run.out.find("Error:No han sido definidas las localidades"), std::string::npos);
  } else {
    EXPECT_EQ(at, std::string::npos) << run.out.substr(0, 600);
    EXPECT_NE(run.out.find("Sala 1."), std::string::npos);
  }
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(snapshotFolder(dir_), before);
}

TEST_P(BadInputTest, Converter) {
  writeGame(true);
  auto before = snapshotFolder(dir_);
  ProgramRun run = this->run("vorncnv", "juego\nnuevo\n");
  auto after = snapshotFolder(dir_);
  if (GetParam().converter == kRefused) {
    expectOneLineError(run, "vorncnv");
    EXPECT_EQ(run.out.find("finalizada"), std::string::npos);
    EXPECT_EQ(after, before) << "a refused conversion writes nothing";
  } else {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Operaci\xC3\xB3n finalizada."), std::string::npos);
    ASSERT_EQ(after.count("nuevo"), 1u);
    ASSERT_EQ(after.count("nuevo.tlt"), 1u);
    after.erase("nuevo");
    after.erase("nuevo.tlt");
    EXPECT_EQ(after, before) << "the old files are as they were";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadInputTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace hardening
