// The reader of a world's source: one statement a line, read by a table of
// statement words; faults are collected, never stop the reading, and the
// world is built only from a source without any.
#include "vorn/source_import.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "database/actions.h"
#include "database/game_file.h"
#include "database/text_rules.h"
#include "platform/cp850.h"
#include "platform/dos_files.h"
#include "platform/text_fill.h"
#include "vorn/check.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/own_files.h"
#include "vorn/source_lexer.h"
#include "vorn/vorn.h"

namespace vorn {

namespace {

using source::Token;

// The numbers a program line holds after its opcode.
constexpr std::size_t kOperands = 3;
// An exit is a two-digit field of the exit code.
constexpr int kHighestExit = 99;

struct Where {
  int line = 0;
  int column = 0;
};

struct HeaderValue {
  bool given = false;
  db::Number value = 0;
  Where at;
};

struct MessageDraft {
  Where at;
  std::string text;
};

struct LocationDraft {
  Where at;
  db::Location fields;
  int fieldLine[3] = {0, 0, 0};  // salidas, alternativas, dibujo: where given
};

struct ObjectDraft {
  Where at;
  db::Object fields;
  int placeLine = 0;
};

struct CommandDraft {
  Where at;
  std::string phrase;
  db::ActionTable actions{};
  int lines = 0;
  int lineAt[db::kActionLines + 1] = {};  // where each program line stands
};

enum class Block { kNone, kLocation, kObject, kCommand };

enum HeaderField {
  kHLocations,
  kHObjects,
  kHCarry,
  kHFinished,
  kHReserved,
  kHFreeSlot,
  kHeaderFields
};

// The state of one reading.
struct Reader {
  std::vector<SourceError> errors;
  int lineNumber = 0;
  std::string_view line;
  const std::vector<Token>* tokens = nullptr;

