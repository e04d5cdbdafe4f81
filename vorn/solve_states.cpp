/*
 * Turns player snapshots into short byte strings and back, and keeps each distinct string once
 * under a number. encodeState and decodeState walk the same fields in the same order with nothing
 * to label them, so a change to one needs the matching change in the other. internState hashes the
 * bytes, probes the table and, on a miss, copies them into the last block and appends one entry to
 * each per-state vector; those vectors share the id as index and must stay equally long.
 * clearStates has to run before the first internState, because a fresh StateStore has no table to
 * probe.
 */
#include "vorn/solve_states.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "database/text_rules.h"

namespace vorn {

namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 22;
// The largest whole number kept as a short integer; a float holds every
// whole number up to 2^24 exactly.
constexpr float kLargestWhole = 16777216.0f;

// Seven bits a byte, lowest first, with the high bit set on all but the last: 300 becomes AC 02.
// Zero still takes one byte.
void putVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

std::uint64_t getVarint(std::string_view& in) {
  std::uint64_t v = 0;
  for (int shift = 0; !in.empty(); shift += 7) {
    unsigned char c = static_cast<unsigned char>(in[0]);
    in.remove_prefix(1);
    v |= static_cast<std::uint64_t>(c & 0x7F) << shift;
    if ((c & 0x80) == 0) break;
  }
  return v;
}

// The sign moves to the lowest bit so that small negatives stay short: 0, -1, 1, -2 become 0, 1,
// 2, 3.
std::uint64_t zigzag(std::int64_t n) {
  return (static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63);
}

std::int64_t unzigzag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// A number: 2 * zigzag(n) for a whole n, 1 and the float's four bytes
// otherwise. -0 is written as 0: the two compare equal.
void putNumber(std::string& out, db::Number x) {
  if (x == 0) x = 0;
  // NaN fails the first test and infinity the second, so both go out as raw bytes. A whole number
  // is shifted to an even value and cannot be mistaken for the marker 1: -3 gives zigzag 5,
  // written as 10.
  if (std::floor(x) == x && std::fabs(x) <= kLargestWhole) {
    putVarint(out, zigzag(static_cast<std::int64_t>(x)) << 1);
    return;
  }
  putVarint(out, 1);
  char raw[sizeof x];
  std::memcpy(raw, &x, sizeof x);
  out.append(raw, sizeof raw);
}

db::Number getNumber(std::string_view& in) {
  std::uint64_t v = getVarint(in);
  if (v != 1) return static_cast<db::Number>(unzigzag(v >> 1));
  db::Number x = 0;
  std::memcpy(&x, in.data(), sizeof x);
  in.remove_prefix(sizeof x);
  return x;
}

// The length in front keeps neighbouring texts apart: "ab", "c" and "a", "bc" encode differently.
void putText(std::string& out, std::string_view text) {
  putVarint(out, text.size());
  out.append(text);
}

std::string getText(std::string_view& in) {
  std::size_t n = static_cast<std::size_t>(getVarint(in));
  std::string text(in.substr(0, n));
  in.remove_prefix(n);
  return text;
}

// An object's place: 0 empty, 1 a text of its own, 2 + zigzag(n) the
// number-to-text form of the whole number n (what taking, dropping and
// lobj leave).
void putPlace(std::string& out, const std::string& place) {
  if (place.empty()) {
    putVarint(out, 0);
    return;
  }
  long n = 0;
  // getPlace rebuilds this form with placeText, so it is exact only where placeText(n) gives back
  // the same characters. The 2 keeps codes 0 and 1 free: n = 2 is written as 2 + 4 = 6.
  if (db::placeWhole(place, &n)) {
    putVarint(out, 2 + zigzag(n));
    return;
  }
  putVarint(out, 1);
  putText(out, place);
}

std::string getPlace(std::string_view& in) {
  std::uint64_t v = getVarint(in);
  if (v == 0) return {};
  if (v == 1) return getText(in);
  return db::placeText(static_cast<db::Number>(unzigzag(v - 2)));
}

// 64-bit mix of the bytes, eight at a time.
std::uint64_t hashBytes(std::string_view bytes) {
  // The length goes into the seed because the tail is padded with zeros; without it, strings
  // differing only in zero bytes at the end of the tail would hash alike.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
  while (bytes.size() >= 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data(), 8);
    bytes.remove_prefix(8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes.data(), bytes.size());
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 32;
  return h;
}

void growTable(StateStore& store) {
  std::size_t size = store.table.empty() ? 1024 : store.table.size() * 2;
  store.table.assign(size, kNoState);
  std::size_t mask = size - 1;
  for (StateId id = 0; id < store.count(); ++id) {
    // Must pick the same first slot as internState, which also masks the low 32 bits. Sizes are
    // powers of two, so the mask works as a remainder.
    std::size_t at = store.hash[id] & mask;
    while (store.table[at] != kNoState) at = (at + 1) & mask;
    store.table[at] = id;
  }
}

}  // namespace

