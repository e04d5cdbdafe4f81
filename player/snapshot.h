// A game in progress as one value: everything play changes, taken from the
// player's records and put back into them. Undo keeps snapshots in memory,
// a save file holds one as text, and hosts compare and hash them to tell
// states apart. The world's fixed parts (texts, phrases, actions) and what
// is derived from them on load (the location texts, which play never
// changes) are not in it: a snapshot belongs to the world it was taken of.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/world.h"
#include "player/player_state.h"

namespace player {

// The exits in force of one location whose camal or camno left them
// different from its normal exits.
struct SwitchedExit {
  int location = 0;
  std::string exits;
  bool operator==(const SwitchedExit&) const = default;
};

struct Snapshot {
  Number here = 0;
  Playing playing = Playing::kOver;
  std::array<Number, db::kValues + 1> value{};
  std::vector<std::uint8_t> carried;     // [0..objectCount], 1 = carried
  std::vector<std::string> objectPlace;  // [0..objectCount], as the world holds them
  std::vector<SwitchedExit> exits;       // ascending by location, only those that differ
  // The last command and the flags it left; at the prompt they are spent,
  // but two states are the same only when these agree too.
  std::string verb, rest;
  MoveState moveState = MoveState::kNone;
  CommandPending commandPending = CommandPending::kNo;
  int foundObject = 0;
  LimitReached limitReached = LimitReached::kNo;
  bool operator==(const Snapshot&) const = default;
};

// The play state of gPlayer and gWorld now. Costs in proportion to the
// objects and the locations camal/camno touched, not to the world's size.
Snapshot takeSnapshot();

// The same state written over `s`, whose tables keep their storage: taken
// again into the same snapshot (as undo does before every order) it
// allocates nothing once the tables have grown to the world's sizes.
void takeSnapshotInto(Snapshot& s);

// Whether `s` can be put back into the world being played: its tables have
// the world's sizes and its switched exits name existing locations.
bool snapshotFitsWorld(const Snapshot& s);

// Puts `s` back into gPlayer and gWorld (the exits of the location are
// loaded again as arrival loads them). Returns false and changes nothing
// when the snapshot does not fit the world. The texts are copied into the
// world's own, so a snapshot kept for later (undo) keeps its storage and
// the world's texts seldom need more.
bool putSnapshot(const Snapshot& s);

// Makes `to` hold `from`. Object places and exit codes are a few bytes
// each, copied for every object at every order: one of the same length is
// overwritten in place, byte by byte, since a library call costs more than
// those few bytes; any other is assigned.
inline void copyShortText(std::string& to, std::string_view from) {
  std::size_t n = from.size();
  if (n != to.size() || n > 16) {
    to.assign(from);
    return;
  }
  char* d = to.data();
  for (std::size_t i = 0; i < n; ++i) d[i] = from[i];
}

// A 64-bit hash of every field (equal snapshots hash equal).
std::uint64_t snapshotHash(const Snapshot& s);

}  // namespace player
