// The checker's working record and its table of rules, shared by the rules
// (check_rules.cpp) and the command (check.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/game_file.h"
#include "database/world.h"
#include "vorn/check.h"
#include "vorn/world_facts.h"

namespace vorn {

// One run of the checker over a world: the world, where its items stand,
// what the rules derive once, and the findings so far.
struct CheckScan {
  const db::World& world;
  const db::ItemLines& lines;
  std::string_view gameName;
  int locations = 0;
  int objects = 0;
  std::vector<bool> reachable;   // [0..locations]
  std::vector<bool> switchable;  // [0..locations]: a camal names it
  std::vector<CommandMove> moves;
  std::vector<Finding> findings;

  void error(int line, std::string text) { findings.push_back({line, true, std::move(text)}); }
  void warning(int line, std::string text) { findings.push_back({line, false, std::move(text)}); }

  // The line of field 0..3 of a location, 0..1 of an object, and of number
  // 0..3 of an action line; a slot whose actions are not stored (above
  // nextCommandSlot) reports on its phrase's line.
  int locationLine(int location, int field) const;
  int objectLine(int object, int field) const;
  int actionLine(int slot, int line, int number) const;
};

// One rule: its name and summary (the manual lists them), whether it finds
// errors, and the check itself.
struct CheckRule {
  std::string_view name;
  bool findsErrors;
  std::string_view summary;
  void (*run)(CheckScan& scan);
};

extern const CheckRule kRules[];
extern const int kRuleCount;

}  // namespace vorn
