#include "vorn/solve.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "database/actions.h"
#include "database/game_file.h"
#include "platform/error_stop.h"
#include "platform/text_fill.h"
#include "player/author_commands.h"
#include "player/command_input.h"
#include "player/objects.h"
#include "player/order_step.h"
#include "player/quiet_turn.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/own_files.h"
#include "vorn/solve_states.h"
#include "vorn/vorn.h"
#include "vorn/walkthrough.h"

namespace vorn {

namespace {

constexpr std::string_view kCommandName = "solve";
constexpr std::string_view kMovements[] = {"n", "e", "s", "o"};
// A word this long or longer names an object better than an article does.
constexpr std::size_t kNamingWordLength = 4;
constexpr std::size_t kProgressEvery = 4096;
constexpr auto kProgressAfter = std::chrono::seconds(1);

// What the player answers an order with, as far as it can differ: the
// movement's direction, or the command slot and the object it finds.
struct Answer {
  int slot = 0;  // 0 for a movement; else the first slot with these actions
  int detail = 0;
  bool operator==(const Answer&) const = default;
};

bool sameLine(const db::ActionLine& a, const db::ActionLine& b) {
  return a.opcode == b.opcode && a.operand1 == b.operand1 && a.operand2 == b.operand2 &&
         a.operand3 == b.operand3;
}

// The first slot whose actions are those of `slot`: synonyms answer alike.
int firstAlike(const db::World& world, int slot) {
  const db::ActionTable& mine = world.commandAction[slot];
  for (int other = 1; other < slot; ++other) {
    const db::ActionTable& theirs = world.commandAction[other];
    bool alike = true;
    for (int line = 1; line <= db::kActionLines && alike; ++line)
      alike = sameLine(mine[line], theirs[line]);
    if (alike) return other;
  }
  return slot;
}

// The answer to `line`, or slot -1 when the game answers it as it answers
// nothing at all ("no te puedo comprender", an object not found).
Answer answerTo(std::string_view line) {
  player::PreparedCommand c = player::prepareCommand(line);
  if (c.moveState == player::MoveState::kMove) return {0, c.rest.empty() ? 0 : c.rest[0]};
  int slot = player::findCommandSlot(c.verb, c.rest);
  if (slot == 0) return {-1, 0};
  int op = db::wholeOpcode(player::gWorld.commandAction[slot][1].opcode);
  int alike = firstAlike(player::gWorld, slot);
  if (op != db::kOpTake && op != db::kOpDrop) return {alike, 0};
  int object = player::findObject(c.rest);
  if (object == 0) return {-1, 0};
  return {alike, object};
}

// The words of an object's name to try after a take or drop verb: the
// long ones first (nouns before articles), each in the name's order.
std::vector<std::string> namingWords(const std::string& name) {
  std::vector<std::string> words, shortOnes;
  std::size_t at = 0;
  while (at < name.size()) {
    std::size_t end = name.find(' ', at);
    if (end == std::string::npos) end = name.size();
    if (end > at) {
      std::string word = name.substr(at, end - at);
      (word.size() >= kNamingWordLength ? words : shortOnes).push_back(word);
    }
    at = end + 1;
  }
  words.insert(words.end(), shortOnes.begin(), shortOnes.end());
  return words;
}

// The search in progress, for the exit hook: an error stop inside the
// player's rules says which orders led to it.
struct Searching {
  bool active = false;
  const StateStore* store = nullptr;
  const std::vector<std::string>* orders = nullptr;
  StateId state = kNoState;
  std::size_t order = 0;
};

Searching searching;

std::vector<std::string> pathTo(const StateStore& store, const std::vector<std::string>& orders,
                                StateId id) {
  std::vector<std::string> path;
  for (; id != kNoState && store.parent[id] != kNoState; id = store.parent[id])
    path.push_back(orders[store.order[id]]);
  std::reverse(path.begin(), path.end());
  return path;
}

std::string joined(const std::vector<std::string>& orders) {
  std::string out;
  for (const std::string& order : orders) {
    if (!out.empty()) out += msg::kOrderSeparator;
    out += order;
  }
  return out;
}

void onExitDuringSearch() {
  if (!searching.active) return;
  searching.active = false;
  std::vector<std::string> path = pathTo(*searching.store, *searching.orders, searching.state);
  path.push_back((*searching.orders)[searching.order]);
  printError(platform::fillText(msg::kSolveStoppedAfter, {joined(path)}));
}

// Which states can still reach an end location: the goals, and every state
// with a successor that can, found backwards over the edges.
std::vector<bool> statesThatCanWin(const std::vector<std::uint64_t>& edgeStart,
                                   const std::vector<StateId>& edges,
                                   const std::vector<bool>& goal) {
  std::size_t n = goal.size();
  std::vector<std::uint64_t> inStart(n + 1, 0);
  for (StateId to : edges) ++inStart[to + 1];
  for (std::size_t i = 0; i < n; ++i) inStart[i + 1] += inStart[i];
  std::vector<StateId> from(edges.size());
  std::vector<std::uint64_t> fill(inStart.begin(), inStart.end() - 1);
  for (StateId s = 0; s < n; ++s)
    for (std::uint64_t e = edgeStart[s]; e < edgeStart[s + 1]; ++e) from[fill[edges[e]]++] = s;
  std::vector<bool> live(n, false);
  std::vector<StateId> queue;
  for (StateId s = 0; s < n; ++s)
    if (goal[s]) {
      live[s] = true;
      queue.push_back(s);
    }
  for (std::size_t q = 0; q < queue.size(); ++q) {
    StateId s = queue[q];
    for (std::uint64_t e = inStart[s]; e < inStart[s + 1]; ++e) {
      StateId p = from[e];
      if (!live[p]) {
        live[p] = true;
        queue.push_back(p);
      }
    }
  }
  return live;
}

}  // namespace

std::vector<std::string> ordersToTry(const db::World& world) {
  player::startQuietGame(world);
  std::vector<std::string> orders;
  std::vector<Answer> answers;
  auto offer = [&](const std::string& line) {
    Answer a = answerTo(line);
    if (a.slot < 0 || std::find(answers.begin(), answers.end(), a) != answers.end()) return;
    answers.push_back(a);
    orders.push_back(line);
  };
  for (std::string_view m : kMovements) offer(std::string(m));
  for (int slot = 1; slot <= db::kCommandSlots; ++slot) {
    const std::string& phrase = world.commandPhrase[slot];
    if (phrase.empty()) continue;
    int op = db::wholeOpcode(world.commandAction[slot][1].opcode);
    if (op != db::kOpTake && op != db::kOpDrop) {
      offer(phrase);
      continue;
    }
    std::string verb = player::splitInput(phrase).verb;
    for (std::size_t o = 1; o < world.objects.size(); ++o)
      for (const std::string& word : namingWords(world.objects[o].name)) {
        std::string line = verb + " " + word;
        Answer a = answerTo(line);
        if (a.slot != firstAlike(world, slot) || a.detail != static_cast<int>(o)) continue;
        offer(line);
        break;
      }
  }
  return orders;
}

Search searchGame(const db::World& world, std::size_t limit,
                  void (*progress)(std::size_t states, int depth), SearchEnd until) {
  Search search;
  std::vector<std::string> orders = ordersToTry(world);
  std::vector<player::PreparedCommand> prepared;
  for (const std::string& order : orders) prepared.push_back(player::prepareCommand(order));
  bool fatalStart = false;
  player::Snapshot start = player::startOrders(world, fatalStart);
  if (fatalStart) {
    player::finishOrders();
    search.result = SearchResult::kFatalStart;
    return search;
  }
  StateStore store;
  clearStates(store, std::min<std::size_t>(limit, std::size_t{1} << 16));
  std::string bytes;
  encodeState(world, start, bytes);
  bool added = false;
  internState(store, bytes, kNoState, 0, true, added);
  std::vector<bool> goal{false};
  std::vector<std::uint64_t> edgeStart{0};
  std::vector<StateId> edges;
  StateId solution = kNoState;
  bool limitReached = false;
  int depth = 0;
  std::size_t layerEnd = 1;
  static bool hooked = false;
  if (!hooked) {
    platform::atProgramExit(onExitDuringSearch);
    hooked = true;
  }
  searching = Searching{true, &store, &orders};
  std::size_t peak = 0;
  bool stopped = false;  // at the solution, as asked
  for (StateId id = 0; id < store.count() && !limitReached && !stopped; ++id) {
    if (id == layerEnd) {
      ++depth;
      layerEnd = store.count();
    }
    if (progress != nullptr && id % kProgressEvery == 0) progress(store.count(), depth);
    if (!goal[id]) {
      player::Snapshot from = decodeState(world, stateBytes(store, id));
      std::size_t first = edges.size();
      bool inPlace = false;
      for (std::size_t k = 0; k < orders.size(); ++k) {
        searching.state = id;
        searching.order = k;
        player::Snapshot after;
        player::OrderEnd end =
            player::playPreparedOrder(from, prepared[k], after, nullptr, inPlace);
        // Most orders change nothing: no need to look the state up, nor to
        // put it back for the next order.
        inPlace = end == player::OrderEnd::kPrompt && after == from;
        if (inPlace) continue;
        bytes.clear();
        encodeState(world, after, bytes);
        StateId next = internState(store, bytes, id, static_cast<std::uint16_t>(k),
                                   store.count() < limit, added);
        if (next == kNoState) {
          limitReached = true;
          break;
        }
        if (added) {
          goal.push_back(end == player::OrderEnd::kEndLocation);
          if (goal.back() && solution == kNoState) {
            solution = next;
            stopped = until == SearchEnd::kSolution;
          }
        }
        // Starting again after a death is no way out of a lost game: the
        // player loses all that was done.
        if (end != player::OrderEnd::kRestart && next != id &&
            std::find(edges.begin() + static_cast<std::ptrdiff_t>(first), edges.end(), next) ==
                edges.end())
          edges.push_back(next);
      }
    }
    edgeStart.push_back(edges.size());
  }
  searching.active = false;
  player::finishOrders();
  peak = storeBytes(store) + edges.capacity() * sizeof(StateId) +
         edgeStart.capacity() * sizeof(std::uint64_t) + goal.capacity() / 8;
  search.states = store.count();
  search.complete = !limitReached && !stopped;
  search.depthDone = depth;
  if (solution != kNoState) {
    search.result = SearchResult::kSolved;
    search.solution = pathTo(store, orders, solution);
  } else {
    search.result = limitReached ? SearchResult::kLimit : SearchResult::kUnsolvable;
  }
  if (search.result == SearchResult::kSolved && search.complete) {
    std::vector<bool> live = statesThatCanWin(edgeStart, edges, goal);
    peak += edges.size() * sizeof(StateId) + (store.count() + 1) * 2 * sizeof(std::uint64_t);
    // The first state without a way out on each shortest path (what comes
    // after it is the same loss), one for each order that loses the game
    // at each location: the same mistake made with other things carried
    // or other doors open is told once, by its shortest way.
    std::vector<std::pair<std::uint16_t, db::Number>> mistakes;
    for (StateId s = 1; s < store.count(); ++s) {
      StateId p = store.parent[s];
      if (live[s] || !live[p]) continue;
      std::pair<std::uint16_t, db::Number> mistake{store.order[s],
                                                   decodeState(world, stateBytes(store, p)).here};
      if (std::find(mistakes.begin(), mistakes.end(), mistake) != mistakes.end()) continue;
      mistakes.push_back(mistake);
      if (search.deadEndPaths.size() < kDeadEndsShown)
        search.deadEndPaths.push_back(pathTo(store, orders, s));
    }
    search.deadEnds = mistakes.size();
  }
  search.bytes = peak;
  return search;
}

namespace {

bool errorsShowProgress = false;
std::chrono::steady_clock::time_point searchBegan;
std::size_t progressShown = 0;  // the length of the progress line on the screen

void showProgress(std::size_t states, int depth) {
  if (std::chrono::steady_clock::now() - searchBegan < kProgressAfter) return;
  std::string line = platform::fillText(msg::kSolveProgress, {states, depth});
  std::size_t length = line.size();
  if (line.size() < progressShown) line.append(progressShown - line.size(), ' ');
  progressShown = length;
  printErrorText("\r" + line);
}

void clearProgress() {
  if (progressShown == 0) return;
  printErrorText("\r" + std::string(progressShown, ' ') + "\r");
  progressShown = 0;
}

// The --limite word: a whole number of states from 1 to kLargestStateLimit.
bool parseLimit(const std::string& word, std::size_t& limit) {
  if (word.empty() || word.size() > 10) return false;
  std::size_t n = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  if (n < 1 || n > kLargestStateLimit) return false;
  limit = n;
  return true;
}

}  // namespace

int runSolve(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {{"-o", true}, {"--limite", true}}, 1);
  if (!parsed.ok) return usageError(kCommandName, parsed.error);
  const std::string& name = parsed.positional[0];
  std::size_t limit = kDefaultStateLimit;
  if (const std::string* word = parsed.option("--limite"); word && !parseLimit(*word, limit))
    return usageError(kCommandName,
                      platform::fillText(msg::kBadLimit, {kLargestStateLimit, *word}));
  const std::string* output = parsed.option("-o");
  if (output != nullptr && refuseOutputOverInput(*output, gameReads(name, ""))) return 2;
  db::World world;
  db::FileResult loaded = db::loadWorld(name, world, db::LoadMode::kPlayer);
  if (!loaded.ok) {
    printError(loaded.unfinished ? platform::fillText(msg::kCannotPlayUnfinished, {name})
                                 : loaded.reason);
    return 1;
  }
  errorsShowProgress = errorsGoToTerminal();
  searchBegan = std::chrono::steady_clock::now();
  Search search = searchGame(world, limit, errorsShowProgress ? showProgress : nullptr);
  clearProgress();
  switch (search.result) {
    case SearchResult::kFatalStart:
      printErrorLine(platform::fillText(msg::kFatalStart, {name}));
      return 1;
    case SearchResult::kUnsolvable:
      printErrorLine(platform::fillText(msg::kUnsolvable, {name, search.states}));
      return 1;
    case SearchResult::kLimit:
      printErrorLine(platform::fillText(msg::kLimitUnsolved, {name, limit, search.depthDone}));
      return 3;
    case SearchResult::kSolved:
      break;
  }
  std::string text = recordedTranscript(name, search.solution);
  if (output != nullptr) {
    if (!writeTranscript(*output, text)) return 1;
  } else if (!writeOutputBytes(text)) {
    printError(msg::kCannotWriteStandardOutput);
    return 1;
  }
  std::size_t n = search.solution.size();
  printErrorLine(platform::fillText(
      msg::kSolved, {n, n == 1 ? msg::kCommandWord : msg::kCommandsWord, search.states}));
  for (const std::vector<std::string>& path : search.deadEndPaths)
    printErrorLine(platform::fillText(msg::kDeadEnd, {name, joined(path)}));
  if (search.deadEnds > search.deadEndPaths.size())
    printErrorLine(platform::fillText(msg::kMoreDeadEnds,
                                      {name, search.deadEnds - search.deadEndPaths.size()}));
  if (!search.complete) printErrorLine(platform::fillText(msg::kLimitDeadEnds, {name, limit}));
  finishOutput();
  return 0;
}

}  // namespace vorn
