/*
 * Turns the player's words into an object number and moves that object between a location and the
 * player's hands. Taking and dropping both go through findObject, then change two records
 * together: the carried flag in gPlayer and the place text in gWorld. A carried object has an
 * empty place, and the checks in takeObject rely on that.
 */
#include "player/objects.h"

#include <string>

#include "database/text_rules.h"
#include "platform/console.h"
#include "platform/text_fill.h"
#include "player/screen.h"
#include "player/messages.h"
#include "player/player_state.h"

namespace player {

int findObject(std::string_view words) {
  // The added blank closes the last word, so each blank found ends one candidate. "llave dorada"
  // gives "llave" first, which already matches "llave de hierro" if that has the lower number.
  std::string w(words);
  w += ' ';
  gPlayer.foundObject = 0;
  for (std::size_t blank = w.find(' '); blank != std::string::npos;
       blank = w.find(' ', blank + 1)) {
    std::string_view candidate(w.data(), blank);
    for (int o = 1; o <= objectTotal(); ++o) {
      if (db::objectEntry(gWorld, o).name.find(candidate) != std::string::npos) {
        gPlayer.foundObject = o;
        return o;
      }
    }
  }
  return 0;
}

int countCarried() {
  int count = 0;
  for (int o = 1; o <= objectTotal(); ++o)
    if (gPlayer.carried[o]) ++count;
  gPlayer.limitReached = count >= gWorld.carryLimit ? LimitReached::kYes : LimitReached::kNo;
  return count;
}

void takeObject(std::string_view words) {
  int o = findObject(words);
  if (o == 0) {
    writeLine(messages::kOutOfReach);
    return;
  }
  db::Object& object = db::objectEntry(gWorld, o);
  // Also refuses an object already carried, since its place is empty.
  if (!db::objectAt(object, gPlayer.here)) {
    writeLine(platform::fillText(messages::kNotHere, {object.name}));
    return;
  }
  // Counts before the new object is added: with limit 2, one carried passes and two are refused.
  countCarried();
  if (gPlayer.limitReached == LimitReached::kYes) {
    writeLine(messages::kTooMany);
    return;
  }
  gPlayer.carried[o] = true;
  object.place.clear();
  writeLine(platform::fillText(messages::kYouTake, {object.name}));
}

void dropObject(std::string_view words) {
  int o = findObject(words);
  if (o == 0) {
    writeLine(messages::kDropWhat);
    return;
  }
  db::Object& object = db::objectEntry(gWorld, o);
  if (!gPlayer.carried[o]) {
    writeLine(messages::kNotCarried);
    return;
  }
  object.place = db::placeText(gPlayer.here);
  gPlayer.carried[o] = false;
  writeLine(platform::fillText(messages::kYouDrop, {object.name}));
}

void showInventory() {
  writeText(messages::kInventoryHeading);
  std::string list;
  // A flag, not list.empty(), because an empty first name must still be followed by a separator.
  bool first = true;
  for (int o = 1; o <= objectTotal(); ++o) {
    if (!gPlayer.carried[o]) continue;
    if (!first) list += messages::kInventorySeparator;
    list += db::objectEntry(gWorld, o).name;
    first = false;
  }
  writeLine(list);
}

}  // namespace player
