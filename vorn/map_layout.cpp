#include "vorn/map_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>

#include "database/actions.h"
#include "platform/text_fill.h"
#include "vorn/messages.h"
#include "vorn/world_facts.h"

namespace vorn {

namespace {

// Grid steps of the four directions (north up, east right).
constexpr int kStepX[] = {0, 1, 0, -1};
constexpr int kStepY[] = {1, 0, -1, 0};
const char* const kDirectionLetters[] = {"n", "e", "s", "o"};

// The cells taken so far, with a hash lookup so that placing is linear.
struct Grid {
  std::unordered_map<std::uint64_t, int> taken;
  int lowest = 0;  // the southernmost row used
  int west = 0, east = 0;

  static std::uint64_t key(MapCell c) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
           static_cast<std::uint32_t>(c.y);
  }
  bool isTaken(MapCell c) const { return taken.count(key(c)) != 0; }
  void take(MapCell c, int l) {
    if (taken.empty()) {
      lowest = c.y;
      west = east = c.x;
    }
    taken[key(c)] = l;
    lowest = std::min(lowest, c.y);
    west = std::min(west, c.x);
    east = std::max(east, c.x);
  }

  // The free cell nearest to `from`, ring by ring, its own row first.
  MapCell nearestFree(MapCell from) const {
    for (int r = 1;; ++r)
      for (int dy = 0; dy <= r; ++dy)
        for (int sign : {1, -1})
          for (int dx = -r; dx <= r; ++dx) {
            MapCell c{from.x + dx, from.y + sign * dy};
            if (std::max(std::abs(dx), dy) == r && !isTaken(c)) return c;
          }
  }

  // Where a location reached from `from` by direction `d` stands: one step
  // that way, or further along, or nearby when those cells are taken.
  MapCell freeToward(MapCell from, int d) const {
    for (int k = 1; k <= 3; ++k) {
      MapCell c{from.x + kStepX[d] * k, from.y + kStepY[d] * k};
      if (!isTaken(c)) return c;
    }
    return nearestFree(MapCell{from.x + kStepX[d], from.y + kStepY[d]});
  }
};

// Calls visit(direction, target) for each exit of `code` that leads to a
// location of the table (end and fatal marks are no exits).
template <typename Visit>
void forEachExit(std::string_view code, int count, Visit visit) {
  db::Exits exits = db::decodeExits(code);
  for (int d = kNorth; d <= kWest; ++d) {
    db::Number field = exitField(exits, d);
    if (field == 0 || (field == db::kMarkerField && (d == kNorth || d == kSouth))) continue;
    int t = exitTarget(field, count);
    if (t >= 1) visit(d, t);
  }
}

std::vector<MapCell> placeLocations(const db::World& world, const std::vector<CommandMove>& moves,
                                    Grid& grid) {
  int count = locationTotal(world);
  std::vector<MapCell> at(static_cast<std::size_t>(count) + 1);
  std::vector<bool> placed(at.size(), false);
  // The moves that start at each location, so that each is looked at once.
  std::unordered_map<int, std::vector<int>> movesFrom;
  for (const CommandMove& m : moves) movesFrom[m.from].push_back(m.to);
  auto put = [&](int l, MapCell c) {
    at[static_cast<std::size_t>(l)] = c;
    placed[static_cast<std::size_t>(l)] = true;
    grid.take(c, l);
  };
  auto spread = [&](int start) {
    std::deque<int> queue{start};
    while (!queue.empty()) {
      int l = queue.front();
      queue.pop_front();
      const db::Location& loc = world.locations[static_cast<std::size_t>(l)];
      for (const std::string* code : {&loc.normalExits, &loc.alternativeExits})
        forEachExit(*code, count, [&](int d, int t) {
          if (placed[static_cast<std::size_t>(t)]) return;
          put(t, grid.freeToward(at[static_cast<std::size_t>(l)], d));
          queue.push_back(t);
        });
      // A location only a command leads to stands beside where it is typed.
      auto from = movesFrom.find(l);
      if (from == movesFrom.end()) continue;
      for (int t : from->second) {
        if (placed[static_cast<std::size_t>(t)]) continue;
        put(t, grid.nearestFree(at[static_cast<std::size_t>(l)]));
        queue.push_back(t);
      }
    }
  };
  if (count < 1) return at;
  put(1, MapCell{0, 0});
  spread(1);
  // The rest, in rows below: as wide as the map above, or wider when
  // there are many, so that the whole stays about square.
  int left = 0;
  for (int l = 1; l <= count; ++l) left += placed[static_cast<std::size_t>(l)] ? 0 : 1;
  if (left == 0) return at;
  int rowStart = grid.west;
  int width = std::max(grid.east - grid.west + 1, static_cast<int>(std::ceil(std::sqrt(left))));
  MapCell cursor{rowStart, grid.lowest - 1};
  for (int start = 2; start <= count; ++start) {
    if (placed[static_cast<std::size_t>(start)]) continue;
    while (grid.isTaken(cursor) || cursor.x >= rowStart + width) {
      if (cursor.x >= rowStart + width)
        cursor = MapCell{rowStart, grid.lowest - 1};
      else
        ++cursor.x;
    }
    put(start, cursor);
    spread(start);
  }
  return at;
}

void addExitPaths(WorldMap& map, const db::World& world, const std::vector<std::string>& opens) {
  int count = map.count;
  // The normal exits already drawn as the way back of a passage.
  std::vector<std::uint8_t> drawn(static_cast<std::size_t>(count) + 1, 0);
  for (int l = 1; l <= count; ++l) {
    const db::Location& loc = world.locations[static_cast<std::size_t>(l)];
    forEachExit(loc.normalExits, count, [&](int d, int t) {
      if (drawn[static_cast<std::size_t>(l)] & (1u << d)) return;
      MapPath path{l, t, d, -1, PathKind::kExit, ""};
      if (t != l) {
        // The way back: the opposite direction first, else any other.
        int back = -1;
        forEachExit(world.locations[static_cast<std::size_t>(t)].normalExits, count,
                    [&](int d2, int t2) {
                      if (t2 != l || (drawn[static_cast<std::size_t>(t)] & (1u << d2))) return;
                      if (back < 0 || d2 == (d + 2) % 4) back = d2;
                    });
        if (back >= 0) {
          path.toDirection = back;
          drawn[static_cast<std::size_t>(t)] |= static_cast<std::uint8_t>(1u << back);
        }
      }
      map.paths.push_back(path);
    });
    db::Exits normal = db::decodeExits(loc.normalExits);
    db::Exits alternative = db::decodeExits(loc.alternativeExits);
    forEachExit(loc.alternativeExits, count, [&](int d, int t) {
      // An alternative exit the normal code already has adds nothing.
      if (exitField(normal, d) == exitField(alternative, d)) return;
      map.paths.push_back(
          {l, t, d, -1, PathKind::kAlternative, opens[static_cast<std::size_t>(l)]});
    });
  }
}

void appendLine(std::string& lines, const std::string& line) {
  std::size_t at = 0;
  while (at <= lines.size() && !lines.empty()) {
    std::size_t end = lines.find('\n', at);
    if (end == std::string::npos) end = lines.size();
    if (lines.compare(at, end - at, line) == 0) return;
    at = end + 1;
  }
  if (!lines.empty()) lines += '\n';
  lines += line;
}

}  // namespace

