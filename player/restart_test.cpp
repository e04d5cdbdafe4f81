// A fatal restart starts the program over from a loop, not by calling
// itself: a thousand restarts in a row run on a thread whose stack is far
// too small for a thousand nested restarts. A host that takes the end of
// input back gets runPlayer back when its keys run out, wherever the
// player was waiting.
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "database/game_file.h"
#include "platform/error_stop.h"
#include "platform/keyboard.h"
#include "platform/testing/run_program.h"
#include "player/game.h"
#include "player/player_test_support.h"

namespace player {
namespace {

constexpr int kRestarts = 1000;
// Enough for one pass through start-up and a turn; a restart that nested
// would need a few hundred bytes more stack on every pass.
constexpr std::size_t kThreadStack = 192 * 1024;

// The console and keyboard of the run; it lives until the program ends at
// the end of its keys.
fixtures::ScreenAndKeys* io = nullptr;

void reportRestarts() {
  const std::string& screen = io->text();
  int count = 0;
  for (std::size_t at = screen.find("Has muerto\n"); at != std::string::npos;
       at = screen.find("Has muerto\n", at + 1))
    ++count;
  std::fprintf(stderr, "restarts=%d\n", count);
}

void* runPlayerThread(void*) {
  runPlayer();
  return nullptr;
}

void playManyRestarts(const std::string& dir) {
  if (chdir(dir.c_str()) != 0) std::_Exit(3);
  setStartPause(0);
  std::string keys;
  for (int i = 0; i < kRestarts; ++i) keys += "kjuego\rk";
  io = new fixtures::ScreenAndKeys(keys);
  platform::atProgramExit(reportRestarts);
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kThreadStack);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, runPlayerThread, nullptr) != 0) std::_Exit(4);
  pthread_join(thread, nullptr);
  std::_Exit(5);  // runPlayer returns only to a host that takes the end back
}

TEST(FatalRestartDeathTest, AThousandRestartsInARowKeepTheStackSteady) {
  db::World world = fixtures::finishedWorld(1, 0);
  world.locations[1] = {"Pozo", "00009900", "", "$"};
  world.message[39] = "Has muerto";
  testing_support::TempFolder temp;
  const std::string& dir = temp.path;
  testing_support::writeFile(dir + "/juego", db::worldFileText(world));
  testing_support::writeFile(dir + "/juego.tlt", "Titulo\n");
  ::testing::FLAGS_gtest_death_test_style = "fast";
  EXPECT_EXIT(playManyRestarts(dir), ::testing::ExitedWithCode(0),
              "restarts=" + std::to_string(kRestarts) + "\n");
}

// Keys of a host: the banner's key, the game's name, then `lines` (each
// with its Enter, a blank standing for a key wait's key), then no more.
std::string hostKeys;
std::size_t hostAt = 0;
int hostSource(platform::KeyRequest) {
  if (hostAt == hostKeys.size()) return platform::kNoMoreKeys;
  char c = hostKeys[hostAt++];
  return c == '\n' ? platform::kKeyEnter : static_cast<unsigned char>(c);
}

TEST(HandBack, RunPlayerReturnsToAHostWhoseKeysRunOut) {
  db::World world = fixtures::finishedWorld(2, 0);
  world.locations[1] = {"Claro", "00000200", "", "$"};
  world.locations[2] = {"Pozo", "00009900", "", "$"};
  world.message[39] = "Has muerto";
  testing_support::TempFolder temp;
  const std::string& dir = temp.path;
  testing_support::writeFile(dir + "/juego", db::worldFileText(world));
  std::string here = std::filesystem::current_path().string();
  ASSERT_EQ(chdir(dir.c_str()), 0);
  setStartPause(0);
  // Ending at the prompt, in a line half typed, at the fatal key wait and
  // at the banner after it.
  for (const char* keys : {"kjuego\nmirar\n", "kjuego\nmir", "kjuego\ns\n", "kjuego\ns\n k"}) {
    SCOPED_TRACE(keys);
    fixtures::ScreenAndKeys io;
    hostKeys = keys;
    hostAt = 0;
    platform::setKeySource(hostSource);
    runPlayer();
    EXPECT_TRUE(platform::inputEnded());
    platform::setKeySource(nullptr);
    EXPECT_NE(io.text().find("Claro\n"), std::string::npos) << io.text();
  }
  ASSERT_EQ(chdir(here.c_str()), 0);
}

}  // namespace
}  // namespace player