void encodeState(const db::World& world, const player::Snapshot& s, std::string& out) {
  putNumber(out, s.here);
  putVarint(out, static_cast<std::uint64_t>(s.playing));
  // Only nonzero values are written, as index and number pairs, and their count goes first so that
  // the decoder knows where they stop.
  std::size_t set = 0;
  for (db::Number v : s.value)
    if (v != 0) ++set;
  putVarint(out, set);
  for (std::size_t i = 0; i < s.value.size(); ++i) {
    if (s.value[i] == 0) continue;
    putVarint(out, i);
    putNumber(out, s.value[i]);
  }
  unsigned char bits = 0;
  for (std::size_t o = 0; o < s.carried.size(); ++o) {
    if (s.carried[o]) bits = static_cast<unsigned char>(bits | (1u << (o % 8)));
    // A byte goes out after every eighth object and after the last: ten objects take two bytes,
    // the second with its upper six bits zero. No count is written, since decodeState takes it
    // from world.objects.
    if (o % 8 == 7 || o + 1 == s.carried.size()) {
      out.push_back(static_cast<char>(bits));
      bits = 0;
    }
  }
  for (const std::string& place : s.objectPlace) putPlace(out, place);
  putVarint(out, s.exits.size());
  int previous = 0;
  for (const player::SwitchedExit& e : s.exits) {
    // Locations are written as steps from the one before: 3 then 5 gives 3 and 2. The order of the
    // exits is therefore part of the encoding.
    putVarint(out, static_cast<std::uint64_t>(e.location - previous));
    previous = e.location;
    if (e.exits == world.locations[static_cast<std::size_t>(e.location)].alternativeExits) {
      putVarint(out, 0);
    } else {
      putVarint(out, 1);
      putText(out, e.exits);
    }
  }
  // The spent command fields: empty in every state vorn solve keeps, but
  // written so that the encoding stays exact for any snapshot.
  putText(out, s.verb);
  putText(out, s.rest);
  putVarint(out, static_cast<std::uint64_t>(s.moveState));
  putVarint(out, static_cast<std::uint64_t>(s.commandPending));
  putVarint(out, static_cast<std::uint64_t>(s.foundObject));
  putVarint(out, static_cast<std::uint64_t>(s.limitReached));
}