const char* directionLetter(int direction) {
  return direction >= kNorth && direction <= kWest ? kDirectionLetters[direction] : "";
}

WorldMap worldMap(const db::World& world) {
  WorldMap map;
  map.count = locationTotal(world);
  std::vector<CommandMove> moves = commandMoves(world);
  Grid grid;
  map.at = placeLocations(world, moves, grid);

  // The phrases that switch each location to its alternative exits, with
  // the location they are typed in when that is another.
  std::vector<std::string> opens(static_cast<std::size_t>(map.count) + 1);
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    if (!slotIsLive(world, s)) continue;
    int from = 0;
    forEachRunLine(world, s, [&](int, const db::ActionLine& a, int op) {
      if (op == db::kOpLoc) from = exitTarget(a.operand1, map.count);
      if (op != db::kOpCamal) return;
      int to = db::entryIndex(a.operand1, map.count);
      if (to < 1) return;
      std::string line = world.commandPhrase[s];
      if (from != 0 && from != to) line = platform::fillText(msg::kMapTypedIn, {line, from});
      appendLine(opens[static_cast<std::size_t>(to)], line);
    });
  }
  addExitPaths(map, world, opens);

  // The moves of author commands; commands that make the same move
  // (synonyms) share one path.
  std::map<std::pair<int, int>, std::size_t> shared;
  for (const CommandMove& m : moves) {
    auto [found, fresh] = shared.try_emplace({m.from, m.to}, map.paths.size());
    if (fresh) map.paths.push_back({m.from, m.to, -1, -1, PathKind::kCommand, ""});
    appendLine(map.paths[found->second].label, world.commandPhrase[m.slot]);
    if (m.from == 0 && !map.anywhere) {
      map.anywhere = true;
      map.anywhereAt = grid.nearestFree(map.at[static_cast<std::size_t>(m.to)]);
    }
  }
  return map;
}

}  // namespace vorn
