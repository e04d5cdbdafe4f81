// What the author's tools derive from a world with the player's own rules:
// the exits of each location, the command slots the player can match and
// the lines of their programs that run, the moves the commands make, and
// which locations the player can reach from location 1. The checker and the
// map read the world through these, so they never disagree.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/actions.h"
#include "database/text_rules.h"
#include "database/world.h"

namespace vorn {

// The number of entries of the world's location and object tables.
int locationTotal(const db::World& world);
int objectTotal(const db::World& world);

// The four directions, in the order of the exit code.
enum Direction { kNorth, kEast, kSouth, kWest };
db::Number exitField(const db::Exits& exits, int direction);

// An exit field (other than 0) as the player takes it: the location
// 1..count it leads to, or 0 when it leads to none the table holds (out of
// range, or a number that selects location 0).
int exitTarget(db::Number field, int count);

// North 99 marks an end location, south 99 a fatal one.
bool isEnd(std::string_view exitCode);
bool isFatal(std::string_view exitCode);

// A slot the player can match: a phrase whose verb is not empty.
bool slotIsLive(const db::World& world, int slot);

// Calls `visit(line, action, opcode)` for every line of the slot that the
// player runs when the command matches: line 1 alone for a predefined
// action; otherwise lines 1..15 up to and including the first "ret" or
// "lobj" (opcode is wholeOpcode of the line).
void forEachRunLine(const db::World& world, int slot,
                    const std::function<void(int, const db::ActionLine&, int)>& visit);

// forEachRunLine over every live slot, in slot order: `visit(slot, line,
// action, opcode)`.
void forEachLiveRunLine(const db::World& world,
                        const std::function<void(int, int, const db::ActionLine&, int)>& visit);

// A move of the player made by a command: camsit (5) or the predefined
// change of location (11). `from` is the location an earlier "loc" line of
// the same program requires, 0 when the command works anywhere.
struct CommandMove {
  int slot;
  int line;
  int opcode;
  int from;
  int to;  // 1..count
};
std::vector<CommandMove> commandMoves(const db::World& world);

// Locations whose alternative exits some command switches in ("camal").
std::vector<bool> switchableLocations(const db::World& world);

// Which locations the player can reach from location 1 by exits,
// alternative exits that a command switches in, and command moves. A
// fatal location is left by its exits only when a command move brings the
// player there (it is noticed a turn later); an end location only when it
// is location 1 or a command move brings the player there (the end is not
// noticed then). [0..count].
std::vector<bool> reachableLocations(const db::World& world);

// The first words of a text, at most `maxChars` characters, cut at a blank
// and followed by "..." when cut.
std::string firstWords(std::string_view text, std::size_t maxChars);

}  // namespace vorn
