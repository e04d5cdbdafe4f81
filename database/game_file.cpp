// The game file's writer and reader.
#include "database/game_file.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "database/messages.h"
#include "database/text_rules.h"
#include "platform/dos_files.h"
#include "platform/memory_advice.h"
#include "platform/text_fill.h"

namespace db {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr char kCtrlZ = 26;
constexpr int kZone = 14;
constexpr int kHeaderNumbers = 6;
// What a text's allocation takes beyond its characters, at most: the
// allocator's header and rounding, and the string's closing zero.
constexpr std::size_t kStringOverhead = 32;

// How many entries a count of the header makes the writer write: the count
// rounded, never below 0 (a count the reader would refuse is still written
// as held, so the file shows what the world says).
std::size_t entriesToWrite(Number count, std::size_t cap) {
  long long n = roundHalfEven(count);
  if (n < 0) return 0;
  if (static_cast<unsigned long long>(n) > cap) return cap;
  return static_cast<std::size_t>(n);
}

void appendLine(std::string& out, std::string_view text) {
  out += text;
  out += kLineEnd;
}

// A text as the reader will take it back: a CR, an LF or a Ctrl-Z in a
// text would end the line or the whole file on reading, so each is written
// as a blank and the rest of the file stays readable.
void appendText(std::string& out, std::string_view text) {
  std::size_t start = out.size();
  out += text;
  for (std::size_t i = start; i < out.size(); ++i)
    if (out[i] == '\r' || out[i] == '\n' || out[i] == kCtrlZ) out[i] = ' ';
}

void appendTextLine(std::string& out, std::string_view text) {
  appendText(out, text);
  out += kLineEnd;
}

// A phrase is read back as a text item, which ends at a comma and drops
// leading blanks; such a phrase is written in double quotes so that it
// reads back whole instead of shifting every later item. (One holding a
// double quote cannot be quoted and is written as stored.) Phrases the
// editor makes never need quotes and are written exactly as stored.
void appendPhraseLine(std::string& out, std::string_view phrase) {
  bool quoted = !phrase.empty() &&
                (phrase.front() == ' ' || phrase.find(',') != std::string_view::npos) &&
                phrase.find('"') == std::string_view::npos;
  if (quoted) out += '"';
  appendText(out, phrase);
  if (quoted) out += '"';
  out += kLineEnd;
}

bool isWhole(Number n) { return std::isfinite(n) && n == std::floor(n); }

// A count written as the reason shows it ("-3", "2.5", "1E+30").
std::string countText(Number n) {
  std::string text = numberText(n);
  text.pop_back();
  if (text[0] == ' ') text.erase(0, 1);
  return text;
}

FileResult failure(std::string reason) {
  FileResult result;
  result.ok = false;
  result.reason = std::move(reason);
  return result;
}

// The reader's failure for an item: the end of the file came first, or a
// number item held something else.
FileResult itemFailure(const ItemReader& reader, const std::string& where) {
  return failure(
      platform::fillText(reader.atEnd() ? messages::kEndsEarly : messages::kNotNumber, {where}));
}

std::string locationWhere(std::size_t location, int field) {
  return platform::fillText(messages::kLocationItem, {location, messages::kLocationFields[field]});
}

std::string objectWhere(std::size_t object, int field) {
  return platform::fillText(messages::kObjectItem, {object, messages::kObjectFields[field]});
}

std::string actionWhere(bool atEnd, int slot, int line) {
  return platform::fillText(atEnd ? messages::kActionItem : messages::kActionWhere, {slot, line});
}

// Refuses a location or object count that is not a whole number of 0 or
// more, or that the bytes left could not hold at `bytesEach` per entry.
bool checkCount(Number count, const messages::TableName& table, int limit, std::size_t room,
                std::size_t bytesEach, FileResult& result) {
  std::string given = countText(count);
  if (!isWhole(count) || count < 0) {
    result = failure(platform::fillText(messages::kBadCountNotWhole, {given, table.plural}));
    return false;
  }

  // The table sizes are ints; no file holds that many entries anyway.
  std::size_t capacity = room / bytesEach;
  if (capacity > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    capacity = static_cast<std::size_t>(std::numeric_limits<int>::max());
  if (static_cast<double>(count) > static_cast<double>(capacity)) {
    result =
        failure(platform::fillText(messages::kBadCountTooLarge, {given, table.plural, capacity}));
    return false;
  }
  if (count > static_cast<Number>(limit)) {
    result =
        failure(platform::fillText(messages::kBadCountOverLimit, {given, table.plural, limit}));
    return false;
  }
  return true;
}

// Counts lines up to the start of each item as the reader moves on; the
// offsets it is asked about never go back.
struct LineCounter {
  std::string_view bytes;
  std::size_t pos = 0;
  int line = 1;

  int lineAt(std::size_t offset) {
    for (; pos < offset && pos < bytes.size(); ++pos) {
      if (bytes[pos] == '\n' ||
          (bytes[pos] == '\r' && (pos + 1 >= bytes.size() || bytes[pos + 1] != '\n')))
        ++line;
    }
    return line;
  }
};

// The offset at which the next item begins once the reader has passed what
// it skips before it: blanks (and for numbers tabs and line ends).
std::size_t itemStart(const ItemReader& reader, bool number) {
  std::size_t at = reader.pos;
  while (at < reader.bytes.size()) {
    char c = reader.bytes[at];
    if (c == ' ' || (number && (c == '\t' || c == '\r' || c == '\n'))) {
      ++at;
    } else {
      break;
    }
  }
  return at;
}

// Records the line of the next item in `*slot` when lines are wanted.
void noteLine(LineCounter& counter, const ItemReader& reader, bool number, int* slot) {
  if (slot != nullptr) *slot = counter.lineAt(itemStart(reader, number));
}

}  // namespace

std::string titleFileName(std::string_view gameName) {
  std::size_t end = gameName.size();
  while (end > 0 && gameName[end - 1] == ' ') --end;
  return std::string(gameName.substr(0, end)) + ".tlt";
}

std::string headerLine(const World& world) {
  const Number numbers[kHeaderNumbers] = {world.headerReserved, world.nextCommandSlot,
                                          world.finished,       world.objectCount,
                                          world.locationCount,  world.carryLimit};
  std::string line;
  for (int i = 0; i < kHeaderNumbers; ++i) {
    line += numberText(numbers[i]);
    if (i + 1 < kHeaderNumbers) line.append(kZone - line.size() % kZone, ' ');
  }
  return line;
}

std::string worldFileText(const World& world) {
  std::size_t locations = entriesToWrite(world.locationCount, 1u << 30);
  std::size_t objects = entriesToWrite(world.objectCount, 1u << 30);
  std::size_t slots = entriesToWrite(world.nextCommandSlot, kCommandSlots);

  std::size_t guess = 100 + (kCommandSlots + kMessages) * 2 + slots * kActionLines * 4 * 5;
  for (std::size_t l = 1; l < world.locations.size() && l <= locations; ++l) {
    const Location& at = world.locations[l];
    guess += at.description.size() + at.normalExits.size() + at.alternativeExits.size() +
             at.picture.size() + 8;
  }
  for (std::size_t o = 1; o < world.objects.size() && o <= objects; ++o)
    guess += world.objects[o].name.size() + world.objects[o].place.size() + 4;
  for (const std::string& text : world.commandPhrase) guess += text.size();
  for (const std::string& text : world.message) guess += text.size();
  // Entries the tables do not hold are written as empty lines.
  guess += (locations + objects) * 8;

  std::string out;
  out.reserve(guess);
  appendLine(out, headerLine(world));
  for (int s = 1; s <= kCommandSlots; ++s) appendPhraseLine(out, world.commandPhrase[s]);
  for (int m = 1; m <= kMessages; ++m) appendTextLine(out, world.message[m]);
  static const Location kNoLocation;
  for (std::size_t l = 1; l <= locations; ++l) {
    const Location& at = l < world.locations.size() ? world.locations[l] : kNoLocation;
    appendTextLine(out, at.description);
    appendTextLine(out, at.normalExits);
    appendTextLine(out, at.alternativeExits);
    appendTextLine(out, at.picture);
  }
  static const Object kNoObject;
  for (std::size_t o = 1; o <= objects; ++o) {
    const Object& it = o < world.objects.size() ? world.objects[o] : kNoObject;
    appendTextLine(out, it.name);
    appendTextLine(out, it.place);
  }
  for (std::size_t s = 1; s <= slots; ++s) {
    for (int line = 1; line <= kActionLines; ++line) {
      const ActionLine& action = world.commandAction[s][line];
      appendLine(out, numberText(action.opcode));
      appendLine(out, numberText(action.operand1));
      appendLine(out, numberText(action.operand2));
      appendLine(out, numberText(action.operand3));
    }
  }
  return out;
}

bool startsLikeGameFile(std::string_view start) {
  ItemReader reader{start, 0};
  Number header[kHeaderNumbers];
  for (Number& n : header)
    if (!reader.readNumber(n)) return false;
  auto wholeIn = [](Number n, Number lowest, Number highest) {
    return isWhole(n) && n >= lowest && n <= highest;
  };
  return wholeIn(header[1], 1, kCommandSlots) && wholeIn(header[3], 0, kMaxObjects) &&
         wholeIn(header[4], 0, kMaxLocations);
}

namespace {

// One read of a game file: where the reader stands and, when the lines of
// the items are wanted, the line each began on.
struct WorldRead {
  ItemReader reader;
  LineCounter counter;
  bool wantLines = false;
  ItemLines found;

