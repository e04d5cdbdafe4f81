// The world's tables: creation, rounding and range-checked access.
#include "database/world.h"

#include <cmath>
#include <limits>
#include <string>

#include "database/messages.h"
#include "database/text_rules.h"
#include "platform/error_stop.h"
#include "platform/memory_advice.h"
#include "platform/text_fill.h"

namespace db {

namespace {

// The known plural table names and their singulars, so that the error stop
// can say "localidad 99 (hay 12 localidades)".
constexpr messages::TableName kTableNames[] = {
    messages::kLocationTable, messages::kObjectTable,     messages::kMessageTable,
    messages::kCommandTable,  messages::kActionLineTable, messages::kValueTable,
};

std::string_view singularOf(std::string_view plural) {
  for (const messages::TableName& name : kTableNames)
    if (plural == name.plural) return name.singular;
  return plural;
}

// The selecting number as the author gave it ("99", "2.5", "-1").
std::string numberAsGiven(Number n) {
  if (std::isnan(n)) return messages::kNotANumber;
  if (std::isinf(n))
    return n < 0 ? std::string("-") + messages::kInfinite : std::string(messages::kInfinite);
  std::string text = numberText(n);
  text.pop_back();
  if (text[0] == ' ') text.erase(0, 1);
  return text;
}

[[noreturn]] void outOfRange(Number n, int upperBound, std::string_view table) {
  platform::errorStop(platform::fillText(messages::kOutOfRange,
                                         {singularOf(table), numberAsGiven(n), upperBound, table}));
}

// The number of entries of a table that exists: its size less element 0.
int entriesOf(std::size_t size) { return size == 0 ? 0 : static_cast<int>(size - 1); }

template <typename T>
T& tableEntry(std::vector<T>& table, Number n, const messages::TableName& name) {
  int index = selectEntry(n, entriesOf(table.size()), name.plural);
  if (table.empty()) {
    // Entry 0 of a table that has not been made yet: a shared empty element,
    // emptied again on every call, so it always reads empty.
    static T none;
    none = T{};
    return none;
  }
  return table[static_cast<std::size_t>(index)];
}

}  // namespace

void makeLocationTable(World& world, int count) {
  if (count < 0) count = 0;
  Location fresh;
  fresh.picture = std::string(kNoPicture);
  // A large world's table fills in large pages.
  world.locations.clear();
  world.locations.reserve(static_cast<std::size_t>(count) + 1);
  platform::adviseBulkFill(world.locations.data(), world.locations.capacity() * sizeof(Location));
  world.locations.assign(static_cast<std::size_t>(count) + 1, fresh);
  world.locations[0].picture.clear();
}

void makeObjectTable(World& world, int count) {
  if (count < 0) count = 0;
  world.objects.assign(static_cast<std::size_t>(count) + 1, Object{});
}

long long roundHalfEven(Number n) {
  if (std::isnan(n)) return 0;
  double d = n;
  // Beyond this every float is whole, and the long long range ends.
  constexpr double kLimit = 9.2e18;
  if (d >= kLimit) return std::numeric_limits<long long>::max();
  if (d <= -kLimit) return std::numeric_limits<long long>::min();
  double below = std::floor(d);
  double rest = d - below;  // exact: a float's fraction fits a double
  long long whole = static_cast<long long>(below);
  if (rest > 0.5) return whole + 1;
  if (rest < 0.5) return whole;
  return (whole % 2 == 0) ? whole : whole + 1;
}

int entryIndex(Number n, int upperBound) {
  // Checked before any conversion to an integer: NaN, infinities and huge
  // values would be undefined behaviour in a cast.
  if (!std::isfinite(n) || std::fabs(n) > 1e9f) return -1;
  long long index = roundHalfEven(n);
  if (index < 0 || index > upperBound) return -1;
  return static_cast<int>(index);
}

int selectEntry(Number n, int upperBound, std::string_view table) {
  int index = entryIndex(n, upperBound);
  if (index < 0) outOfRange(n, upperBound, table);
  return index;
}

Location& locationEntry(World& world, Number n) {
  return tableEntry(world.locations, n, messages::kLocationTable);
}

Object& objectEntry(World& world, Number n) {
  return tableEntry(world.objects, n, messages::kObjectTable);
}

std::string& messageEntry(World& world, Number n) {
  return world.message[selectEntry(n, kMessages, messages::kMessageTable.plural)];
}

std::string& phraseEntry(World& world, Number n) {
  return world.commandPhrase[selectEntry(n, kCommandSlots, messages::kCommandTable.plural)];
}

ActionTable& actionsEntry(World& world, Number slot) {
  return world.commandAction[selectEntry(slot, kCommandSlots, messages::kCommandTable.plural)];
}

ActionLine& actionLineEntry(ActionTable& table, Number line) {
  return table[selectEntry(line, kActionLines, messages::kActionLineTable.plural)];
}

}  // namespace db
