/*
 * Plays three typed lines and one direct match in a two-location world, then checks that the state
 * changed while standard output stayed empty.
 */
#include "player/quiet_turn.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "player/player_state.h"
#include "player/player_test_support.h"

namespace player {
namespace {

using fixtures::Line;

TEST(QuietTurnTest, CarriesOutLinesWithoutWritingToTheScreen) {
  db::World world = fixtures::finishedWorld(2, 1);
  world.locations[1].normalExits = "02000000";
  world.objects[1] = {"llave", " 1"};
  fixtures::setCommand(world, 1, "coger", {Line{12, 0, 0, 0}});
  startQuietGame(world);
  ::testing::internal::CaptureStdout();
  playLineQuietly("coger la llave, ahora");
  playLineQuietly("n");
  playLineQuietly("ir al sur");  // refused: no exit south from 2
  // The world has no command for this verb, so the unmatched path must be silent too.
  matchQuietly("volar", "");
  // Pushes out pending console text before the capture is read, so late output would be noticed.
  platform::consoleFlush();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(gPlayer.carried[1]);
  EXPECT_EQ(gWorld.objects[1].place, "");
  EXPECT_EQ(gPlayer.here, 2);
  EXPECT_EQ(gPlayer.moveState, MoveState::kRefused);
}

}  // namespace
}  // namespace player
