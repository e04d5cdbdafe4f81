// vorn solve: searches a game's states breadth-first from the start over
// every order the game answers differently, with the player's own rules,
// and writes the shortest way to an end location as a walkthrough
// transcript; warns of every way into a state from which no end location
// can be reached any more.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "database/world.h"
#include "vorn/command_line.h"

namespace vorn {

// The limit of states a search keeps unless --limite says otherwise.
constexpr std::size_t kDefaultStateLimit = 20'000'000;
// The most --limite takes (state numbers are 32 bits).
constexpr std::size_t kLargestStateLimit = 2'000'000'000;
// The most dead ends reported.
constexpr std::size_t kDeadEndsShown = 10;

// The typed orders tried from every state (CP850), one for each answer the
// game can give: the four movements, each author command's phrase, and for
// the commands that take or drop an object the phrase's verb with a word
// that finds each object. Orders that come to the same movement, or to
// commands with the same actions (and the same object), are tried once.
std::vector<std::string> ordersToTry(const db::World& world);

// What a search found.
enum class SearchResult {
  kSolved,      // an end location can be reached
  kUnsolvable,  // every state was seen and none reaches an end location
  kLimit,       // the limit came before an end location was reached
  kFatalStart,  // location 1 is fatal: no order is ever read
};

struct Search {
  SearchResult result = SearchResult::kUnsolvable;
  std::vector<std::string> solution;  // the orders, when solved
  // Whether every reachable state was seen (dead ends are then decided: a
  // state is one when no end location can be reached from it without a
  // death, whose restart loses everything done).
  bool complete = false;
  std::size_t states = 0;
  int depthDone = 0;  // every sequence of this many orders was tried
  // The shortest ways into states with no way to an end location, one for
  // each order that leads into one at each location, shortest first, at
  // most kDeadEndsShown; `deadEnds` counts them all.
  std::vector<std::vector<std::string>> deadEndPaths;
  std::size_t deadEnds = 0;
  std::size_t bytes = 0;  // the memory the search held at its largest
};

// How far a search goes.
enum class SearchEnd {
  kWhole,     // every reachable state, so that dead ends are decided
  kSolution,  // up to the first end location (dead ends not looked for)
};

// Searches `world` (as the player loads it) keeping at most `limit`
// states. With `progress`, calls it now and then with the states seen and
// the depth reached.
Search searchGame(const db::World& world, std::size_t limit,
                  void (*progress)(std::size_t states, int depth) = nullptr,
                  SearchEnd until = SearchEnd::kWhole);

// vorn solve NAME [-o FILE] [--limite STATES]
// Exit status: 0 solved (dead ends are warnings), 1 no end location can be
// reached or the game cannot be played, 3 the limit came first, 2 a
// command line that does not fit.
int runSolve(const Args& args);

}  // namespace vorn
