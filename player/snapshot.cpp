#include "player/snapshot.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "player/location_view.h"

namespace player {

namespace {

// FNV-1a over the bytes of each field, each text preceded by its length so
// that moved boundaries hash differently.
struct Hasher {
  std::uint64_t h = 14695981039346656037ull;
  void bytes(const void* data, std::size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  void number(std::int64_t n) { bytes(&n, sizeof n); }
  void real(Number x) {
    // +0 and -0 compare equal, so they must hash equal.
    if (x == 0) x = 0;
    bytes(&x, sizeof x);
  }
  void text(const std::string& s) {
    number(static_cast<std::int64_t>(s.size()));
    bytes(s.data(), s.size());
  }
};

}  // namespace

Snapshot takeSnapshot() {
  Snapshot s;
  takeSnapshotInto(s);
  return s;
}

void takeSnapshotInto(Snapshot& s) {
  const PlayerState& p = gPlayer;
  s.here = p.here;
  s.playing = p.playing;
  s.value = p.value;
  s.carried = p.carried;
  s.objectPlace.resize(gWorld.objects.size());
  for (std::size_t o = 0; o < gWorld.objects.size(); ++o)
    copyShortText(s.objectPlace[o], gWorld.objects[o].place);
  // switchedExits is kept ascending, the order a snapshot lists them in.
  std::size_t kept = 0;
  for (int n : p.switchedExits) {
    const std::string& exits = p.currentExits[static_cast<std::size_t>(n)];
    if (exits == gWorld.locations[static_cast<std::size_t>(n)].normalExits) continue;
    if (kept == s.exits.size()) s.exits.emplace_back();
    s.exits[kept].location = n;
    copyShortText(s.exits[kept].exits, exits);
    ++kept;
  }
  s.exits.resize(kept);
  s.verb = p.verb;
  s.rest = p.rest;
  s.moveState = p.moveState;
  s.commandPending = p.commandPending;
  s.foundObject = p.foundObject;
  s.limitReached = p.limitReached;
}

bool snapshotFitsWorld(const Snapshot& s) {
  if (s.carried.size() != gWorld.objects.size()) return false;
  if (s.objectPlace.size() != gWorld.objects.size()) return false;
  if (gPlayer.currentExits.size() != gWorld.locations.size()) return false;
  // Ascending, as gPlayer.switchedExits keeps them.
  int previous = -1;
  for (const SwitchedExit& e : s.exits) {
    if (e.location <= previous || static_cast<std::size_t>(e.location) >= gWorld.locations.size())
      return false;
    previous = e.location;
  }
  return true;
}

bool putSnapshot(const Snapshot& s) {
  if (!snapshotFitsWorld(s)) return false;
  PlayerState& p = gPlayer;
  for (int n : p.switchedExits)
    copyShortText(p.currentExits[static_cast<std::size_t>(n)],
                  gWorld.locations[static_cast<std::size_t>(n)].normalExits);
  p.switchedExits.clear();
  for (const SwitchedExit& e : s.exits) {
    copyShortText(p.currentExits[static_cast<std::size_t>(e.location)], e.exits);
    p.switchedExits.push_back(e.location);
  }
  for (std::size_t o = 0; o < gWorld.objects.size(); ++o)
    copyShortText(gWorld.objects[o].place, s.objectPlace[o]);
  p.here = s.here;
  p.playing = s.playing;
  p.value = s.value;
  p.carried = s.carried;
  p.verb = s.verb;
  p.rest = s.rest;
  p.moveState = s.moveState;
  p.commandPending = s.commandPending;
  p.foundObject = s.foundObject;
  p.limitReached = s.limitReached;
  loadExits();
  return true;
}

std::uint64_t snapshotHash(const Snapshot& s) {
  Hasher h;
  h.real(s.here);
  h.number(static_cast<int>(s.playing));
  for (Number v : s.value) h.real(v);
  h.number(static_cast<std::int64_t>(s.carried.size()));
  for (bool c : s.carried) h.number(c ? 1 : 0);
  h.number(static_cast<std::int64_t>(s.objectPlace.size()));
  for (const std::string& place : s.objectPlace) h.text(place);
  h.number(static_cast<std::int64_t>(s.exits.size()));
  for (const SwitchedExit& e : s.exits) {
    h.number(e.location);
    h.text(e.exits);
  }
  h.text(s.verb);
  h.text(s.rest);
  h.number(static_cast<int>(s.moveState));
  h.number(static_cast<int>(s.commandPending));
  h.number(s.foundObject);
  h.number(static_cast<int>(s.limitReached));
  return h.h;
}

}  // namespace player