  HeaderValue header[kHeaderFields];
  std::map<int, MessageDraft> messages;
  std::map<int, LocationDraft> locations;
  std::map<int, ObjectDraft> objects;
  std::map<int, CommandDraft> commands;
  Block block = Block::kNone;
  int current = 0;
};

Reader* gReader = nullptr;  // the reading under way, for the statement handlers

Where whereOf(std::size_t pos) {
  return Where{gReader->lineNumber, source::columnOf(gReader->line, pos)};
}

void fault(std::size_t pos, std::string text) {
  Where at = whereOf(pos);
  gReader->errors.push_back({at.line, at.column, std::move(text)});
}

void faultAt(Where at, std::string text) {
  gReader->errors.push_back({at.line, at.column, std::move(text)});
}

const std::vector<Token>& tokens() { return *gReader->tokens; }

std::string quoted(std::string_view word) {
  return platform::fillText(msg::kSourceQuoted, {source::quotedFragment(word)});
}

// Position just past the last token, for "missing" faults.
std::size_t endOfTokens() { return tokens().back().end; }

// Nothing may follow token `count - 1`.
bool noMore(std::size_t count) {
  if (tokens().size() <= count) return true;
  fault(tokens()[count].pos, msg::kSourceExtra);
  return false;
}

// Token `i` as a number.
bool numberAt(std::size_t i, db::Number& out) {
  if (i >= tokens().size()) {
    fault(endOfTokens(), platform::fillText(msg::kSourceExpectNumber, {quoted(tokens()[0].text)}));
    return false;
  }
  const Token& t = tokens()[i];
  if (t.kind != Token::kNumber) {
    fault(t.pos, platform::fillText(msg::kSourceExpectNumber, {quoted(tokens()[0].text)}));
    return false;
  }
  out = t.number;
  return true;
}

// Token `i` as a whole number lo..hi.
bool wholeAt(std::size_t i, long long lo, long long hi, int& out) {
  db::Number n = 0;
  if (!numberAt(i, n)) return false;
  const Token& t = tokens()[i];
  if (n != std::floor(n)) {
    fault(t.pos, platform::fillText(msg::kSourceNotWhole, {quoted(t.text)}));
    return false;
  }
  if (n < static_cast<db::Number>(lo) || n > static_cast<db::Number>(hi)) {
    fault(t.pos, platform::fillText(msg::kSourceRange, {lo, hi, t.text}));
    return false;
  }
  out = static_cast<int>(n);
  return true;
}

// Token `i` as a text that the game file can hold (`phrase`: as a phrase).
bool textAt(std::size_t i, bool phrase, std::string& out) {
  if (i >= tokens().size() || tokens()[i].kind != Token::kText) {
    std::size_t pos = i < tokens().size() ? tokens()[i].pos : endOfTokens();
    fault(pos, platform::fillText(msg::kSourceExpectText, {quoted(tokens()[0].text)}));
    return false;
  }
  const Token& t = tokens()[i];
  if (std::string why = source::unstorableText(t.text, phrase); !why.empty()) {
    fault(t.pos, why);
    return false;
  }
  out = t.text;
  return true;
}

void openBlock(Block block, int number) {
  gReader->block = block;
  gReader->current = number;
}

// --- Header values -------------------------------------------------------

void headerValue(HeaderField field) {
  gReader->block = Block::kNone;
  HeaderValue& value = gReader->header[field];
  const Token& word = tokens()[0];
  if (value.given) {
    fault(word.pos,
          platform::fillText(msg::kSourceAlreadyGiven, {quoted(word.text), value.at.line}));
    return;
  }
  db::Number n = 0;
  if (field == kHLocations || field == kHObjects) {
    int count = 0;
    if (!wholeAt(1, 0, field == kHLocations ? db::kMaxLocations : db::kMaxObjects, count)) return;
    n = static_cast<db::Number>(count);
  } else if (field == kHFreeSlot) {
    int slot = 0;
    if (!wholeAt(1, 1, db::kCommandSlots, slot)) return;
    n = static_cast<db::Number>(slot);
  } else if (!numberAt(1, n)) {
    return;
  }
  if (!noMore(2)) return;
  value.given = true;
  value.value = n;
  value.at = whereOf(tokens()[1].pos);
}

void locationsCount() { headerValue(kHLocations); }
void objectsCount() { headerValue(kHObjects); }
void carryLimit() { headerValue(kHCarry); }
void finished() { headerValue(kHFinished); }
void reserved() { headerValue(kHReserved); }
void freeSlot() { headerValue(kHFreeSlot); }

// --- Entries -------------------------------------------------------------

// "N TEXT" after the entry's word. On a fault the lines that follow are
// still read, into a scratch entry (number 0) that is never kept, so that
// they are checked without a fault each for being outside their block.
bool entryHead(Block block, long long hi, bool phrase, int& number, std::string& text,
               int previousLine) {
  openBlock(block, 0);
  if (!wholeAt(1, 1, hi, number)) return false;
  if (previousLine != 0) {
    fault(tokens()[1].pos, platform::fillText(msg::kSourceEntryTwice, {previousLine}));
    return false;
  }
  if (!textAt(2, phrase, text)) return false;
  if (!noMore(3)) return false;
  openBlock(block, number);
  return true;
}

// The line where the entry that token 1 numbers was written before, or 0.
template <class Drafts>
int earlierLine(const Drafts& drafts, long long hi) {
  if (tokens().size() < 2 || tokens()[1].kind != Token::kNumber) return 0;
  db::Number n = tokens()[1].number;
  if (n < 1 || n > static_cast<db::Number>(hi) || n != std::floor(n)) return 0;
  auto it = drafts.find(static_cast<int>(n));
  return it == drafts.end() ? 0 : it->second.at.line;
}

void message() {
  if (tokens().size() == 2 && tokens()[1].kind == Token::kNumber) {
    gReader->block = Block::kNone;
    fault(tokens()[0].pos, msg::kSourceMessageWithoutText);
    return;
  }
  int number = 0;
  std::string text;
  int previous = earlierLine(gReader->messages, db::kMessages);
  if (!entryHead(Block::kNone, db::kMessages, false, number, text, previous)) return;
  MessageDraft& draft = gReader->messages[number];
  draft.at = whereOf(tokens()[1].pos);
  draft.text = text;
}

void location() {
  int number = 0;
  std::string text;
  int previous = earlierLine(gReader->locations, db::kMaxLocations);
  if (!entryHead(Block::kLocation, db::kMaxLocations, false, number, text, previous)) return;
  LocationDraft& draft = gReader->locations[number];
  draft.at = whereOf(tokens()[1].pos);
  draft.fields.picture = db::kNoPicture;
  draft.fields.description = text;
}

void object() {
  int number = 0;
  std::string text;
  int previous = earlierLine(gReader->objects, db::kMaxObjects);
  if (!entryHead(Block::kObject, db::kMaxObjects, false, number, text, previous)) return;
  ObjectDraft& draft = gReader->objects[number];
  draft.at = whereOf(tokens()[1].pos);
  draft.fields.name = text;
}

void command() {
  int number = 0;
  std::string text;
  int previous = earlierLine(gReader->commands, db::kCommandSlots);
  if (!entryHead(Block::kCommand, db::kCommandSlots, true, number, text, previous)) return;
  CommandDraft& draft = gReader->commands[number];
  draft.at = whereOf(tokens()[1].pos);
  draft.phrase = text;
}

// --- Lines of a location -------------------------------------------------

bool inBlock(Block block, const char* where) {
  if (gReader->block == block) return true;
  fault(tokens()[0].pos, platform::fillText(where, {quoted(tokens()[0].text)}));
  return false;
}

// A field line given twice in one block.
bool firstTime(int& fieldLine) {
  if (fieldLine != 0) {
    fault(tokens()[0].pos,
          platform::fillText(msg::kSourceAlreadyGiven, {quoted(tokens()[0].text), fieldLine}));
    return false;
  }
  fieldLine = gReader->lineNumber;
  return true;
}

// The exit code of "salidas ..." or "alternativas ...".
bool exitCode(std::string& code) {
  const std::vector<Token>& t = tokens();
  if (t.size() < 2) {
    fault(endOfTokens(), msg::kSourceExitsForm);
    return false;
  }
  if (t[1].kind == Token::kText) {
    if (!textAt(1, false, code)) return false;
    return noMore(2);
  }
  if (t[1].kind == Token::kWord && t[1].text == source::kWordNone) {
    if (!noMore(2)) return false;
    code = "00000000";
    return true;
  }
  int fields[4] = {0, 0, 0, 0};
  bool seen[4] = {false, false, false, false};
  std::size_t i = 1;
  while (i < t.size()) {
    int direction = -1;
    for (int d = 0; d < 4; ++d)
      if (t[i].kind == Token::kWord && t[i].text == source::kDirections[d]) direction = d;
    if (direction < 0) {
      fault(t[i].pos, msg::kSourceExitsForm);
      return false;
    }
    if (seen[direction]) {
      fault(t[i].pos, platform::fillText(msg::kSourceDirectionTwice, {quoted(t[i].text)}));
      return false;
    }
    seen[direction] = true;
    if (i + 1 >= t.size() || t[i + 1].kind != Token::kNumber) {
      fault(i + 1 < t.size() ? t[i + 1].pos : endOfTokens(),
            platform::fillText(msg::kSourceExpectNumber, {quoted(t[i].text)}));
      return false;
    }
    const Token& n = t[i + 1];
    if (n.number != std::floor(n.number) || n.number < 0 || n.number > kHighestExit) {
      fault(n.pos, platform::fillText(msg::kSourceExitRange, {kHighestExit, n.text}));
      return false;
    }
    fields[direction] = static_cast<int>(n.number);
    i += 2;
  }
  code = source::directionCode(fields);
  return true;
}

void exitsLine(int field) {
  if (!inBlock(Block::kLocation, msg::kSourceOnlyInLocation)) return;
  LocationDraft& draft = gReader->locations[gReader->current];
  if (!firstTime(draft.fieldLine[field])) return;
  std::string code;
  if (!exitCode(code)) return;
  (field == 0 ? draft.fields.normalExits : draft.fields.alternativeExits) = code;
}

void normalExits() { exitsLine(0); }
void alternativeExits() { exitsLine(1); }

void picture() {
  if (!inBlock(Block::kLocation, msg::kSourceOnlyInLocation)) return;
  LocationDraft& draft = gReader->locations[gReader->current];
  if (!firstTime(draft.fieldLine[2])) return;
  std::string name;
  if (!textAt(1, false, name) || !noMore(2)) return;
  draft.fields.picture = name;
}

// --- The line of an object -----------------------------------------------

void place() {
  if (!inBlock(Block::kObject, msg::kSourceOnlyInObject)) return;
  ObjectDraft& draft = gReader->objects[gReader->current];
  if (!firstTime(draft.placeLine)) return;
  const std::vector<Token>& t = tokens();
  std::string text;
  if (t.size() >= 2 && t[1].kind == Token::kText) {
    if (!textAt(1, false, text)) return;
  } else {
    db::Number n = 0;
    if (!numberAt(1, n)) return;
    text = db::placeText(n);
  }
  if (!noMore(2)) return;
  draft.fields.place = text;
}

// --- Program lines -------------------------------------------------------

// A line of the current command's program: `opcode` 1..15 by its keyword,
// or 0 for "orden", whose first number is the opcode.
void programLine(int opcode) {
  if (!inBlock(Block::kCommand, msg::kSourceOnlyInCommand)) return;
  CommandDraft& draft = gReader->commands[gReader->current];
  const std::vector<Token>& t = tokens();
  if (draft.lines == db::kActionLines) {
    fault(t[0].pos, platform::fillText(msg::kSourceTooManyLines, {db::kActionLines}));
    return;
  }
  std::size_t firstNumber = 1;
  db::Number numbers[4] = {static_cast<db::Number>(opcode), 0, 0, 0};
  int wanted = 0;
  const db::ActionInfo* info = db::actionInfo(opcode);
  if (info == nullptr) {
    db::Number raw = 0;
    if (!numberAt(1, raw)) return;
    numbers[0] = raw;
    firstNumber = 2;
  } else {
    wanted = info->operandCount;
  }
  std::size_t given = 0;
  for (std::size_t i = firstNumber; i < t.size(); ++i) {
    if (t[i].kind != Token::kNumber) {
      fault(t[i].pos, platform::fillText(msg::kSourceExpectNumber, {quoted(t[0].text)}));
      return;
    }
    if (given == kOperands) {
      fault(t[i].pos, platform::fillText(msg::kSourceTooManyOperands, {kOperands}));
      return;
    }
    numbers[1 + given++] = t[i].number;
  }
  if (static_cast<int>(given) < wanted) {
    std::string kinds;
    for (int k = 0; k < wanted; ++k)
      kinds +=
          std::string(k == 0 ? "" : ", ") + msg::kOperandNames[static_cast<int>(info->operands[k])];
    fault(endOfTokens(),
          platform::fillText(msg::kSourceOperandsWanted, {quoted(t[0].text), wanted, kinds}));
    return;
  }
  draft.lineAt[draft.lines + 1] = gReader->lineNumber;
  db::ActionLine& line = draft.actions[++draft.lines];
  line.opcode = numbers[0];
  line.operand1 = numbers[1];
  line.operand2 = numbers[2];
  line.operand3 = numbers[3];
}

// --- The statement table ---------------------------------------------------

struct Statement {
  std::string_view word;
  void (*run)();
};

const Statement kStatements[] = {
    {source::kWordLocations, locationsCount},
    {source::kWordObjects, objectsCount},
    {source::kWordCarry, carryLimit},
    {source::kWordFinished, finished},
    {source::kWordReserved, reserved},
    {source::kWordFreeSlot, freeSlot},
    {source::kWordMessage, message},
    {source::kWordLocation, location},
    {source::kWordObject, object},
    {source::kWordCommand, command},
    {source::kWordExits, normalExits},
    {source::kWordAlternative, alternativeExits},
    {source::kWordPicture, picture},
    {source::kWordPlace, place},
};

// The opcode whose keyword is `word` (1..15), 0 for "orden", -1 for none.
int programOpcode(std::string_view word) {
  if (word == source::kWordRawLine) return 0;
  for (int op = db::kOpLoc; op <= db::kLastPredefinedOp; ++op)
    if (db::actionInfo(op)->keyword == word) return op;
  return -1;
}

void statement() {
  const std::vector<Token>& t = tokens();
  if (t[0].kind != Token::kWord) {
    fault(t[0].pos, msg::kSourceLineStart);
    return;
  }
  std::string_view word = t[0].text;
  int opcode = programOpcode(word);
  // In a program, the words of its lines come first; "mensaje N TEXT" is
  // still a message, which ends the program.
  bool messageText = t.size() >= 3 && t[2].kind == Token::kText;
  bool statementWord = false;
  for (const Statement& s : kStatements)
    if (s.word == word) statementWord = true;
  if (opcode >= 0 && (gReader->block == Block::kCommand || !statementWord) &&
      !(word == source::kWordMessage && messageText)) {
    programLine(opcode);
    return;
  }
  for (const Statement& s : kStatements) {
    if (s.word == word) {
      s.run();
      return;
    }
  }
  fault(t[0].pos, platform::fillText(msg::kSourceUnknownWord, {quoted(word)}));
}

// A line whose tokens could not all be read still opens the block its
// first word opens (into the scratch entry), or ends the block for a
// statement that stands alone, so that the lines after it are read in the
// block the author meant.
void blockOfFaultyLine(const Token& first) {
  if (first.kind != Token::kWord) return;
  const std::string& word = first.text;
  if (word == source::kWordLocation) {
    openBlock(Block::kLocation, 0);
  } else if (word == source::kWordObject) {
    openBlock(Block::kObject, 0);
  } else if (word == source::kWordCommand) {
    openBlock(Block::kCommand, 0);
  } else if (gReader->block != Block::kCommand || word == source::kWordMessage) {
    for (const Statement& s : kStatements)
      if (s.word == word && s.word != source::kWordExits && s.word != source::kWordAlternative &&
          s.word != source::kWordPicture && s.word != source::kWordPlace)
        gReader->block = Block::kNone;
  }
}

bool validUtf8(std::string_view line, std::size_t& bad) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (static_cast<unsigned char>(line[i]) < 0x80) {
      ++i;
      continue;
    }
    platform::Utf8Step step = platform::decodeUtf8(line.substr(i));
    if (step.kind != platform::Utf8Step::kChar) {
      bad = i;
      return false;
    }
    i += step.length;
  }
  return true;
}

