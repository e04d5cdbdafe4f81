// The writer of a world's source. Everything a game file holds is written,
// in the forms of source_language; the comments are made from the world,
// so writing the source of the same world always gives the same text.
#include "vorn/source_export.h"

#include <set>
#include <vector>

#include "database/actions.h"
#include "database/game_file.h"
#include "database/text_rules.h"
#include "platform/cp850.h"
#include "platform/dos_files.h"
#include "platform/text_fill.h"
#include "player/typed_lines.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/own_files.h"
#include "vorn/source_language.h"
#include "vorn/source_lexer.h"
#include "vorn/vorn.h"

namespace vorn {

namespace {

using namespace source;

// The names of a source with names, "" where an entry has none.
struct Names {
  std::vector<std::string> location;  // [0..locations]
  std::vector<std::string> object;    // [0..objects]
  std::string message[db::kMessages + 1];
  std::string value[db::kValues + 1];
};

const Names* gNames = nullptr;  // the names of the source being written, if any

// The name a number of `kind` selects, or "": only an entry's exact
// number stands for its name, so that the game file keeps the very number.
const std::string& nameOf(db::Operand kind, db::Number n) {
  static const std::string kNone;
  // No table is larger than the locations' (kMaxLocations), so a larger
  // number names nothing; the bound comes first, so the conversion below
  // is always of a number a long long holds.
  if (gNames == nullptr || !(n >= 1 && n <= db::kMaxLocations) ||
      n != static_cast<db::Number>(static_cast<long long>(n)))
    return kNone;
  long long entry = static_cast<long long>(n);
  auto pick = [entry](const auto& table, long long size) -> const std::string& {
    return entry < size ? table[static_cast<std::size_t>(entry)] : kNone;
  };
  switch (kind) {
    case db::Operand::kLocation:
      return pick(gNames->location, static_cast<long long>(gNames->location.size()));
    case db::Operand::kObject:
      return pick(gNames->object, static_cast<long long>(gNames->object.size()));
    case db::Operand::kMessage:
      return pick(gNames->message, db::kMessages + 1);
    case db::Operand::kValue:
      return pick(gNames->value, db::kValues + 1);
    default:
      return kNone;
  }
}

// A number of `kind` as the source writes it: its name, or the number.
std::string numberOrName(db::Operand kind, db::Number n) {
  const std::string& name = nameOf(kind, n);
  return name.empty() ? numberForm(n) : name;
}

// " @name" after an entry's number, or nothing.
std::string headName(db::Operand kind, std::size_t n) {
  const std::string& name = nameOf(kind, static_cast<db::Number>(n));
  return name.empty() ? "" : " " + name;
}

// A lower-case letter for a name, from a CP850 byte's character.
char32_t lowerCase(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  return c;
}

// "@first_words" of a text: its first three words of letters and digits
// that say something (not one of kNameSkippedWords nor of one or two
// letters, unless it has no other), or "@fallback_N" for a text without
// any word; made unique in `taken`.
std::string makeName(std::string_view cp850, const char* fallback, int number,
                     std::set<std::string>& taken) {
  constexpr std::size_t kWords = 3;
  std::vector<std::string> words, telling;
  std::vector<int> lengths;
  bool inWord = false;
  for (unsigned char byte : cp850) {
    char32_t c = lowerCase(platform::cp850ToUnicode(byte));
    if (c == '_' || !isNameCharacter(c)) {
      inWord = false;
      continue;
    }
    if (!inWord) {
      words.emplace_back();
      lengths.push_back(0);
    }
    inWord = true;
    platform::appendUtf8(c, words.back());
    ++lengths.back();
  }
  for (std::size_t w = 0; w < words.size(); ++w) {
    bool skipped = lengths[w] <= 2;
    for (std::string_view word : kNameSkippedWords)
      if (words[w] == word) skipped = true;
    if (!skipped) telling.push_back(words[w]);
  }
  if (telling.empty()) telling = words;
  std::string name;
  for (std::size_t w = 0; w < telling.size() && w < kWords; ++w)
    name += (w == 0 ? "" : "_") + telling[w];
  if (name.empty()) name = std::string(fallback) + "_" + std::to_string(number);
  std::string unique = std::string(1, kNameMark) + name;
  for (int n = 2; !taken.insert(unique).second; ++n)
    unique = std::string(1, kNameMark) + name + "_" + std::to_string(n);
  return unique;
}

bool emptyLocation(const db::Location& at);
bool zeroLine(const db::ActionLine& a);

// The names of every entry the source writes, and of every value a program
// line selects, in the order the source writes them.
Names makeNames(const db::World& world) {
  Names names;
  std::set<std::string> taken;
  for (int m = 1; m <= db::kMessages; ++m)
    if (!world.message[m].empty())
      names.message[m] = makeName(world.message[m], msg::kNameFallbacks[2], m, taken);
  names.location.resize(world.locations.size());
  for (std::size_t l = 1; l < world.locations.size(); ++l)
    if (!emptyLocation(world.locations[l]))
      names.location[l] = makeName(world.locations[l].description, msg::kNameFallbacks[0],
                                   static_cast<int>(l), taken);
  names.object.resize(world.objects.size());
  for (std::size_t o = 1; o < world.objects.size(); ++o) {
    const db::Object& it = world.objects[o];
    if (!it.name.empty() || !it.place.empty())
      names.object[o] = makeName(it.name, msg::kNameFallbacks[1], static_cast<int>(o), taken);
  }
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    for (int l = 1; l <= db::kActionLines; ++l) {
      const db::ActionLine& a = world.commandAction[s][l];
      const db::ActionInfo* info = db::actionInfo(db::wholeOpcode(a.opcode));
      if (info == nullptr || zeroLine(a)) continue;
      const db::Number operands[3] = {a.operand1, a.operand2, a.operand3};
      for (int k = 0; k < info->operandCount; ++k) {
        db::Number n = operands[k];
        if (info->operands[k] != db::Operand::kValue || n < 1 || n > db::kValues ||
            n != static_cast<db::Number>(static_cast<int>(n)))
          continue;
        std::string& name = names.value[static_cast<int>(n)];
        if (name.empty()) name = makeName("", msg::kNameFallbacks[3], static_cast<int>(n), taken);
      }
    }
  }
  return names;
}

// CP850 text (a fixed text or a world's text in a comment) as UTF-8;
// control bytes become blanks so that a comment stays one plain line.
std::string utf8(std::string_view cp850) {
  std::string out;
  for (unsigned char c : cp850) {
    if (c < 32 || c == 127) c = ' ';
    platform::appendUtf8(platform::cp850ToUnicode(c), out);
  }
  return out;
}

// The first words of a text, for a comment: a few words, cut with "...".
std::string firstWords(std::string_view cp850) {
  // Whichever limit is met first ends the text. "Un bosquecillo de pinos altos" stops after four
  // words at byte 24 of 29 and gives "Un bosquecillo de pinos...".
  constexpr int kWords = 4;
  constexpr std::size_t kLength = 32;
  std::size_t start = cp850.find_first_not_of(' ');
  if (start == std::string_view::npos) return "";
  std::string_view text = cp850.substr(start);
  std::size_t end = 0;
  int words = 0;
  while (end < text.size() && words < kWords && end < kLength) {
    std::size_t blank = text.find(' ', end);
    if (blank == std::string_view::npos) blank = text.size();
    end = blank;
    ++words;
    while (end < text.size() && text[end] == ' ') ++end;
  }
  // The loop takes a whole word before it tests the length, so a word of 40 bytes leaves end at
  // 40. Cutting here, while the text is still CP850, cannot split a character; after the
  // conversion to UTF-8 it could.
  if (end > kLength) end = kLength;
  std::string_view shown = text.substr(0, end);
  // The loop also skipped the blanks after the last word, so a text of four short words and a
  // trailing blank does not count as cut.
  bool cut = end < text.size();
  // A cut text ends in "..." straight after its last word, without the
  // blank or punctuation that stood there.
  while (!shown.empty() &&
         (shown.back() == ' ' ||
          (cut && std::string_view(".,;:").find(shown.back()) != std::string_view::npos)))
    shown.remove_suffix(1);
  std::string out = utf8(shown);
  if (cut) out += "...";
  return out;
}

// What the entry a number selects holds, for a comment: its first words,
// or that it is empty or does not exist. Empty for numbers that select no
// entry (values, plain numbers).
std::string entryBody(const db::World& world, db::Operand kind, db::Number n) {
  // Game numbers need not be whole, so the number is rounded before it selects an entry. Index 0
  // of the world's tables is no entry: 0 has a note of its own for locations and messages, and
  // counts as missing for objects.
  long long entry = db::roundHalfEven(n);
  const std::string* text = nullptr;
  if (kind == db::Operand::kLocation) {
    if (entry == 0) return utf8(msg::kNoteNoLocation);
    if (entry >= 1 && entry < static_cast<long long>(world.locations.size()))
      text = &world.locations[entry].description;
  } else if (kind == db::Operand::kObject) {
    if (entry >= 1 && entry < static_cast<long long>(world.objects.size()))
      text = &world.objects[entry].name;
  } else if (kind == db::Operand::kMessage) {
    if (entry == 0) return utf8(msg::kNoteEmptyLine);
    if (entry >= 1 && entry <= db::kMessages) text = &world.message[entry];
  } else {
    return "";
  }
  if (text == nullptr) return utf8(msg::kNoteMissing);
  std::string words = firstWords(*text);
  // A text that is empty or all blanks gets a note too, so that an empty result is left to mean
  // "this kind of operand selects no entry", which entryNote tests for.
  return words.empty() ? utf8(msg::kNoteEmpty) : words;
}

// "localidad 5: Un bosquecillo de..." for a number that selects an entry.
std::string entryNote(const db::World& world, db::Operand kind, db::Number n) {
  if (!nameOf(kind, n).empty()) return "";
  std::string body = entryBody(world, kind, n);
  if (body.empty()) return "";
  return utf8(msg::kOperandNames[static_cast<int>(kind)]) + " " + numberForm(n) + ": " + body;
}

// The note runs to the end of the line, so it must hold no line end and nothing of the source may
// be added after it on that line.
void appendComment(std::string& out, const std::string& note) {
  if (!note.empty()) out += "  # " + note;
}

// The numbers of the header, by name.
void writeHeader(std::string& out, const db::World& world, int defaultFreeSlot) {
  out += "# " + utf8(msg::kSourceBanner1) + "\n";
  out += "# " + utf8(msg::kSourceBanner2) + "\n\n";
  auto value = [&out](std::string_view word, db::Number n, const char* note) {
    out += std::string(word) + " " + numberForm(n);
    if (note != nullptr) appendComment(out, utf8(note));
    out += "\n";
  };
  value(kWordLocations, world.locationCount, nullptr);
  value(kWordObjects, world.objectCount, nullptr);
  value(kWordCarry, world.carryLimit, msg::kNoteCarry);
  value(kWordFinished, world.finished, msg::kNoteFinished);
  if (world.headerReserved != 0) value(kWordReserved, world.headerReserved, msg::kNoteReserved);
  // Written only when it differs from what a source without it would get. With the last program in
  // slot 3 the default is 4: a world that holds 4 gets no line, one that holds 7 does.
  if (world.nextCommandSlot != static_cast<db::Number>(defaultFreeSlot))
    value(kWordFreeSlot, world.nextCommandSlot, msg::kNoteFreeSlot);
}

void writeSectionTitle(std::string& out, const char* title) { out += "\n# " + utf8(title) + "\n"; }

// "salidas norte 2 sur 3  # ..." for an exit code; nothing for an empty one.
void writeExits(std::string& out, const db::World& world, std::string_view word,
                std::string_view code) {
  if (code.empty()) return;
  out += "  " + std::string(word);
  std::string note;
  if (isDirectionCode(code)) {
    int fields[4];
    bool any = false;
    for (int d = 0; d < 4; ++d) {
      fields[d] = (code[2 * d] - '0') * 10 + (code[2 * d + 1] - '0');
      if (fields[d] == 0) continue;
      any = true;
      const std::string& name = nameOf(db::Operand::kLocation, static_cast<db::Number>(fields[d]));
      out += " " + std::string(kDirections[d]) + " " +
             (name.empty() ? std::to_string(fields[d]) : name);
      if (!name.empty()) continue;
      std::string part = std::string(kDirections[d]) + " " + std::to_string(fields[d]) + ": ";
      if (fields[d] == 99 && d == 0)
        part += utf8(msg::kNoteEndLocation);
      else if (fields[d] == 99 && d == 2)
        part += utf8(msg::kNoteFatalLocation);
      else
        part += entryBody(world, db::Operand::kLocation, static_cast<db::Number>(fields[d]));
      note += (note.empty() ? "" : "; ") + part;
    }
    if (!any) out += " " + std::string(kWordNone);
  } else {
    out += " " + textForm(code);
    db::Exits exits = db::decodeExits(code);
    const db::Number fields[4] = {exits.north, exits.east, exits.south, exits.west};
    note = utf8(msg::kNotePlayerReads);
    bool any = false;
    for (int d = 0; d < 4; ++d) {
      if (fields[d] == 0) continue;
      note +=
          std::string(any ? ", " : " ") + std::string(kDirections[d]) + " " + numberForm(fields[d]);
      any = true;
    }
    if (!any) note += " " + std::string(kWordNone);
  }
  appendComment(out, note);
  out += "\n";
}

// A skipped location leaves no trace in the source, so every part has to be at its default; one
// with nothing but a picture is still written.
bool emptyLocation(const db::Location& at) {
  return at.description.empty() && at.normalExits.empty() && at.alternativeExits.empty() &&
         at.picture == db::kNoPicture;
}

void writeLocations(std::string& out, const db::World& world) {
  bool titled = false;
  for (std::size_t l = 1; l < world.locations.size(); ++l) {
    const db::Location& at = world.locations[l];
    if (emptyLocation(at)) continue;
    if (!titled) writeSectionTitle(out, msg::kSectionLocations);
    titled = true;
    out += "\n" + std::string(kWordLocation) + " " + std::to_string(l) +
           headName(db::Operand::kLocation, l) + " " + textForm(at.description) + "\n";
    writeExits(out, world, kWordExits, at.normalExits);
    writeExits(out, world, kWordAlternative, at.alternativeExits);
    if (at.picture != db::kNoPicture)
      out += "  " + std::string(kWordPicture) + " " + textForm(at.picture) + "\n";
  }
}

void writeObjects(std::string& out, const db::World& world) {
  bool titled = false;
  for (std::size_t o = 1; o < world.objects.size(); ++o) {
    const db::Object& it = world.objects[o];
    if (it.name.empty() && it.place.empty()) continue;
    if (!titled) writeSectionTitle(out, msg::kSectionObjects);
    titled = true;
    out += "\n" + std::string(kWordObject) + " " + std::to_string(o) +
           headName(db::Operand::kObject, o) + " " + textForm(it.name) + "\n";
    if (it.place.empty()) continue;
    db::Number value = 0;
    out += "  " + std::string(kWordPlace) + " ";
    if (isNumberPlace(it.place, &value)) {
      out += numberOrName(db::Operand::kLocation, value);
      if (nameOf(db::Operand::kLocation, value).empty())
        appendComment(out, entryBody(world, db::Operand::kLocation, value));
    } else {
      out += textForm(it.place);
      appendComment(out, utf8(msg::kNotePlayerReadsPlace) + numberForm(db::textToNumber(it.place)));
    }
    out += "\n";
  }
}

bool zeroLine(const db::ActionLine& a) {
  return a.opcode == 0 && a.operand1 == 0 && a.operand2 == 0 && a.operand3 == 0;
}

int lastProgramLine(const db::ActionTable& actions) {
  int last = 0;
  for (int l = 1; l <= db::kActionLines; ++l)
    if (!zeroLine(actions[l])) last = l;
  return last;
}

void writeProgramLine(std::string& out, const db::World& world, const db::ActionLine& a) {
  const db::Number operands[3] = {a.operand1, a.operand2, a.operand3};
  int shown = 0;
  for (int k = 0; k < 3; ++k)
    if (operands[k] != 0) shown = k + 1;
  out += "  ";
  const db::ActionInfo* info = db::actionInfo(db::wholeOpcode(a.opcode));
  std::string note;
  if (info != nullptr) {
    out += std::string(info->keyword);
    if (shown < info->operandCount) shown = info->operandCount;
    for (int k = 0; k < shown; ++k) {
      if (k >= info->operandCount) {
        out += " " + numberForm(operands[k]);
        continue;
      }
      out += " " + numberOrName(info->operands[k], operands[k]);
      std::string part = entryNote(world, info->operands[k], operands[k]);
      if (!part.empty()) note += (note.empty() ? "" : "; ") + part;
    }
  } else {
    out += std::string(kWordRawLine) + " " + numberForm(a.opcode);
    for (int k = 0; k < shown; ++k) out += " " + numberForm(operands[k]);
    note = utf8(zeroLine(a) ? msg::kNoteEmptyProgramLine : msg::kNoteRawLine);
  }
  appendComment(out, note);
  out += "\n";
}

void writeCommands(std::string& out, const db::World& world) {
  bool titled = false;
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    const db::ActionTable& actions = world.commandAction[s];
    int last = lastProgramLine(actions);
    if (world.commandPhrase[s].empty() && last == 0) continue;
    if (!titled) writeSectionTitle(out, msg::kSectionCommands);
    titled = true;
    out += "\n" + std::string(kWordCommand) + " " + std::to_string(s) + " " +
           textForm(world.commandPhrase[s]);
    // A phrase no typed line reaches is the game's own: it is allowed
    // where it stands, so that the source still makes this game.
    if (!world.commandPhrase[s].empty() && !player::typingOf(world, s).line)
      appendComment(out, std::string(kAllowMark) + " " + std::string(kAllowWord) + " " +
                             utf8(msg::kRuleNeverTyped));
    out += "\n";
    for (int l = 1; l <= last; ++l) writeProgramLine(out, world, actions[l]);
  }
}

