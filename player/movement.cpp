#include "player/movement.h"

#include "database/text_rules.h"
#include "platform/console.h"
#include "platform/text_fill.h"
#include "player/screen.h"
#include "player/game.h"
#include "player/location_view.h"
#include "player/messages.h"
#include "player/player_state.h"

namespace player {

void moveByDirection() {
  PlayerState& p = gPlayer;
  p.rest += ' ';
  Number target = 0;
  switch (p.rest[0]) {
    case 'n':
      target = p.exitN;
      break;
    case 'e':
      target = p.exitE;
      break;
    case 's':
      target = p.exitS;
      break;
    case 'o':
      target = p.exitW;
      break;
    default:
      writeLine(messages::kStrangeDirection);
      p.moveState = MoveState::kRefused;
      return;
  }
  if (target != 0) {
    p.here = target;
    return;
  }
  // The refusal quotes the words with the blanks the split and this
  // routine appended, and the exit list continues the same line.
  writeText(platform::fillText(messages::kNoExitToward, {p.rest}));
  showExits();
  p.moveState = MoveState::kRefused;
}

void arrive() {
  loadExits();
  if (gPlayer.exitN == db::kMarkerField) gPlayer.playing = Playing::kOver;
  if (gPlayer.exitS == db::kMarkerField) {
    fatalRestart();
    return;
  }
  showLocation();
}

}  // namespace player
