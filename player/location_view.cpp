#include "player/location_view.h"

#include <string>

#include "database/text_rules.h"
#include "platform/console.h"
#include "platform/shell/command_interpreter.h"
#include "player/screen.h"
#include "player/messages.h"
#include "player/player_state.h"

namespace player {

void loadExits() {
  db::Exits exits = db::decodeExits(gPlayer.currentExits[locationNumber(gPlayer.here)]);
  gPlayer.exitN = exits.north;
  gPlayer.exitE = exits.east;
  gPlayer.exitS = exits.south;
  gPlayer.exitW = exits.west;
}

void showLocation() {
  int here = locationNumber(gPlayer.here);
  const std::string& picture = db::locationEntry(gWorld, here).picture;
  if (picture != db::kNoPicture) {
    // An empty field still starts the viewer, with an empty name.
    // The name goes to the viewer as it stands: nothing in game data can
    // become a redirection or a second command.
    showPicture(picture);
  }
  clearTheScreen();
  writeLine(gPlayer.locationText[here]);
  // Objects 1..objectTotal() all exist, so the table is walked directly
  // rather than through objectEntry's range check: a restore and every
  // arrival pay for this walk. The line is begun only once an object is
  // found (most locations show none).
  std::string list;
  for (std::size_t o = 1; o < gWorld.objects.size(); ++o) {
    const db::Object& object = gWorld.objects[o];
    if (!db::objectAt(object, gPlayer.here)) continue;
    list += list.empty() ? messages::kAlsoThere : messages::kObjectSeparator;
    list += object.name;
  }
  if (!list.empty()) writeLine(list);
}

void showExits() {
  const PlayerState& p = gPlayer;
  if (p.exitN == 0 && p.exitE == 0 && p.exitW == 0 && p.exitS == 0) {
    writeLine(messages::kNoExitsAtAll);
    return;
  }
  writeText(messages::kExitsHeading);
  if (p.exitN != 0) writeText(messages::kExitNorth);
  if (p.exitE != 0) writeText(messages::kExitEast);
  if (p.exitW != 0) writeText(messages::kExitWest);
  if (p.exitS != 0) writeLine(messages::kExitSouth);
  writeNewLine();
}

}  // namespace player
