// One order carried out from a given state of play, for tools that explore
// a game's states (vorn solve, vorn test --cobertura): the state is put in
// place, the order runs as a turn runs it (split, movement or author
// command, the fatal check), every key wait is answered, and the state the
// next prompt would show comes back. Nothing is read from the keyboard and
// nothing reaches the screen; no program (the picture viewer) is started.
#pragma once

#include <string>
#include <string_view>

#include "database/world.h"
#include "player/command_input.h"
#include "player/snapshot.h"

namespace player {

// How an order left the game.
enum class OrderEnd {
  kPrompt,       // the player asks for the next order
  kEndLocation,  // an end location ended the game (message 40 comes next)
  kRestart,      // a fatal location restarted the program: the start again
};

// Makes `world` the world being played, as the player's load leaves it,
// and returns the state at the game's first prompt with its spent command
// fields cleared (see clearSpent). `fatalStart` is set when location 1
// is fatal: the program would restart before its first prompt, for ever.
// Key waits are answered until finishOrders.
Snapshot startOrders(const db::World& world, bool& fatalStart);

// Carries out the typed order `line` (a non-empty answer of the text rule)
// from `from` (after an end location: in the next game, as the player
// does after message 40 and its key). `after` receives the state at the next prompt, cleared as
// startOrders does (after a restart, the start state). When `shown` is
// given, the console output of the order is appended to it (UTF-8).
// `fromInPlace` says the player's records hold `from` already (the last
// order came back to it, its spent fields aside), so it is not put again.
OrderEnd playOrder(const Snapshot& from, std::string_view line, Snapshot& after,
                   std::string* shown = nullptr, bool fromInPlace = false);

// The fatal location the last order that ended in kRestart died at.
Number fatalLocation();

// playOrder on an order already split and normalised (prepareCommand),
// for a caller that plays the same orders many times.
OrderEnd playPreparedOrder(const Snapshot& from, const PreparedCommand& order, Snapshot& after,
                           std::string* shown = nullptr, bool fromInPlace = false);

// Ends the key answering and the quiet console of startOrders.
void finishOrders();

// Clears in `s` the fields of the last command (verb, rest, movement and
// matching flags, the last object found and the last count against the
// carrying limit): at a prompt they are spent, since the next
// order sets each before it is read, so two states that differ only there
// play the same from then on.
void clearSpent(Snapshot& s);

}  // namespace player
