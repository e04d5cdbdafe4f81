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

// Turns UTF-8 source text into a world, one statement a line. importSource splits the text and
// points the shared gReader at the tokens of the current line; statement then picks a handler,
// which fills drafts kept by number and records what is wrong through fault. Lines under an entry
// go to the draft that block and current select, so an entry must come before its lines. After the
// last line, finish settles the counts and, if no fault was collected, moves the drafts into the
// world and notes the source line of each value. runImport adds reading the file, saving the game
// and printing the findings.
struct Where {
  int line = 0;
  int column = 0;
};

// Filled only by a line that was read without a fault, so `value` and `at` mean something only
// when `given` is true.
struct HeaderValue {
  bool given = false;
  db::Number value = 0;
  Where at;
};

struct MessageDraft {
  // Lines count from 1, so a stored entry has a nonzero line here; earlierLine relies on that to
  // return 0 for "not written before".
  Where at;
  std::string text;
};

struct LocationDraft {
  Where at;
  db::Location fields;
  // 0 stands for a line that was not given; finish then uses the line of the entry itself.
  int fieldLine[3] = {0, 0, 0};  // salidas, alternativas, dibujo: where given
};

struct ObjectDraft {
  Where at;
  db::Object fields;
  int placeLine = 0;
};

struct CommandDraft {
  Where at;
  Where phraseAt;
  std::string phrase;
  db::ActionTable actions{};
  // Program lines stored so far. They fill actions[1] to actions[lines]; row 0 is not used, and
  // the rows after them stay zero.
  int lines = 0;
  int lineAt[db::kActionLines + 1] = {};  // where each program line stands
};

struct ValueDraft {
  Where at;
};

// The kind of entry that the next lines belong to. A header value or a message sets kNone, after
// which a line such as salidas is a fault until another entry opens.
enum class Block { kNone, kLocation, kObject, kCommand };

// What a name names; the order of msg::kNameKinds.
enum class Kind { kLocation, kObject, kMessage, kValue, kCommand };
constexpr int kKinds = 5;

// A name's block: its number, or for a block without one the key -1, -2...
// in order of appearance until the reading ends and numbers it; 0 for a
// block whose line has a fault.
struct NameEntry {
  Kind kind;
  int key = 0;
  Where at;
};

// A name standing where a number selects something, and where the number
// goes once the name's block is numbered: an operand, a field of an exit
// code, or an object's place.
struct Reference {
  Where at;
  std::string name;
  Kind kind;
  db::Number* operand = nullptr;
  std::string* code = nullptr;
  int direction = 0;
  std::string* place = nullptr;
};

// Indexes Reader::header, with kHeaderFields as its size. The order here is not that of the game
// file; finish has its own table for that.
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
  // In the order found, which is not always the order of the source: finish adds its faults last,
  // and importSource sorts them all.
  std::vector<SourceError> errors;
  int lineNumber = 0;
  // A view into the text given to importSource. Columns are worked out from it, so it must be set
  // before the first fault of a line.
  std::string_view line;
  // Points at a vector that importSource clears and refills for each line, so nothing may keep a
  // token beyond the statement that read it.
  const std::vector<Token>* tokens = nullptr;

  HeaderValue header[kHeaderFields];
  std::map<int, MessageDraft> messages;
  std::map<int, LocationDraft> locations;
  std::map<int, ObjectDraft> objects;
  std::map<int, CommandDraft> commands;
  std::map<int, ValueDraft> values;
  Block block = Block::kNone;
  int current = 0;

  std::map<std::string, NameEntry> names;
  std::vector<Reference> references;
  int unnumbered[kKinds] = {};  // blocks without a number so far, by kind

  // The rules of vorn check allowed for the reading and by the comments so
  // far (line, rule).
  const std::vector<std::string>* allowedRules = nullptr;
  const std::vector<std::pair<int, std::string>>* lineRules = nullptr;
};