// The free slot a source without "libre" gets: the one after the last
// command with a program (at most 51).
int defaultFreeSlot(const db::World& world) {
  // Gaps are not looked for, and a phrase alone does not count: programs in slots 1, 2 and 5 give
  // 6, no program gives 1, and one in slot 51 gives 51.
  int last = 0;
  for (int s = 1; s <= db::kCommandSlots; ++s)
    if (lastProgramLine(world.commandAction[s]) != 0) last = s;
  return last + 1 > db::kCommandSlots ? db::kCommandSlots : last + 1;
}

}  // namespace

std::string exportSource(const db::World& world) {
  std::string out;
  writeHeader(out, world, defaultFreeSlot(world));
  if (gNames != nullptr) {
    bool titled = false;
    for (int v = 1; v <= db::kValues; ++v) {
      if (gNames->value[v].empty()) continue;
      if (!titled) {
        writeSectionTitle(out, msg::kSectionValues);
        out += "\n";
      }
      titled = true;
      out += std::string(kWordValue) + " " + std::to_string(v) + " " + gNames->value[v] + "\n";
    }
  }
  bool titled = false;
  for (int m = 1; m <= db::kMessages; ++m) {
    if (world.message[m].empty()) continue;
    if (!titled) {
      writeSectionTitle(out, msg::kSectionMessages);
      out += "\n";
    }
    titled = true;
    out += std::string(kWordMessage) + " " + std::to_string(m) +
           headName(db::Operand::kMessage, static_cast<std::size_t>(m)) + " " +
           textForm(world.message[m]) + "\n";
  }
  writeLocations(out, world);
  writeObjects(out, world);
  writeCommands(out, world);
  return out;
}

