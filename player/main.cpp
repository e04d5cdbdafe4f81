// vorn22, the player: plays a finished adventure world.
#include "platform/console.h"
#include "platform/error_stop.h"
#include "player/game.h"

int main() {
  platform::setProgramName("vorn22");
  platform::consoleInit();
  player::runPlayer();
  platform::programExit(0);
}
