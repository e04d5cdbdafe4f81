// Limits and load: a world of 10,000 locations through every program that
// reads or writes game files, a scripted game of 100,000 turns, and fatal
// restarts one after another, each with its memory measured (the child's
// peak resident size). Memory must not grow with the length of play or the
// number of restarts, and restarts must not grow the stack.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "hardening/hardening_support.h"
#include "platform/testing/run_program.h"

namespace hardening {
namespace {

namespace fs = std::filesystem;
using testing_support::kitProgram;
using testing_support::readFile;
using testing_support::writeFile;

class LimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = temp_.path; }
  void TearDown() override { fs::remove_all(dir_); }

  MeasuredRun run(const std::string& program, const std::string& input, rlim_t stack = 0) {
    writeFile(dir_ + "/input", input);
    MeasuredSetup s;
    s.program = kitProgram(program);
    s.inputPath = dir_ + "/input";
    s.workDir = dir_;
    s.stackBytes = stack;
    s.keepOutput = false;
    s.timeoutSeconds = 240;
    if (kSanitized) {
      // AddressSanitizer holds freed memory back (its quarantine), which
      // would look like growth; without it freed memory is reused as in
      // an ordinary build.
      const char* options = std::getenv("ASAN_OPTIONS");
      std::string all = options ? std::string(options) + ":" : std::string();
      s.env.push_back("ASAN_OPTIONS=" + all + "quarantine_size_mb=0");
    }
    return runMeasured(s);
  }

  testing_support::TempFolder temp_;

  std::string dir_;
};

TEST_F(LimitsTest, TenThousandLocations) {
  GameSpec spec;
  spec.locations = 10000;
  spec.objects = 50;  // the kit's largest object table
  const std::string game = gameFile(spec);
  writeFile(dir_ + "/juego", game);
  writeFile(dir_ + "/juego.tlt", "Titulo\r\n");
  writeFile(dir_ + "/viejo", oldGameFile(spec));

  // The player loads it and walks east and back.
  MeasuredRun player = run("vorn22", "xjuego\ne\ne\no\nmirar\n");
  EXPECT_EQ(player.status, 0) << player.err;
  // The editor loads it and saves it again, byte for byte.
  MeasuredRun editor = run("vorn20", "c\njuego\ngr\ncopia\n");
  EXPECT_EQ(editor.status, 0) << editor.err;
  EXPECT_TRUE(readFile(dir_ + "/copia") == game) << "the editor's copy differs";
  // The converter makes the same world from its 1.x form.
  MeasuredRun converter = run("vorncnv", "viejo\nnuevo\n");
  EXPECT_EQ(converter.status, 0) << converter.err;
  // A 1.x text item loses its leading blanks: the places " 1" arrive as "1".
  std::string converted = game;
  for (std::size_t at = converted.find("llave\r\n 1\r\n"); at != std::string::npos;
       at = converted.find("llave\r\n 1\r\n", at + 1))
    converted.erase(at + 7, 1);
  EXPECT_TRUE(readFile(dir_ + "/nuevo") == converted) << "the converted world differs";

  std::printf(
      "10,000 locations (%zu bytes): player %.2f s %ld KB, editor %.2f s %ld KB, "
      "converter %.2f s %ld KB\n",
      game.size(), player.seconds, player.maxRssKb, editor.seconds, editor.maxRssKb,
      converter.seconds, converter.maxRssKb);
  for (const MeasuredRun* r : {&player, &editor, &converter})
    EXPECT_LT(r->maxRssKb, kSanitized ? 400 * 1024 : 64 * 1024);
}

// A scripted game: moves, an author command, a line nobody understands.
std::string turns(int count) {
  static const char* const kLines[] = {"e\n", "o\n", "mirar\n", "bailar\n", "ir al norte\n"};
  std::string input = "xjuego\n";
  for (int i = 0; i < count; ++i) input += kLines[i % 5];
  return input;
}

TEST_F(LimitsTest, AHundredThousandTurnsRunInSteadyMemory) {
  GameSpec spec;
  spec.locations = 3;
  writeFile(dir_ + "/juego", gameFile(spec));
  writeFile(dir_ + "/juego.tlt", "Titulo\r\n");
  MeasuredRun shortGame = run("vorn22", turns(10000));
  MeasuredRun longGame = run("vorn22", turns(100000));
  EXPECT_EQ(shortGame.status, 0) << shortGame.err;
  EXPECT_EQ(longGame.status, 0) << longGame.err;
  std::printf("10,000 turns: %.2f s %ld KB; 100,000 turns: %.2f s %ld KB\n", shortGame.seconds,
              shortGame.maxRssKb, longGame.seconds, longGame.maxRssKb);
  // Ten times the turns may not cost more than a little noise of memory
  // (a few hundred bytes kept per turn would show as megabytes).
  EXPECT_LT(longGame.maxRssKb, shortGame.maxRssKb + (kSanitized ? 4096 : 1024));
}

// A world whose first location is fatal: every pass shows it, message 39,
// waits for a key and starts over. The stack is limited to a size that
// nested restarts would overflow long before the last one.
std::string restarts(int count) {
  std::string input;
  for (int i = 0; i < count; ++i) input += "xjuego\nk";
  return input;
}

TEST_F(LimitsTest, FatalRestartsInARowKeepStackAndMemorySteady) {
  GameSpec spec;
  spec.locations = 1;
  spec.lastIsFatal = true;
  spec.message39 = "Has muerto.";
  writeFile(dir_ + "/juego", gameFile(spec));
  writeFile(dir_ + "/juego.tlt", "Titulo\r\n");
  const rlim_t stack = kSanitized ? 1024 * 1024 : 128 * 1024;
  const int kFew = 10, kMany = 120;
  MeasuredRun few = run("vorn22", restarts(kFew), stack);
  MeasuredRun many = run("vorn22", restarts(kMany), stack);
  EXPECT_EQ(few.status, 0) << few.err;
  EXPECT_EQ(many.status, 0) << many.err;
  std::printf("%d restarts: %ld KB; %d restarts: %.1f s %ld KB (stack limit %lu KB)\n", kFew,
              few.maxRssKb, kMany, many.seconds, many.maxRssKb,
              static_cast<unsigned long>(stack / 1024));
  // Under AddressSanitizer the peak varies by megabytes from run to run;
  // there its leak checker answers for memory kept across restarts.
  if (!kSanitized) {
    EXPECT_LT(many.maxRssKb, few.maxRssKb + 512);
  }
}

}  // namespace
}  // namespace hardening
