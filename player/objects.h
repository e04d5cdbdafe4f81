// The player's object handling: finding an object by the player's words,
// taking, dropping, counting what is carried and listing it.
#pragma once

#include <string_view>

namespace player {

// findObject: tries the candidates made of the first word, the first two
// words and so on (shortest first) against objects 1..objectCount in
// number order; the first object whose name contains a candidate wins. An
// empty candidate (empty words, or words beginning with a blank) is in
// every name. Sets gPlayer.foundObject and returns it; 0 when none.
int findObject(std::string_view words);

// takeObject: the take action. The found object must lie here and the
// carrying limit must allow one more; it then becomes carried with an
// empty place, and "Recoges " + name is printed.
void takeObject(std::string_view words);

// dropObject: the drop action. The found object must be carried; it is
// then placed here and no longer carried, and "Dejas " + name is printed.
void dropObject(std::string_view words);

// countCarried: counts the carried objects; sets gPlayer.limitReached to kYes
// when the count has reached carryLimit. Returns the count.
int countCarried();

// showInventory: "Tienes los siguientes objetos:" and the carried names
// joined by ",", as one line.
void showInventory();

}  // namespace player
