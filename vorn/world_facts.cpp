/*
 * Turns a loaded world into answers about movement: which commands can match, where they take the
 * player, and which locations can be reached. The walk over running command lines feeds both the
 * list of command moves and the set of switchable locations, and the reachability search joins
 * these two with the decoded exit codes. Index 0 is never a real destination, so it doubles as
 * "nowhere" for targets and "anywhere" for a move's origin. The world is only read, and nothing is
 * kept between calls.
 */
#include "vorn/world_facts.h"

#include <deque>

#include "player/command_input.h"

namespace vorn {

int locationTotal(const db::World& world) {
  // Entry 0 is not counted, so a table of size 6 gives 5. The empty test keeps the unsigned size
  // from wrapping below zero.
  return world.locations.empty() ? 0 : static_cast<int>(world.locations.size()) - 1;
}

int objectTotal(const db::World& world) {
  return world.objects.empty() ? 0 : static_cast<int>(world.objects.size()) - 1;
}

db::Number exitField(const db::Exits& exits, int direction) {
  switch (direction) {
    case kNorth:
      return exits.north;
    case kEast:
      return exits.east;
    case kSouth:
      return exits.south;
    default:
      return exits.west;
  }
}

int exitTarget(db::Number field, int count) {
  int index = db::entryIndex(field, count);
  // A negative index and index 0 both become 0, so callers need a single test.
  return index < 0 ? 0 : index;
}

bool isEnd(std::string_view exitCode) {
  return db::decodeExits(exitCode).north == db::kMarkerField;
}

bool isFatal(std::string_view exitCode) {
  return db::decodeExits(exitCode).south == db::kMarkerField;
}

bool slotIsLive(const db::World& world, int slot) {
  return !player::splitInput(world.commandPhrase[slot]).verb.empty();
}

void forEachRunLine(const db::World& world, int slot,
                    const std::function<void(int, const db::ActionLine&, int)>& visit) {
  const db::ActionTable& table = world.commandAction[slot];
  int lines = db::runLineCount(table);
  for (int line = 1; line <= lines; ++line)
    visit(line, table[line], db::wholeOpcode(table[line].opcode));
}

void forEachLiveRunLine(const db::World& world,
                        const std::function<void(int, int, const db::ActionLine&, int)>& visit) {
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    if (!slotIsLive(world, s)) continue;
    forEachRunLine(world, s,
                   [&](int line, const db::ActionLine& a, int op) { visit(s, line, a, op); });
  }
}

std::vector<CommandMove> commandMoves(const db::World& world) {
  std::vector<CommandMove> moves;
  int count = locationTotal(world);
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    if (!slotIsLive(world, s)) continue;
    // Reset for each slot, so one program's condition never leaks into the next.
    int from = 0;
    forEachRunLine(world, s, [&](int line, const db::ActionLine& a, int op) {
      // Only moves after this line get the origin: "loc 3" and then a move to 5 gives from 3, to
      // 5. A later "loc" replaces it, and one with no valid target puts it back to 0.
      if (op == db::kOpLoc) from = exitTarget(a.operand1, count);
      if (op != db::kOpCamsit && op != db::kOpChangeHere) return;
      int to = db::entryIndex(a.operand1, count);
      if (to >= 1) moves.push_back(CommandMove{s, line, op, from, to});
    });
  }
  return moves;
}

std::vector<bool> switchableLocations(const db::World& world) {
  int count = locationTotal(world);
  // One extra element lets location numbers index directly; element 0 stays false.
  std::vector<bool> switchable(static_cast<std::size_t>(count) + 1, false);
  forEachLiveRunLine(world, [&](int, int, const db::ActionLine& a, int op) {
    if (op != db::kOpCamal) return;
    int at = db::entryIndex(a.operand1, count);
    if (at >= 1) switchable[static_cast<std::size_t>(at)] = true;
  });
  return switchable;
}

std::vector<bool> reachableLocations(const db::World& world) {
  int count = locationTotal(world);
  std::vector<bool> reached(static_cast<std::size_t>(count) + 1, false);
  if (count < 1) return reached;
  std::vector<bool> switchable = switchableLocations(world);
  std::vector<CommandMove> moves = commandMoves(world);
  std::vector<bool> movedTo(reached.size(), false);
  for (const CommandMove& m : moves) movedTo[static_cast<std::size_t>(m.to)] = true;

  std::deque<int> queue;
  auto reach = [&](int l) {
    // Marking before queueing means each location is queued at most once, so the search ends even
    // when exits form loops.
    if (l < 1 || reached[static_cast<std::size_t>(l)]) return;
    reached[static_cast<std::size_t>(l)] = true;
    queue.push_back(l);
  };
  reach(1);
  // Moves that work anywhere are open from the start.
  for (const CommandMove& m : moves)
    if (m.from == 0) reach(m.to);
  while (!queue.empty()) {
    int l = queue.front();
    queue.pop_front();
    const db::Location& at = world.locations[static_cast<std::size_t>(l)];
    std::vector<std::string_view> codes = {at.normalExits};
    // Each code is tested for end and fatal marks separately, so one may be skipped while the
    // other is followed.
    if (switchable[static_cast<std::size_t>(l)]) codes.push_back(at.alternativeExits);
    for (std::string_view code : codes) {
      // A fatal location is noticed on arrival by an exit; one a command
      // puts the player in is noticed a turn later, and a movement typed
      // there goes first.
      if (isFatal(code) && !movedTo[static_cast<std::size_t>(l)]) continue;
      // Play begins at location 1 without the end being noticed.
      if (isEnd(code) && l != 1 && !movedTo[static_cast<std::size_t>(l)]) continue;
      db::Exits exits = db::decodeExits(code);
      for (int d = kNorth; d <= kWest; ++d) {
        db::Number field = exitField(exits, d);
        if (field == 0) continue;
        // In these two fields the marker is a flag; in east or west it is treated as an ordinary
        // exit number.
        if (field == db::kMarkerField && (d == kNorth || d == kSouth)) continue;
        reach(exitTarget(field, count));
      }
    }
    for (const CommandMove& m : moves)
      if (m.from == l) reach(m.to);
  }
  return reached;
}

std::string firstWords(std::string_view text, std::size_t maxChars) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.size() <= maxChars) return std::string(text);
  // The search includes position maxChars, so a word ending exactly at the limit survives: "one
  // two three" with 7 gives "one two...". The dots come on top of the limit.
  std::size_t cut = text.rfind(' ', maxChars);
  // Without a usable blank, the first word itself is cut.
  if (cut == std::string_view::npos || cut == 0) cut = maxChars;
  std::string_view head = text.substr(0, cut);
  while (!head.empty() && (head.back() == ' ' || head.back() == ',' || head.back() == '.'))
    head.remove_suffix(1);
  return std::string(head) + "...";
}

}  // namespace vorn
