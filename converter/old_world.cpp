#include "converter/old_world.h"

#include <cmath>
#include <utility>

#include "converter/messages.h"
#include "database/game_file.h"
#include "database/text_rules.h"
#include "platform/text_fill.h"

namespace cnv {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kMaxText = 255;

// The end of the data as the item reader sees it: the first Ctrl-Z or the
// end of the bytes.
std::size_t dataEnd(std::string_view bytes) {
  std::size_t z = bytes.find(kCtrlZ);
  return z == std::string_view::npos ? bytes.size() : z;
}

// Only blanks, tabs and line ends remain from `pos` to the end of the data.
// Stops at the first other byte, so a call costs what it looks at.
bool restIsBlank(std::string_view bytes, std::size_t pos) {
  for (std::size_t i = pos; i < bytes.size() && bytes[i] != kCtrlZ; ++i) {
    char c = bytes[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// The item starting at `pos` is empty: only blanks or tabs before its line
// end or comma.
bool emptyItemAt(std::string_view bytes, std::size_t pos) {
  while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t')) ++pos;
  return pos < bytes.size() && (bytes[pos] == '\r' || bytes[pos] == '\n' || bytes[pos] == ',');
}

// A count as it appears in a message: its digits, "-" when negative.
std::string shown(db::Number n) {
  std::string t = db::placeText(n);
  if (!t.empty() && t[0] == ' ') t.erase(0, 1);
  return t;
}

// Where a field of a location or an object is: `where` names the entry.
std::string fieldWhere(const char* where, int entry, const char* field) {
  return platform::fillText(where, {entry, field});
}

// Reads the items of one file in order and says where it stopped.
struct OldReader {
  db::ItemReader items;
  std::string reason;
  bool shifted = false;  // text stood where an action number belongs

  bool fail(std::string text) {
    reason = std::move(text);
    return false;
  }

  // One text item; `where` names it for a failure.
  bool text(std::string& out, const std::string& where) {
    std::size_t start = items.pos;
    if (!items.readText(out)) return fail(platform::fillText(msg::kEndsEarly, {where}));
    if (rawTextItemLength(items.bytes, start) > kMaxText)
      return fail(platform::fillText(msg::kTooLong, {kMaxText, where}));
    return true;
  }

  // One number item of the header.
  bool headerNumber(db::Number& out) {
    std::size_t start = items.pos;
    if (items.readNumber(out)) return true;
    if (restIsBlank(items.bytes, start))
      return fail(platform::fillText(msg::kEndsEarly, {msg::kInHeader}));
    return fail(platform::fillText(msg::kNotANumber, {msg::kInHeader}));
  }

  // One action number; text where a number belongs means the items are out
  // of step. So is an empty item (a blank line, or nothing between two
  // commas): a 1.x file writes every number, so an empty item here is an
  // empty text read one place too late, which the number reader would
  // otherwise pass over unseen.
  bool actionNumber(db::Number& out, int slot, int line) {
    std::size_t start = items.pos;
    std::string where = platform::fillText(msg::kInActions, {slot, line});
    if (restIsBlank(items.bytes, start)) return fail(platform::fillText(msg::kEndsEarly, {where}));
    if (emptyItemAt(items.bytes, start) || !items.readNumber(out)) {
      shifted = true;
      return fail(platform::fillText(msg::kShifted, {where, msg::kShiftedHint}));
    }
    return true;
  }
};

// A count read from the header must be a whole number, not negative.
bool validCount(db::Number n) { return std::isfinite(n) && n >= 0 && std::floor(n) == n; }

// Line ends the item reader counts twice: a CR after a CR or after an LF
// starts a second, empty line, so every later item arrives one place late.
// (CR CR LF, or LF CR where the LF is no part of a CR LF line end; an empty
// line, CR LF CR LF, is fine).
bool hasDoubledLineEnds(std::string_view bytes) {
  std::size_t end = dataEnd(bytes);
  for (std::size_t i = 1; i < end; ++i) {
    if (bytes[i] != '\r') continue;
    if (bytes[i - 1] == '\r') return true;
    if (bytes[i - 1] != '\n') continue;
    std::size_t j = i - 1;
    while (j > 0 && bytes[j - 1] == '\n') --j;
    if (j == 0 || bytes[j - 1] != '\r') return true;
  }
  return false;
}

}  // namespace

std::size_t rawTextItemLength(std::string_view bytes, std::size_t pos) {
  auto endsData = [&bytes](std::size_t i) { return i >= bytes.size() || bytes[i] == kCtrlZ; };
  auto endsLine = [&bytes](std::size_t i) { return bytes[i] == '\r' || bytes[i] == '\n'; };
  std::size_t i = pos;
  while (!endsData(i) && bytes[i] == ' ') ++i;
  if (!endsData(i) && bytes[i] == '"') {
    // A quote left open ends with its line, as the item reader has it.
    std::size_t j = i + 1;
    while (!endsData(j) && bytes[j] != '"' && !endsLine(j)) ++j;
    return j - (i + 1);
  }
  std::size_t j = i;
  while (!endsData(j) && bytes[j] != ',' && !endsLine(j)) ++j;
  return j - i;
}

namespace {

OldReadResult refusal(std::string reason) { return {false, std::move(reason)}; }

// Whether the header's counts can be read and held: whole, in the tables'
// ranges, and no more than the rest of the file could hold (the tables are
// made before they are read).
OldReadResult checkOldCounts(const db::World& w, std::string_view bytes, std::size_t pos) {
  struct Count {
    db::Number value;
    const char* name;
  } counts[] = {{w.nextCommandSlot, msg::kCountSlots},
                {w.objectCount, msg::kCountObjects},
                {w.locationCount, msg::kCountLocations}};
  for (const Count& c : counts)
    if (!validCount(c.value))
      return refusal(platform::fillText(msg::kBadCount, {c.name, shown(c.value)}));
  if (w.nextCommandSlot < 1 || w.nextCommandSlot > db::kCommandSlots)
    return refusal(
        platform::fillText(msg::kSlotOutOfRange, {shown(w.nextCommandSlot), db::kCommandSlots}));
  // Every location and object item takes at least one byte (its text, or
  // the line end or comma that ends an empty one).
  double needed = 3.0 * w.locationCount + 2.0 * w.objectCount;
  double left = static_cast<double>(dataEnd(bytes)) - static_cast<double>(pos);
  if (needed > left)
    return refusal(
        platform::fillText(msg::kCountTooLarge, {shown(w.locationCount), shown(w.objectCount)}));
  if (w.locationCount > static_cast<db::Number>(db::kMaxLocations))
    return refusal(platform::fillText(
        msg::kCountOverLimit, {shown(w.locationCount), msg::kCountLocations, db::kMaxLocations}));
  if (w.objectCount > static_cast<db::Number>(db::kMaxObjects))
    return refusal(platform::fillText(msg::kCountOverLimit,
                                      {shown(w.objectCount), msg::kCountObjects, db::kMaxObjects}));
  return {};
}

// The texts after the header: the phrases, the messages, then the
// locations' and the objects' fields (a 1.x location has no picture).
bool readOldTexts(OldReader& r, db::World& w, int locations, int objects) {
  for (int s = 1; s <= db::kCommandSlots; ++s)
    if (!r.text(w.commandPhrase[s], platform::fillText(msg::kInPhrase, {s}))) return false;
  for (int m = 1; m <= db::kMessages; ++m)
    if (!r.text(w.message[m], platform::fillText(msg::kInMessage, {m}))) return false;
  for (int l = 1; l <= locations; ++l) {
    db::Location& loc = w.locations[l];
    if (!r.text(loc.description, fieldWhere(msg::kInLocation, l, msg::kDescription)) ||
        !r.text(loc.normalExits, fieldWhere(msg::kInLocation, l, msg::kNormalExits)) ||
        !r.text(loc.alternativeExits, fieldWhere(msg::kInLocation, l, msg::kAlternativeExits)))
      return false;
    // Built, then moved: GCC 12 finds a false overlap in assigning the
    // pointer straight away (-Wrestrict).
    loc.picture = std::string(db::kNoPicture);
  }
  for (int o = 1; o <= objects; ++o) {
    db::Object& obj = w.objects[o];
    if (!r.text(obj.name, fieldWhere(msg::kInObject, o, msg::kObjectName)) ||
        !r.text(obj.place, fieldWhere(msg::kInObject, o, msg::kObjectPlace)))
      return false;
  }
  return true;
}

// The action lines of the slots before the next free one.
OldReadResult readOldActions(OldReader& r, db::World& w, std::string_view bytes, int slots) {
  for (int s = 1; s <= slots; ++s) {
    for (int l = 1; l <= db::kActionLines; ++l) {
      db::ActionLine& a = w.commandAction[s][l];
      for (db::Number* n : {&a.opcode, &a.operand1, &a.operand2, &a.operand3})
        if (!r.actionNumber(*n, s, l)) {
          // Out of step because of the line ends, not of a comma.
          if (r.shifted && hasDoubledLineEnds(bytes))
            return refusal(platform::fillText(
                msg::kShifted, {platform::fillText(msg::kInActions, {s, l}), msg::kLineEndsHint}));
          return refusal(r.reason);
        }
    }
  }
  return {};
}

}  // namespace

OldReadResult parseOldWorld(std::string_view bytes, db::World& out) {
  OldReader r{db::ItemReader{bytes, 0}, {}};
  db::World w;
  db::Number* header[] = {&w.headerReserved, &w.nextCommandSlot, &w.finished,
                          &w.objectCount,    &w.locationCount,   &w.carryLimit};
  for (db::Number* n : header)
    if (!r.headerNumber(*n)) return refusal(r.reason);
  OldReadResult counts = checkOldCounts(w, bytes, r.items.pos);
  if (!counts.ok) return counts;

  int slots = static_cast<int>(w.nextCommandSlot);
  int objects = static_cast<int>(w.objectCount);
  int locations = static_cast<int>(w.locationCount);
  db::makeLocationTable(w, locations);
  db::makeObjectTable(w, objects);
  if (!readOldTexts(r, w, locations, objects)) return refusal(r.reason);
  OldReadResult actions = readOldActions(r, w, bytes, slots);
  if (!actions.ok) return actions;
  if (!restIsBlank(bytes, r.items.pos)) {
    if (hasDoubledLineEnds(bytes))
      return refusal(platform::fillText(msg::kLeftOver, {msg::kLineEndsHint}));
    return refusal(
        platform::fillText(msg::kLeftOver, {platform::fillText(msg::kLeftOverHint, {kMaxText})}));
  }

  out = std::move(w);
  return {};
}

}  // namespace cnv
