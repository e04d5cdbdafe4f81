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
  std::vector<bool> carried;             // [0..objectCount]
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

// Whether `s` can be put back into the world being played: its tables have
// the world's sizes and its switched exits name existing locations.
bool snapshotFitsWorld(const Snapshot& s);

// Puts `s` back into gPlayer and gWorld (the exits of the location are
// loaded again as arrival loads them). Returns false and changes nothing
// when the snapshot does not fit the world. Taken by value so that a
// caller done with its snapshot (a restore, an undo) hands its tables over
// instead of having them copied.
bool putSnapshot(Snapshot s);

// A 64-bit hash of every field (equal snapshots hash equal).
std::uint64_t snapshotHash(const Snapshot& s);

}  // namespace player
