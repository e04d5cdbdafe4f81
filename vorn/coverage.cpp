/*
 * Plays lists of orders through the player and reports which locations, commands, messages and
 * objects were never reached. startCoverage must come first, since it stores the world and sizes
 * the tables; each coverOrders call then adds its marks to the same `reached`, and coverageReport
 * reads the total.
 */
#include "vorn/coverage.h"

#include "lineinput/line_input.h"
#include "platform/text_fill.h"
#include "player/author_commands.h"
#include "player/order_step.h"
#include "player/player_state.h"
#include "vorn/messages.h"

namespace vorn {

namespace {

// The longest first words of an entry shown, in characters.
constexpr std::size_t kFirstWordsLength = 50;

// What was reached, by number (element 0 unused).
struct Reached {
  db::World world;
  std::vector<bool> locations, commands, messages, objects;
};

// Kept at file level because the observers handed to the player receive a number and nothing else.
Reached reached;

void mark(std::vector<bool>& seen, long n) {
  // Numbers outside the table are dropped, among them 0, whose element is unused.
  if (n >= 1 && n < static_cast<long>(seen.size())) seen[static_cast<std::size_t>(n)] = true;
}

void noteCommand(int slot) { mark(reached.commands, slot); }
void noteMessage(int message) { mark(reached.messages, message); }

void noteState(const player::Snapshot& s) {
  mark(reached.locations, static_cast<long>(s.here));
  for (std::size_t o = 1; o < s.carried.size(); ++o)
    if (s.carried[o]) mark(reached.objects, static_cast<long>(o));
}

// The first words of a text, cut at a word's end.
std::string firstWords(const std::string& text) {
  if (text.size() <= kFirstWordsLength) return text;
  // Finds the last blank at position 50 or before, so at most 50 characters stay. With no blank,
  // or just one at the very start, the text is cut inside a word.
  std::size_t cut = text.rfind(' ', kFirstWordsLength);
  if (cut == std::string::npos || cut == 0) cut = kFirstWordsLength;
  return platform::fillText(msg::kCoverageCut, {text.substr(0, cut)});
}

// One group of the report: its heading and a line for each entry that
// counts and was never reached. An empty message or a free command slot
// is not there to reach.
struct Count {
  int of = 0, got = 0;
};

Count group(std::vector<std::string>& out, const char* heading, const std::vector<bool>& seen,
            const std::vector<std::string>& texts, bool skipEmpty) {
  Count c;
  std::vector<std::string> lines;
  for (std::size_t n = 1; n < seen.size(); ++n) {
    // `texts` must be numbered like `seen`. A skipped entry counts in neither total.
    if (skipEmpty && texts[n].empty()) continue;
    ++c.of;
    if (seen[n]) {
      ++c.got;
      continue;
    }
    lines.push_back(platform::fillText(msg::kCoverageEntry, {n, firstWords(texts[n])}));
    // Right-aligned numbers, as vorn test shows its line numbers.
    std::string number = std::to_string(n);
    // Number 7 gets four blanks and a number of five digits none. The comparison keeps the
    // unsigned subtraction from wrapping on longer ones.
    lines.back().insert(0, std::string(number.size() < 5 ? 5 - number.size() : 0, ' '));
  }
  // A group with everything reached shows no heading, but its count still goes into the summary.
  if (lines.empty()) return c;
  out.push_back(platform::fillText(heading, {lines.size()}));
  out.insert(out.end(), lines.begin(), lines.end());
  return c;
}

}  // namespace

void startCoverage(const db::World& world) {
  reached = Reached{};
  reached.world = world;
  reached.locations.assign(world.locations.size(), false);
  reached.commands.assign(db::kCommandSlots + 1, false);
  reached.messages.assign(db::kMessages + 1, false);
  reached.objects.assign(world.objects.size(), false);
}

void coverOrders(const std::vector<std::string>& orders) {
  // The observers are set before startOrders so that what they report during the start is marked
  // too.
  player::observeCommands(noteCommand);
  player::observeMessages(noteMessage);
  bool fatalStart = false;
  player::Snapshot state = player::startOrders(reached.world, fatalStart);
  noteState(state);
  for (const std::string& line : orders) {
    // After a fatal start no order is played; the starting state has been noted already.
    if (fatalStart) break;
    std::string answer = lineinput::textAnswer(line);
    if (answer.empty()) continue;
    player::Snapshot after;
    // On a restart the fatal location is marked separately, in addition to the one `after` holds.
    if (player::playOrder(state, answer, after) == player::OrderEnd::kRestart)
      mark(reached.locations, static_cast<long>(player::fatalLocation()));
    noteState(after);
    state = std::move(after);
  }
  player::finishOrders();
  // Detached again, so that later play outside this function leaves no marks.
  player::observeCommands(nullptr);
  player::observeMessages(nullptr);
}

std::vector<std::string> coverageReport() {
  const db::World& w = reached.world;
  std::vector<std::string> locations(w.locations.size()),
      commands(w.commandPhrase.begin(), w.commandPhrase.end()),
      messages(w.message.begin(), w.message.end()), objects(w.objects.size());
  for (std::size_t n = 1; n < w.locations.size(); ++n) locations[n] = w.locations[n].description;
  for (std::size_t n = 1; n < w.objects.size(); ++n) objects[n] = w.objects[n].name;
  std::vector<std::string> out;
  // Locations and objects count even with an empty text, whereas an empty phrase or message is
  // left out.
  Count l = group(out, msg::kCoverageLocations, reached.locations, locations, false);
  Count c = group(out, msg::kCoverageCommands, reached.commands, commands, true);
  Count m = group(out, msg::kCoverageMessages, reached.messages, messages, true);
  Count o = group(out, msg::kCoverageObjects, reached.objects, objects, false);
  out.push_back(platform::fillText(msg::kCoverageSummary,
                                   {l.got, l.of, c.got, c.of, m.got, m.of, o.got, o.of}));
  return out;
}

}  // namespace vorn