std::string exportNamedSource(const db::World& world) {
  Names names = makeNames(world);
  gNames = &names;
  std::string out = exportSource(world);
  gNames = nullptr;
  return out;
}

int runExport(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {{"-o", true}, {"--nombres", false}}, 1);
  if (!parsed.ok) return usageError("export", parsed.error);
  const std::string& name = parsed.positional[0];
  const std::string* output = parsed.option("-o");
  if (output != nullptr && refuseOutputOverInput(*output, {name})) return 2;
  std::string bytes;
  platform::FileStatus read = platform::readDosFile(name, bytes, db::kLargestGameFile);
  db::World world;
  db::FileResult loaded;
  if (!read.ok) {
    loaded.ok = false;
    loaded.reason = read.reason;
  } else {
    loaded = db::parseWorld(bytes, world, db::LoadMode::kEditor);
  }
  if (!loaded.ok) {
    printError(platform::fillText(msg::kCannotReadGame, {name, loaded.reason}));
    return kUnusableInput;
  }
  std::string text = parsed.has("--nombres") ? exportNamedSource(world) : exportSource(world);
  if (const std::string* file = parsed.option("-o")) {
    platform::FileStatus saved = platform::saveFileAtomically(*file, text);
    if (!saved.ok) {
      printError(platform::fillText(msg::kCannotWrite, {*file, saved.reason}));
      return 1;
    }
    return 0;
  }
  if (!writeOutputBytes(text)) {
    printError(msg::kCannotWriteStandardOutput);
    return 1;
  }
  return 0;
}

}  // namespace vorn