player::Snapshot decodeState(const db::World& world, std::string_view in) {
  player::Snapshot s;
  s.here = getNumber(in);
  s.playing = static_cast<player::Playing>(getVarint(in));
  std::size_t set = static_cast<std::size_t>(getVarint(in));
  // Values without a pair keep what a default Snapshot holds, which has to be zero for the round
  // trip.
  for (std::size_t k = 0; k < set; ++k) {
    std::size_t i = static_cast<std::size_t>(getVarint(in));
    s.value[i] = getNumber(in);
  }
  std::size_t objects = world.objects.size();
  s.carried.assign(objects, false);
  for (std::size_t o = 0; o < objects; o += 8) {
    unsigned char bits = static_cast<unsigned char>(in[0]);
    in.remove_prefix(1);
    for (std::size_t b = 0; b < 8 && o + b < objects; ++b) s.carried[o + b] = (bits >> b) & 1;
  }
  s.objectPlace.reserve(objects);
  for (std::size_t o = 0; o < objects; ++o) s.objectPlace.push_back(getPlace(in));
  std::size_t switched = static_cast<std::size_t>(getVarint(in));
  int location = 0;
  for (std::size_t k = 0; k < switched; ++k) {
    location += static_cast<int>(getVarint(in));
    player::SwitchedExit e{location, {}};
    if (getVarint(in) == 0)
      e.exits = world.locations[static_cast<std::size_t>(location)].alternativeExits;
    else
      e.exits = getText(in);
    s.exits.push_back(std::move(e));
  }
  s.verb = getText(in);
  s.rest = getText(in);
  s.moveState = static_cast<player::MoveState>(getVarint(in));
  s.commandPending = static_cast<player::CommandPending>(getVarint(in));
  s.foundObject = static_cast<int>(getVarint(in));
  s.limitReached = static_cast<player::LimitReached>(getVarint(in));
  return s;
}

void clearStates(StateStore& store, std::size_t expected) {
  store = StateStore{};
  store.where.reserve(expected);
  store.length.reserve(expected);
  store.hash.reserve(expected);
  store.parent.reserve(expected);
  store.order.reserve(expected);
  growTable(store);
}

StateId internState(StateStore& store, std::string_view bytes, StateId parent, std::uint16_t order,
                    bool mayAdd, bool& added) {
  std::uint64_t h = hashBytes(bytes);
  std::uint32_t low = static_cast<std::uint32_t>(h);
  std::size_t mask = store.table.size() - 1;
  std::size_t at = low & mask;
  for (; store.table[at] != kNoState; at = (at + 1) & mask) {
    StateId id = store.table[at];
    // The hash only rules out mismatches cheaply; the bytes decide. A state found again keeps its
    // first parent and order, which breadth-first calls make a shortest way.
    if (store.hash[id] == low && stateBytes(store, id) == bytes) {
      added = false;
      return id;
    }
  }
  added = false;
  if (!mayAdd) return kNoState;
  added = true;
  // A state never spans two blocks; one longer than kBlockBytes gets a block of its own size, and
  // the next state then starts another.
  if (store.blocks.empty() || store.blockUsed + bytes.size() > kBlockBytes) {
    store.blocks.push_back(std::make_unique<char[]>(std::max(kBlockBytes, bytes.size())));
    store.blockUsed = 0;
  }
  std::memcpy(store.blocks.back().get() + store.blockUsed, bytes.data(), bytes.size());
  StateId id = static_cast<StateId>(store.count());
  store.where.push_back((static_cast<std::uint64_t>(store.blocks.size() - 1) << 32) |
                        store.blockUsed);
  store.blockUsed += bytes.size();
  store.length.push_back(static_cast<std::uint32_t>(bytes.size()));
  store.hash.push_back(low);
  store.parent.push_back(parent);
  store.order.push_back(order);
  // Filled before growing, as `at` means nothing in the new table. With 1024 slots, the 513th
  // state doubles it.
  store.table[at] = id;
  // Half full at most, so that probes stay short.
  if (store.count() * 2 > store.table.size()) growTable(store);
  return id;
}

// The view stays valid while states are added, because blocks do not move, but not past
// clearStates.
std::string_view stateBytes(const StateStore& store, StateId id) {
  std::uint64_t w = store.where[id];
  return {store.blocks[w >> 32].get() + (w & 0xFFFFFFFFu), store.length[id]};
}

// Counts reserved capacity, not entries in use, so the room clearStates sets aside shows at once.
std::size_t storeBytes(const StateStore& store) {
  return store.blocks.size() * kBlockBytes + store.where.capacity() * sizeof(std::uint64_t) +
         store.length.capacity() * sizeof(std::uint32_t) +
         store.hash.capacity() * sizeof(std::uint32_t) + store.parent.capacity() * sizeof(StateId) +
         store.order.capacity() * sizeof(std::uint16_t) + store.table.capacity() * sizeof(StateId);
}

}  // namespace vorn