bool hasProgram(const db::ActionTable& actions) {
  for (int l = 1; l <= db::kActionLines; ++l) {
    const db::ActionLine& a = actions[l];
    if (a.opcode != 0 || a.operand1 != 0 || a.operand2 != 0 || a.operand3 != 0) return true;
  }
  return false;
}

// The counts and the free slot, from the header or from the entries; faults
// for entries beyond a count given.
void finish(Reader& r, db::World& world, db::ItemLines& lines) {
  r.locations.erase(0);
  r.objects.erase(0);
  r.commands.erase(0);
  int locations = r.locations.empty() ? 0 : r.locations.rbegin()->first;
  int objects = r.objects.empty() ? 0 : r.objects.rbegin()->first;
  int lastProgram = 0;
  for (const auto& [slot, draft] : r.commands)
    if (hasProgram(draft.actions)) lastProgram = slot;
  int freeSlot = std::min(lastProgram + 1, db::kCommandSlots);

  // A count the header gives holds, and an entry above it is a fault.
  auto givenCount = [&r](HeaderField field, const auto& drafts, std::string_view word, int& count) {
    if (!r.header[field].given) return;
    count = static_cast<int>(r.header[field].value);
    for (const auto& [n, draft] : drafts)
      if (n > count)
        faultAt(draft.at,
                platform::fillText(msg::kSourceAboveCount,
                                   {quoted(std::string(word) + " " + std::to_string(count))}));
  };
  givenCount(kHLocations, r.locations, source::kWordLocations, locations);
  givenCount(kHObjects, r.objects, source::kWordObjects, objects);
  if (r.header[kHFreeSlot].given) {
    int slot = static_cast<int>(r.header[kHFreeSlot].value);
    for (const auto& [n, draft] : r.commands)
      if (n > slot && hasProgram(draft.actions))
        faultAt(draft.at, platform::fillText(msg::kSourceAboveFreeSlot, {slot}));
    freeSlot = slot;
  }
  if (!r.errors.empty()) return;

  world.headerReserved = r.header[kHReserved].value;
  world.nextCommandSlot = static_cast<db::Number>(freeSlot);
  world.finished = r.header[kHFinished].value;
  world.objectCount = static_cast<db::Number>(objects);
  world.locationCount = static_cast<db::Number>(locations);
  world.carryLimit = r.header[kHCarry].value;
  db::makeLocationTable(world, locations);
  db::makeObjectTable(world, objects);
  for (auto& [n, draft] : r.locations) world.locations[n] = std::move(draft.fields);
  for (auto& [n, draft] : r.objects) world.objects[n] = std::move(draft.fields);
  for (auto& [n, draft] : r.messages) world.message[n] = std::move(draft.text);
  for (auto& [n, draft] : r.commands) {
    world.commandPhrase[n] = std::move(draft.phrase);
    world.commandAction[n] = draft.actions;
  }

  // The header's numbers in the file's order: reserved, free slot,
  // finished, objects, locations, carry limit.
  const HeaderField order[6] = {kHReserved, kHFreeSlot,  kHFinished,
                                kHObjects,  kHLocations, kHCarry};
  for (int i = 0; i < 6; ++i)
    lines.header[i] = r.header[order[i]].given ? r.header[order[i]].at.line : 0;
  for (const auto& [n, draft] : r.messages) lines.message[n] = draft.at.line;
  lines.location.assign(static_cast<std::size_t>(locations) + 1, {0, 0, 0, 0});
  for (const auto& [n, draft] : r.locations) {
    int own = draft.at.line;
    lines.location[n] = {own, draft.fieldLine[0] ? draft.fieldLine[0] : own,
                         draft.fieldLine[1] ? draft.fieldLine[1] : own,
                         draft.fieldLine[2] ? draft.fieldLine[2] : own};
  }
  lines.object.assign(static_cast<std::size_t>(objects) + 1, {0, 0});
  for (const auto& [n, draft] : r.objects)
    lines.object[n] = {draft.at.line, draft.placeLine ? draft.placeLine : draft.at.line};
  for (const auto& [n, draft] : r.commands) {
    lines.phrase[n] = draft.at.line;
    for (int l = 1; l <= db::kActionLines; ++l) {
      int at = l <= draft.lines ? draft.lineAt[l] : draft.at.line;
      lines.action[n][l] = {at, at, at, at};
    }
  }
}

}  // namespace