// The largest number of each kind of name.
constexpr int kLargest[kKinds] = {db::kMaxLocations, db::kMaxObjects, db::kMessages, db::kValues,
                                  db::kCommandSlots};

// It points at a local of importSource and is cleared before that returns, so only one reading can
// be under way at a time.
Reader* gReader = nullptr;  // the reading under way, for the statement handlers

Where whereOf(std::size_t pos) {
  return Where{gReader->lineNumber, source::columnOf(gReader->line, pos)};
}

void fault(std::size_t pos, std::string text) {
  Where at = whereOf(pos);
  gReader->errors.push_back({at.line, at.column, std::move(text)});
}

// For faults found after the reading, when gReader->line is no longer the line concerned: finish
// passes the position kept in the draft.
void faultAt(Where at, std::string text) {
  gReader->errors.push_back({at.line, at.column, std::move(text)});
}

// Never empty while a handler runs, since importSource skips lines without tokens. That is why
// handlers read tokens()[0] without a test.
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

// The number of letters to insert and delete to make `a` into `b` (a
// changed letter is two): a letter left out or doubled weighs less than
// one mistyped, as those slips are the commoner.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 2 : 0)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string closestWord(std::string_view word, const std::vector<std::string_view>& known) {
  // A slip of a letter or two in a short word, more in a long one; none
  // in a word of one or two letters, where any other is as near.
  std::size_t letters = word.size() - (!word.empty() && word[0] == source::kNameMark ? 1 : 0);
  std::size_t limit = letters <= 2 ? 0 : letters <= 4 ? 2 : letters <= 8 ? 3 : 4;
  std::string_view best;
  std::size_t bestDistance = limit + 1;
  for (std::string_view candidate : known) {
    std::size_t d = editDistance(word, candidate);
    if (d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return std::string(best);
}

namespace {

// "; ¿quería decir «camal»?" for the closest of `known`, or nothing.
std::string suggestion(std::string_view word, const std::vector<std::string_view>& known,
                       bool asWord) {
  std::string best = closestWord(word, known);
  if (best.empty()) return "";
  return platform::fillText(msg::kSourceDidYouMean,
                            {asWord ? quoted(best) : source::quotedFragment(best)});
}

// Names `key` of `kind` by the name token `i`, unless the name is taken.
void defineName(std::size_t i, Kind kind, int key) {
  const Token& t = tokens()[i];
  auto [it, added] = gReader->names.try_emplace(t.text, NameEntry{kind, key, whereOf(t.pos)});
  if (!added)
    fault(t.pos, platform::fillText(msg::kSourceNameTaken,
                                    {source::quotedFragment(t.text), it->second.at.line}));
}

// A name token `i` where a number of `kind` goes: the reference is kept
// and the number put in place once the reading ends.
Reference referenceAt(std::size_t i, Kind kind) {
  Reference r;
  r.at = whereOf(tokens()[i].pos);
  r.name = tokens()[i].text;
  r.kind = kind;
  return r;
}

// The kind of name an operand of this role takes, or false when the
// operand selects nothing (a plain number, an unused one).
bool kindOfOperand(db::Operand role, Kind& kind) {
  switch (role) {
    case db::Operand::kLocation:
      kind = Kind::kLocation;
      return true;
    case db::Operand::kObject:
      kind = Kind::kObject;
      return true;
    case db::Operand::kMessage:
      kind = Kind::kMessage;
      return true;
    case db::Operand::kValue:
      kind = Kind::kValue;
      return true;
    default:
      return false;
  }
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

// "[N] [@nombre] TEXT" after the entry's word; a block without a number
// gets a key of its own until the reading ends (see NameEntry). On a fault the lines that follow
// are still read, into a scratch entry (key 0) that is never kept, so that they are checked without
// a fault each for being outside their block.
bool entryHead(Block block, Kind kind, bool phrase, int previousLine, int& key, std::string& text,
               Where* textWhere = nullptr) {
  openBlock(block, 0);
  const std::vector<Token>& t = tokens();
  const int hi = kLargest[static_cast<int>(kind)];
  std::size_t i = 1;
  int number = 0;
  if (t.size() > 1 && t[1].kind == Token::kNumber) {
    if (!wholeAt(1, 1, hi, number)) return false;
    if (previousLine != 0) {
      fault(t[1].pos, platform::fillText(msg::kSourceEntryTwice, {previousLine}));
      return false;
    }
    i = 2;
  }
  std::size_t name = 0;
  if (i < t.size() && t[i].kind == Token::kName) name = i++;
  // Neither: the block is numbered as one with a name is.
  bool textOnly = number == 0 && name == 0 && i < t.size() && t[i].kind == Token::kText;
  if (number == 0 && name == 0 && !textOnly) {
    fault(t.size() > 1 ? t[1].pos : endOfTokens(),
          platform::fillText(msg::kSourceExpectNumberOrName, {quoted(t[0].text)}));
    return false;
  }
  key = number != 0 ? number : -(gReader->unnumbered[static_cast<int>(kind)] + 1);
  bool ok = textAt(i, phrase, text) && noMore(i + 1);
  if (ok && textWhere != nullptr) *textWhere = whereOf(t[i].pos);
  // A name whose line has another fault is still known, so that its uses
  // are not reported as unknown as well.
  if (name != 0) defineName(name, kind, ok ? key : 0);
  if (!ok) return false;
  if (number == 0) ++gReader->unnumbered[static_cast<int>(kind)];
  openBlock(block, key);
  return true;
}

// The line where the entry that token 1 numbers was written before, or 0.
template <class Drafts>
int earlierLine(const Drafts& drafts, long long hi) {
  // A missing or unusable number gives 0 without a fault, because entryHead reads the same token
  // next through wholeAt and reports it there; reporting here would give two faults for one
  // mistake.
  if (tokens().size() < 2 || tokens()[1].kind != Token::kNumber) return 0;
  db::Number n = tokens()[1].number;
  if (n < 1 || n > static_cast<db::Number>(hi) || n != std::floor(n)) return 0;
  // find and not [], which would create an empty draft for a number that entryHead may still
  // refuse.
  auto it = drafts.find(static_cast<int>(n));
  return it == drafts.end() ? 0 : it->second.at.line;
}

// Where an entry's line stands: its number, else its name, else its word.
Where entryWhere() { return whereOf(tokens().size() > 1 ? tokens()[1].pos : tokens()[0].pos); }

void message() {
  const std::vector<Token>& t = tokens();
  bool numberOrName = t.size() >= 2 && (t[1].kind == Token::kNumber || t[1].kind == Token::kName);
  bool named = t.size() == 3 && t[1].kind == Token::kNumber && t[2].kind == Token::kName;
  if ((t.size() == 2 && numberOrName) || named) {
    gReader->block = Block::kNone;
    fault(t[0].pos, msg::kSourceMessageWithoutText);
    return;
  }
  int key = 0;
  std::string text;
  int previous = earlierLine(gReader->messages, db::kMessages);
  if (!entryHead(Block::kNone, Kind::kMessage, false, previous, key, text)) return;
  gReader->block = Block::kNone;
  MessageDraft& draft = gReader->messages[key];
  draft.at = entryWhere();
  draft.text = text;
}

void location() {
  int key = 0;
  std::string text;
  int previous = earlierLine(gReader->locations, db::kMaxLocations);
  if (!entryHead(Block::kLocation, Kind::kLocation, false, previous, key, text)) return;
  LocationDraft& draft = gReader->locations[key];
  draft.at = entryWhere();
  draft.fields.picture = db::kNoPicture;
  draft.fields.description = text;
}

void object() {
  int key = 0;
  std::string text;
  int previous = earlierLine(gReader->objects, db::kMaxObjects);
  if (!entryHead(Block::kObject, Kind::kObject, false, previous, key, text)) return;
  ObjectDraft& draft = gReader->objects[key];
  draft.at = entryWhere();
  draft.fields.name = text;
}

void command() {
  int key = 0;
  std::string text;
  int previous = earlierLine(gReader->commands, db::kCommandSlots);
  Where phraseAt;
  if (!entryHead(Block::kCommand, Kind::kCommand, true, previous, key, text, &phraseAt)) return;
  CommandDraft& draft = gReader->commands[key];
  draft.at = entryWhere();
  draft.phraseAt = phraseAt;
  draft.phrase = text;
}

// "valor N @nombre" or "valor @nombre": a name for one of the values.
void value() {
  gReader->block = Block::kNone;
  const std::vector<Token>& t = tokens();
  std::size_t name = t.size() == 2 ? 1 : 2;
  bool form = (t.size() == 2 && t[1].kind == Token::kName) ||
              (t.size() == 3 && t[1].kind == Token::kNumber && t[2].kind == Token::kName);
  if (!form) {
    fault(t.size() > 1 ? t[1].pos : endOfTokens(), msg::kSourceValueForm);
    return;
  }
  int key = 0;
  if (name == 2) {
    if (!wholeAt(1, 1, db::kValues, key)) return;
    auto it = gReader->values.find(key);
    if (it != gReader->values.end()) {
      fault(t[1].pos, platform::fillText(msg::kSourceValueNamed, {key, it->second.at.line}));
      return;
    }
  } else {
    key = -(++gReader->unnumbered[static_cast<int>(Kind::kValue)]);
  }
  gReader->values[key].at = whereOf(t[1].pos);
  defineName(name, Kind::kValue, key);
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

// The exit code of "salidas ..." or "alternativas ..."; a location's name
// in place of a field's number is added to `named` (its token, its
// direction), the field left 0 until the name is numbered.
bool exitCode(std::string& code, std::vector<std::pair<std::size_t, int>>& named) {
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
    if (i + 1 < t.size() && t[i + 1].kind == Token::kName) {
      named.push_back({i + 1, direction});
      i += 2;
      continue;
    }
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
  std::vector<std::pair<std::size_t, int>> named;
  if (!exitCode(code, named)) return;
  std::string& stored = field == 0 ? draft.fields.normalExits : draft.fields.alternativeExits;
  stored = code;
  for (const auto& [token, direction] : named) {
    Reference r = referenceAt(token, Kind::kLocation);
    r.code = &stored;
    r.direction = direction;
    gReader->references.push_back(std::move(r));
  }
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
  bool named = t.size() >= 2 && t[1].kind == Token::kName;
  if (t.size() >= 2 && t[1].kind == Token::kText) {
    if (!textAt(1, false, text)) return;
  } else if (!named) {
    db::Number n = 0;
    if (!numberAt(1, n)) return;
    text = db::placeText(n);
  }
  if (!noMore(2)) return;
  draft.fields.place = text;
  if (named) {
    Reference r = referenceAt(1, Kind::kLocation);
    r.place = &draft.fields.place;
    gReader->references.push_back(std::move(r));
  }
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
  std::size_t nameAt[3] = {0, 0, 0};  // the token of an operand given by name
  Kind nameKind[3] = {};
  for (std::size_t i = firstNumber; i < t.size(); ++i) {
    bool name = t[i].kind == Token::kName;
    if (t[i].kind != Token::kNumber && !name) {
      fault(t[i].pos, platform::fillText(msg::kSourceExpectNumber, {quoted(t[0].text)}));
      return;
    }
    if (given == kOperands) {
      fault(t[i].pos, platform::fillText(msg::kSourceTooManyOperands, {kOperands}));
      return;
    }
    if (name) {
      // The action table says what each operand selects; a name goes
      // only where it selects something.
      db::Operand role = info != nullptr ? info->operands[given] : db::Operand::kUnused;
      if (!kindOfOperand(role, nameKind[given])) {
        fault(t[i].pos, msg::kSourceNameNotHere);
        return;
      }
      nameAt[given] = i;
    }
    numbers[1 + given++] = name ? 0 : t[i].number;
  }
  if (static_cast<int>(given) < wanted) {
    std::string kinds;
    for (int k = 0; k < wanted; ++k)
      kinds +=
          std::string(k == 0 ? "" : ", ") + msg::kOperandNames[static_cast<int>(info->operands[k])];
    fault(endOfTokens(),
          platform::fillText(wanted == 1 ? msg::kSourceOperandWanted : msg::kSourceOperandsWanted,
                             {quoted(t[0].text), wanted, kinds}));
    return;
  }
  draft.lineAt[draft.lines + 1] = gReader->lineNumber;
  db::ActionLine& line = draft.actions[++draft.lines];
  line.opcode = numbers[0];
  line.operand1 = numbers[1];
  line.operand2 = numbers[2];
  line.operand3 = numbers[3];
  db::Number* operands[3] = {&line.operand1, &line.operand2, &line.operand3};
  for (int k = 0; k < 3; ++k) {
    if (nameAt[k] == 0) continue;
    Reference r = referenceAt(nameAt[k], nameKind[k]);
    r.operand = operands[k];
    gReader->references.push_back(std::move(r));
  }
}

// --- The statement table ---------------------------------------------------

struct Statement {
  std::string_view word;
  // Handlers take no arguments: they find their tokens and the open entry through gReader.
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
    {source::kWordValue, value},
};

// The opcode whose keyword is `word` (1..15), 0 for "orden", -1 for none.
int programOpcode(std::string_view word) {
  if (word == source::kWordRawLine) return 0;
  // Each opcode from kOpLoc to kLastPredefinedOp must have an ActionInfo, since the pointer is
  // used without a test.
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
  // In a program, the words of its lines come first; "mensaje N TEXT"
  // (or with a name) is still a message, which ends the program.
  bool messageText = (t.size() >= 3 && t[2].kind == Token::kText) ||
                     (t.size() >= 4 && t[2].kind == Token::kName && t[3].kind == Token::kText);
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
  std::vector<std::string_view> known;
  for (const Statement& s : kStatements) known.push_back(s.word);
  for (int op = db::kOpLoc; op <= db::kLastPredefinedOp; ++op)
    known.push_back(db::actionInfo(op)->keyword);
  known.push_back(source::kWordRawLine);
  fault(t[0].pos, platform::fillText(msg::kSourceUnknownWord, {quoted(word)}) +
                      suggestion(word, known, true));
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
    // Inside a command the word may be that of a program line, so the block stays open, except for
    // mensaje. Outside one, header words and mensaje close the block, while the lines of a
    // location or object leave it as it is.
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
    // Whatever is not a complete character counts as bad, including one cut short by the end of
    // the line. `bad` is the offset of its first byte and is set only on failure.
    if (step.kind != platform::Utf8Step::kChar) {
      bad = i;
      return false;
    }
    i += step.length;
  }
  return true;
}

bool hasProgram(const db::ActionTable& actions) {
  // All rows are looked at, since zero rows may stand before used ones. A row with opcode 0 still
  // counts if an operand is not 0: "orden 0 0 0 5" is a program, "orden 0" alone is not.
  for (int l = 1; l <= db::kActionLines; ++l) {
    const db::ActionLine& a = actions[l];
    if (a.opcode != 0 || a.operand1 != 0 || a.operand2 != 0 || a.operand3 != 0) return true;
  }
  return false;
}

// The numbers the blocks without one get, by key: the lowest of 1..hi
// that no block gives itself and no earlier block without one took.
template <class Drafts>
std::map<int, int> numberBlocks(const Drafts& drafts, int hi) {
  std::map<int, int> numbers;
  int next = 1;
  // Keys -1, -2... in order of appearance.
  for (int key = -1;; --key) {
    auto it = drafts.find(key);
    if (it == drafts.end()) break;
    while (next <= hi && drafts.count(next) != 0) ++next;
    if (next > hi) {
      faultAt(it->second.at, platform::fillText(msg::kSourceNoFreeNumber, {hi}));
      continue;
    }
    numbers[key] = next++;
  }
  return numbers;
}

// The drafts under their numbers.
template <class Drafts>
void renumber(Drafts& drafts, const std::map<int, int>& numbers) {
  for (const auto& [key, number] : numbers) {
    drafts[number] = std::move(drafts[key]);
    drafts.erase(key);
  }
  while (!drafts.empty() && drafts.begin()->first < 0) drafts.erase(drafts.begin());
}

// The known names of `kind`, for a suggestion.
std::vector<std::string_view> namesOfKind(const Reader& r, Kind kind) {
  std::vector<std::string_view> known;
  for (const auto& [name, entry] : r.names)
    if (entry.kind == kind) known.push_back(name);
  return known;
}

// Every name used in place of a number, as the number of its block.
void resolveReferences(Reader& r, const std::map<int, int> (&numbers)[kKinds]) {
  for (const Reference& ref : r.references) {
    auto it = r.names.find(ref.name);
    std::string wanted = msg::kNameKinds[static_cast<int>(ref.kind)];
    if (it == r.names.end()) {
      faultAt(ref.at,
              platform::fillText(msg::kSourceUnknownName, {source::quotedFragment(ref.name)}) +
                  suggestion(ref.name, namesOfKind(r, ref.kind), false));
      continue;
    }
    const NameEntry& entry = it->second;
    if (entry.kind != ref.kind) {
      faultAt(ref.at, platform::fillText(msg::kSourceNameIs,
                                         {source::quotedFragment(ref.name),
                                          msg::kNameKinds[static_cast<int>(entry.kind)], wanted}) +
                          suggestion(ref.name, namesOfKind(r, ref.kind), false));
      continue;
    }
    int number = entry.key;
    if (number < 0) {
      const std::map<int, int>& assigned = numbers[static_cast<int>(entry.kind)];
      auto found = assigned.find(number);
      number = found == assigned.end() ? 0 : found->second;
    }
    if (number <= 0) continue;  // its block has a fault of its own
    if (ref.code != nullptr) {
      if (number > kHighestExit) {
        faultAt(ref.at,
                platform::fillText(msg::kSourceNamedExitRange,
                                   {source::quotedFragment(ref.name), number, kHighestExit}));
        continue;
      }
      (*ref.code)[2 * ref.direction] = static_cast<char>('0' + number / 10);
      (*ref.code)[2 * ref.direction + 1] = static_cast<char>('0' + number % 10);
    } else if (ref.place != nullptr) {
      *ref.place = db::placeText(static_cast<db::Number>(number));
    } else {
      *ref.operand = static_cast<db::Number>(number);
    }
  }
}

// The blocks without a number numbered, and the names put in place.
void numberAndResolve(Reader& r) {
  std::map<int, int> numbers[kKinds];
  numbers[static_cast<int>(Kind::kLocation)] = numberBlocks(r.locations, db::kMaxLocations);
  numbers[static_cast<int>(Kind::kObject)] = numberBlocks(r.objects, db::kMaxObjects);
  numbers[static_cast<int>(Kind::kMessage)] = numberBlocks(r.messages, db::kMessages);
  numbers[static_cast<int>(Kind::kValue)] = numberBlocks(r.values, db::kValues);
  numbers[static_cast<int>(Kind::kCommand)] = numberBlocks(r.commands, db::kCommandSlots);
  // The references point into the drafts under their keys: they are put
  // in place before the drafts move to their numbers.
  resolveReferences(r, numbers);
  r.locations.erase(0);
  r.objects.erase(0);
  r.commands.erase(0);
  r.messages.erase(0);
  renumber(r.locations, numbers[static_cast<int>(Kind::kLocation)]);
  renumber(r.objects, numbers[static_cast<int>(Kind::kObject)]);
  renumber(r.messages, numbers[static_cast<int>(Kind::kMessage)]);
  renumber(r.commands, numbers[static_cast<int>(Kind::kCommand)]);
}

// Whether rule `rule` of vorn check is allowed on line `line`, by a
// comment there or for the whole reading.
bool ruleAllowed(const Reader& r, int line, std::string_view rule) {
  for (const std::string& name : *r.allowedRules)
    if (name == rule) return true;
  for (const auto& [at, name] : *r.lineRules)
    if (at == line && name == rule) return true;
  return false;
}

// The counts and the free slot, from the header or from the entries; faults
// for entries beyond a count given.
void finish(Reader& r, db::World& world, db::ItemLines& lines) {
  numberAndResolve(r);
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
  // A phrase no line typed at the prompt reaches, as the player decides
  // with the command's program in place (a take or drop leaves the rest
  // unread).
  for (const auto& [n, draft] : r.commands) {
    if (world.commandPhrase[n].empty() || ruleAllowed(r, draft.phraseAt.line, msg::kRuleNeverTyped))
      continue;
    player::PhraseTyping typing = player::typingOf(world, n);
    if (!typing.line)
      faultAt(draft.phraseAt, platform::fillText(msg::kSourceNeverTyped,
                                                 {neverTypedReason(typing), msg::kRuleNeverTyped}));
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

// The rules a "# vorn: permitir REGLA, ..." comment at `comment` allows
// for its line, added to `allowed`; a fault for a comment that starts so
// but names no rule of vorn check.
void commentRules(std::size_t comment, std::vector<std::pair<int, std::string>>& allowed) {
  std::string_view text = gReader->line.substr(comment + 1);
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos ||
      text.substr(start, source::kAllowMark.size()) != source::kAllowMark)
    return;
  std::size_t at = comment + 1 + start + source::kAllowMark.size();
  std::vector<std::string_view> known;
  for (const CheckRuleInfo& rule : checkRules()) known.push_back(rule.name);
  // The words after the mark, separated by blanks and commas.
  std::vector<std::pair<std::size_t, std::string_view>> words;
  std::string_view line = gReader->line;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t' || line[at] == ',') {
      ++at;
      continue;
    }
    std::size_t end = line.find_first_of(" \t,", at);
    if (end == std::string_view::npos) end = line.size();
    words.push_back({at, line.substr(at, end - at)});
    at = end;
  }
  if (words.size() < 2 || words[0].second != source::kAllowWord) {
    fault(comment, msg::kSourceAllowForm);
    return;
  }
  for (std::size_t w = 1; w < words.size(); ++w) {
    std::string_view rule = words[w].second;
    if (std::find(known.begin(), known.end(), rule) == known.end()) {
      fault(words[w].first,
            platform::fillText(msg::kUnknownRule, {quoted(rule)}) + suggestion(rule, known, true));
      continue;
    }
    allowed.push_back({gReader->lineNumber, std::string(rule)});
  }
}

// The next line of `rest` (LF, CR LF or CR ends it), taken off `rest`.
std::string_view nextLine(std::string_view& rest) {
  std::size_t end = rest.find_first_of("\r\n");
  std::string_view line = rest.substr(0, end);
  if (end == std::string_view::npos) {
    rest = std::string_view();
  } else {
    std::size_t after = end + 1;
    if (rest[end] == '\r' && after < rest.size() && rest[after] == '\n') ++after;
    rest.remove_prefix(after);
  }
  return line;
}

}  // namespace

SourceImport importSource(std::string_view utf8, const std::vector<std::string>& allowedRules) {
  Reader reader;
  gReader = &reader;
  SourceImport result;
  reader.allowedRules = &allowedRules;
  reader.lineRules = &result.allowed;
  std::string_view rest = utf8;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  // The end-of-file mark some editors still write.
  if (!rest.empty() && rest.back() == '\x1A') rest.remove_suffix(1);
  std::vector<Token> lineTokens;
  std::vector<source::LexError> lexErrors;
  while (!rest.empty() || reader.lineNumber == 0) {
    if (reader.errors.size() >= kMostErrors) {
      result.tooManyErrors = true;
      break;
    }
    std::string_view line = nextLine(rest);
    ++reader.lineNumber;
    reader.line = line;
    std::size_t bad = 0;
    if (!validUtf8(line, bad)) {
      fault(bad, msg::kSourceBadUtf8);
      continue;
    }
    lineTokens.clear();
    lexErrors.clear();
    std::size_t comment = std::string_view::npos;
    source::lexLine(line, lineTokens, lexErrors, &comment);
    for (const source::LexError& e : lexErrors) fault(e.pos, e.text);
    if (comment != std::string_view::npos) commentRules(comment, result.allowed);
    if (!lexErrors.empty()) {
      if (!lineTokens.empty()) blockOfFaultyLine(lineTokens[0]);
      continue;
    }
    if (lineTokens.empty()) continue;
    reader.tokens = &lineTokens;
    statement();
  }
  // A reading stopped early would find names unknown that the rest of
  // the source gives: only its faults so far are reported.
  if (!result.tooManyErrors) finish(reader, result.world, result.lines);
  std::stable_sort(reader.errors.begin(), reader.errors.end(),
                   [](const SourceError& a, const SourceError& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  if (result.tooManyErrors) {
    reader.errors.resize(kMostErrors);
    reader.errors.push_back({reader.lineNumber, 1, msg::kSourceTooManyErrors});
  }
  result.errors = std::move(reader.errors);
  gReader = nullptr;
  return result;
}

std::string errorLine(std::string_view fileName, const SourceError& error) {
  return platform::fillText(msg::kSourceFault,
                            {fileName, error.line, error.column, msg::kError, error.text});
}

bool looksLikeSource(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return true;
  std::size_t first = bytes.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  char c = bytes[first];
  return c == '#' || c == source::kNameMark || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int runImport(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {{"--estricto", false}, {"--permitir", true}}, 2);
  if (!parsed.ok) return usageError("import", parsed.error);
  std::vector<std::string> allowed;
  std::string wrongRule;
  if (!allowedByOptions(parsed, allowed, wrongRule)) return usageError("import", wrongRule);
  const std::string& fileName = parsed.positional[0];
  const std::string& gameName = parsed.positional[1];
  if (refuseOutputOverInput(gameName, {fileName})) return 2;
  std::string text;
  platform::FileStatus read = platform::readDosFile(fileName, text, source::kLargestSource);
  if (!read.ok) {
    printError(platform::fillText(msg::kCannotReadSource, {fileName, read.reason}));
    return kUnusableInput;
  }
  SourceImport imported = importSource(text, allowed);
  if (!imported.errors.empty()) {
    for (const SourceError& e : imported.errors) printErrorLine(errorLine(fileName, e));
    std::size_t count = imported.errors.size() - (imported.tooManyErrors ? 1 : 0);
    printError(platform::fillText(count == 1 ? msg::kSourceOneFault : msg::kSourceFaults,
                                  {count, gameName}));
    return 1;
  }
  // The checks of vorn check on the world, by the lines of the source:
  // shown, and with --estricto an error keeps the game file from being
  // written.
  std::vector<Finding> findings = allowFindings(
      checkWorld(imported.world, gameName, &imported.lines), allowed, imported.allowed);
  if (parsed.has("--estricto")) {
    long errors =
        std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.isError; });
    if (errors > 0) {
      printFindings(fileName, std::move(findings), false, true);
      printError(platform::fillText(errors == 1 ? msg::kStrictOneError : msg::kStrictErrors,
                                    {errors, gameName}));
      return 1;
    }
  }
  db::FileResult saved = db::saveWorld(gameName, imported.world);
  if (!saved.ok) {
    printError(saved.reason);
    return 1;
  }
  printFindings(fileName, std::move(findings), false, true);
  return 0;
}

}  // namespace vorn