  // Records the line of the next item in `slot`, when lines are wanted.
  void note(bool number, int& slot) {
    if (wantLines) noteLine(counter, reader, number, &slot);
  }
};

// The tables the header announces.
struct WorldSizes {
  std::size_t locations = 0, objects = 0;
  int slots = 0;  // slots before the next free one, which hold actions
};

// The six header numbers into `world`, and in `sizes` the tables they
// announce once the counts are found sound.
FileResult readHeader(WorldRead& r, LoadMode mode, World& world, WorldSizes& sizes) {
  Number header[kHeaderNumbers];
  for (int i = 0; i < kHeaderNumbers; ++i) {
    r.note(true, r.found.header[i]);
    if (!r.reader.readNumber(header[i]))
      return itemFailure(r.reader, platform::fillText(messages::kHeaderItem, {i + 1}));
  }
  Number finished = header[2];
  if (mode == LoadMode::kPlayer && finished == 0) {
    FileResult result = failure(messages::kUnfinished);
    result.unfinished = true;
    return result;
  }
  Number nextSlot = header[1];
  if (!isWhole(nextSlot) || nextSlot < 1 || nextSlot > kCommandSlots)
    return failure(
        platform::fillText(messages::kBadNextSlot, {countText(nextSlot), kCommandSlots}));
  Number objectCount = header[3];
  Number locationCount = header[4];
  // Every location takes at least four line ends and every object two, so
  // a count the rest of the file cannot hold is refused before a table of
  // that size is made.
  std::string_view bytes = r.reader.bytes;
  std::size_t fileEnd = bytes.find('\x1A', r.reader.pos);
  if (fileEnd == std::string_view::npos) fileEnd = bytes.size();
  std::size_t room = fileEnd - r.reader.pos;
  FileResult refused;
  if (!checkCount(locationCount, messages::kLocationTable, kMaxLocations, room, 4, refused))
    return refused;
  sizes.locations = static_cast<std::size_t>(locationCount);
  if (!checkCount(objectCount, messages::kObjectTable, kMaxObjects, room - sizes.locations * 4, 2,
                  refused))
    return refused;
  sizes.objects = static_cast<std::size_t>(objectCount);
  sizes.slots = static_cast<int>(nextSlot);

  world.headerReserved = header[0];
  world.nextCommandSlot = nextSlot;
  world.finished = finished;
  world.objectCount = objectCount;
  world.locationCount = locationCount;
  world.carryLimit = header[5];
  return FileResult{};
}

// The four fields of every location.
FileResult readLocations(WorldRead& r, World& world, const WorldSizes& sizes) {
  for (std::size_t l = 1; l <= sizes.locations; ++l) {
    Location& at = world.locations[l];
    std::string* fields[4] = {&at.description, &at.normalExits, &at.alternativeExits, &at.picture};
    for (int f = 0; f < 4; ++f) {
      if (r.wantLines) r.note(false, r.found.location[l][f]);
      if (!r.reader.readLine(*fields[f])) return itemFailure(r.reader, locationWhere(l, f));
    }
  }
  return FileResult{};
}

// The tables the header announced, then the texts after the header: every
// command's phrase, the messages, then
// the locations' and the objects' fields.
FileResult readTexts(WorldRead& r, World& world, const WorldSizes& sizes) {
  makeLocationTable(world, static_cast<int>(sizes.locations));
  makeObjectTable(world, static_cast<int>(sizes.objects));
  r.found.location.resize(r.wantLines ? sizes.locations + 1 : 0);
  r.found.object.resize(r.wantLines ? sizes.objects + 1 : 0);
  for (int s = 1; s <= kCommandSlots; ++s) {
    r.note(false, r.found.phrase[s]);
    if (!r.reader.readText(world.commandPhrase[s]))
      return itemFailure(r.reader, platform::fillText(messages::kPhraseItem, {s}));
  }
  for (int m = 1; m <= kMessages; ++m) {
    r.note(false, r.found.message[m]);
    if (!r.reader.readLine(world.message[m]))
      return itemFailure(r.reader, platform::fillText(messages::kMessageItem, {m}));
  }
  FileResult result = readLocations(r, world, sizes);
  if (!result.ok) return result;
  for (std::size_t o = 1; o <= sizes.objects; ++o) {
    Object& it = world.objects[o];
    std::string* fields[2] = {&it.name, &it.place};
    for (int f = 0; f < 2; ++f) {
      if (r.wantLines) r.note(false, r.found.object[o][f]);
      if (!r.reader.readLine(*fields[f])) return itemFailure(r.reader, objectWhere(o, f));
    }
  }
  return FileResult{};
}

// The action lines of the slots before the next free one, four numbers
// each.
FileResult readActions(WorldRead& r, World& world, int slots) {
  for (int s = 1; s <= slots; ++s) {
    for (int line = 1; line <= kActionLines; ++line) {
      ActionLine& action = world.commandAction[s][line];
      Number* numbers[4] = {&action.opcode, &action.operand1, &action.operand2, &action.operand3};
      for (int k = 0; k < 4; ++k) {
        r.note(true, r.found.action[s][line][k]);
        if (!r.reader.readNumber(*numbers[k]))
          return itemFailure(r.reader, actionWhere(r.reader.atEnd(), s, line));
      }
    }
  }
  return FileResult{};
}

}  // namespace

FileResult parseWorld(std::string_view bytes, World& out, LoadMode mode, ItemLines* lines) {
  WorldRead r{ItemReader{bytes, 0}, LineCounter{bytes}, lines != nullptr, {}};
  World world;
  WorldSizes sizes;
  FileResult result = readHeader(r, mode, world, sizes);
  if (result.ok) {
    // The location table and the locations' texts are most of a large
    // world, and each text longer than a string holds in itself is an
    // allocation of its own: the heap they come from is grown for all of
    // them at once. The file's bytes left, and a string's overhead for each
    // line, bound what the texts take.
    std::size_t left = bytes.size() - r.reader.pos;
    platform::adviseHeapFill((sizes.locations + 1) * sizeof(Location) + left +
                             sizes.locations * 4 * kStringOverhead);
    result = readTexts(r, world, sizes);
    platform::endHeapFill();
  }
  if (result.ok) result = readActions(r, world, sizes.slots);
  if (!result.ok) return result;
  // Anything after the last action number is ignored.
  out = std::move(world);
  if (lines != nullptr) *lines = std::move(r.found);
  return FileResult{};
}

namespace {

FileResult readAndParse(std::string_view name, World& out, LoadMode mode, ItemLines* lines,
                        std::string& bytes) {
  platform::FileStatus status = platform::readDosFile(name, bytes, kLargestGameFile);
  if (!status.ok) return failure(platform::fillText(messages::kCannotOpen, {name, status.reason}));
  return parseWorld(bytes, out, mode, lines);
}

}  // namespace

FileResult loadWorld(std::string_view name, World& out, LoadMode mode, ItemLines* lines) {
  std::string bytes;
  return readAndParse(name, out, mode, lines, bytes);
}

FileResult loadWorld(std::string_view name, World& out, LoadMode mode, std::string& bytes) {
  return readAndParse(name, out, mode, nullptr, bytes);
}

FileResult saveWorld(std::string_view name, const World& world) {
  platform::FileStatus status = platform::saveFileAtomically(name, worldFileText(world));
  if (!status.ok) return failure(platform::fillText(messages::kCannotSave, {name, status.reason}));
  return FileResult{};
}

}  // namespace db
