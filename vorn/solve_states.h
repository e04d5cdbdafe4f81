// The states vorn solve has seen, kept compactly: each player snapshot (its
// spent command fields cleared) encoded as a short byte string that is
// equal exactly when the snapshots are, stored once in large blocks and
// found again through an open-addressing table of its hash. With each
// state its parent and the order that first reached it, so the shortest
// way to any state can be written back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/world.h"
#include "player/snapshot.h"

namespace vorn {

// A state's number in the store, in the order states were first seen.
using StateId = std::uint32_t;
constexpr StateId kNoState = 0xFFFFFFFFu;

// The bytes of `s` (a snapshot of a game of `world`) appended to `out`:
// numbers as short integers where they are whole, object places and
// switched exits by reference to the world's own forms where they are
// those. Two snapshots encode equal exactly when they compare equal.
void encodeState(const db::World& world, const player::Snapshot& s, std::string& out);

// The snapshot `bytes` (made by encodeState for `world`) stands for.
player::Snapshot decodeState(const db::World& world, std::string_view bytes);

struct StateStore {
  // Encoded states back to back in blocks that are never moved.
  std::vector<std::unique_ptr<char[]>> blocks;
  std::size_t blockUsed = 0;
  std::vector<std::uint64_t> where;   // [id]: block << 32 | offset
  std::vector<std::uint32_t> length;  // [id]
  std::vector<std::uint32_t> hash;    // [id]: the low half of the hash
  std::vector<StateId> parent;        // [id]; kNoState for the start
  std::vector<std::uint16_t> order;   // [id]: the order from the parent
  std::vector<StateId> table;         // kNoState = free
  std::size_t count() const { return where.size(); }
};

// Empties `store`, sized for about `expected` states to begin with.
void clearStates(StateStore& store, std::size_t expected);

// The id of the state `bytes`; a state not seen before is added with
// `parent` and `order` when `mayAdd` (else kNoState), and `added` says so.
StateId internState(StateStore& store, std::string_view bytes, StateId parent, std::uint16_t order,
                    bool mayAdd, bool& added);

// The bytes of state `id`.
std::string_view stateBytes(const StateStore& store, StateId id);

// The memory the store holds now, in bytes.
std::size_t storeBytes(const StateStore& store);

}  // namespace vorn
