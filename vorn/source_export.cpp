// The writer of a world's source. Everything a game file holds is written,
// in the forms of source_language; the comments are made from the world,
// so writing the source of the same world always gives the same text.
#include "vorn/source_export.h"

#include "database/actions.h"
#include "database/game_file.h"
#include "database/text_rules.h"
#include "platform/cp850.h"
#include "platform/dos_files.h"
#include "platform/text_fill.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/own_files.h"
#include "vorn/source_language.h"
#include "vorn/vorn.h"

namespace vorn {

namespace {

using namespace source;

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
  if (end > kLength) end = kLength;
  std::string_view shown = text.substr(0, end);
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
  return words.empty() ? utf8(msg::kNoteEmpty) : words;
}

// "localidad 5: Un bosquecillo de..." for a number that selects an entry.
std::string entryNote(const db::World& world, db::Operand kind, db::Number n) {
  std::string body = entryBody(world, kind, n);
  if (body.empty()) return "";
  return utf8(msg::kOperandNames[static_cast<int>(kind)]) + " " + numberForm(n) + ": " + body;
}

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
      out += " " + std::string(kDirections[d]) + " " + std::to_string(fields[d]);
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
    out += "\n" + std::string(kWordLocation) + " " + std::to_string(l) + " " +
           textForm(at.description) + "\n";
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
    out +=
        "\n" + std::string(kWordObject) + " " + std::to_string(o) + " " + textForm(it.name) + "\n";
    if (it.place.empty()) continue;
    db::Number value = 0;
    out += "  " + std::string(kWordPlace) + " ";
    if (isNumberPlace(it.place, &value)) {
      out += numberForm(value);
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
      out += " " + numberForm(operands[k]);
      if (k >= info->operandCount) continue;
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
           textForm(world.commandPhrase[s]) + "\n";
    for (int l = 1; l <= last; ++l) writeProgramLine(out, world, actions[l]);
  }
}

// The free slot a source without "libre" gets: the one after the last
// command with a program (at most 51).
int defaultFreeSlot(const db::World& world) {
  int last = 0;
  for (int s = 1; s <= db::kCommandSlots; ++s)
    if (lastProgramLine(world.commandAction[s]) != 0) last = s;
  return last + 1 > db::kCommandSlots ? db::kCommandSlots : last + 1;
}

}  // namespace

std::string exportSource(const db::World& world) {
  std::string out;
  writeHeader(out, world, defaultFreeSlot(world));
  bool titled = false;
  for (int m = 1; m <= db::kMessages; ++m) {
    if (world.message[m].empty()) continue;
    if (!titled) {
      writeSectionTitle(out, msg::kSectionMessages);
      out += "\n";
    }
    titled = true;
    out += std::string(kWordMessage) + " " + std::to_string(m) + " " + textForm(world.message[m]) +
           "\n";
  }
  writeLocations(out, world);
  writeObjects(out, world);
  writeCommands(out, world);
  return out;
}

int runExport(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {{"-o", true}}, 1);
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
    return 1;
  }
  std::string text = exportSource(world);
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