SourceImport importSource(std::string_view utf8) {
  Reader reader;
  gReader = &reader;
  std::string_view rest = utf8;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  std::vector<Token> lineTokens;
  std::vector<source::LexError> lexErrors;
  while (!rest.empty() || reader.lineNumber == 0) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++reader.lineNumber;
    reader.line = line;
    std::size_t bad = 0;
    if (!validUtf8(line, bad)) {
      fault(bad, msg::kSourceBadUtf8);
      continue;
    }
    lineTokens.clear();
    lexErrors.clear();
    source::lexLine(line, lineTokens, lexErrors);
    for (const source::LexError& e : lexErrors) fault(e.pos, e.text);
    if (!lexErrors.empty()) {
      if (!lineTokens.empty()) blockOfFaultyLine(lineTokens[0]);
      continue;
    }
    if (lineTokens.empty()) continue;
    reader.tokens = &lineTokens;
    statement();
    if (rest.empty()) break;
  }
  SourceImport result;
  finish(reader, result.world, result.lines);
  std::stable_sort(reader.errors.begin(), reader.errors.end(),
                   [](const SourceError& a, const SourceError& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  result.errors = std::move(reader.errors);
  gReader = nullptr;
  return result;
}

std::string errorLine(std::string_view fileName, const SourceError& error) {
  return std::string(fileName) + ":" + std::to_string(error.line) + ":" +
         std::to_string(error.column) + ": error: " + error.text;
}

int runImport(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {}, 2);
  if (!parsed.ok) return usageError("import", parsed.error);
  const std::string& fileName = parsed.positional[0];
  const std::string& gameName = parsed.positional[1];
  if (refuseOutputOverInput(gameName, {fileName})) return 2;
  std::string text;
  platform::FileStatus read = platform::readDosFile(fileName, text, source::kLargestSource);
  if (!read.ok) {
    printError(platform::fillText(msg::kCannotReadSource, {fileName, read.reason}));
    return 1;
  }
  SourceImport imported = importSource(text);
  if (!imported.errors.empty()) {
    for (const SourceError& e : imported.errors) printErrorLine(errorLine(fileName, e));
    printError(
        platform::fillText(imported.errors.size() == 1 ? msg::kSourceOneFault : msg::kSourceFaults,
                           {imported.errors.size(), gameName}));
    return 1;
  }
  db::FileResult saved = db::saveWorld(gameName, imported.world);
  if (!saved.ok) {
    printError(saved.reason);
    return 1;
  }
  // The checks of vorn check on the world just written, by the lines of the
  // source: their findings are shown, but the import has succeeded.
  printFindings(fileName, checkWorld(imported.world, gameName, &imported.lines), false);
  return 0;
}

}  // namespace vorn
