#include "player/saved_games.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "database/float_chars.h"
#include "database/text_rules.h"
#include "platform/dos_files.h"
#include "platform/text_fill.h"
#include "player/events.h"
#include "player/location_view.h"
#include "player/messages.h"
#include "player/player_state.h"
#include "player/screen.h"

namespace player {

namespace {

// The first line of a save file; version 1 gave each object a line of its
// own and is still read, version 2 is written.
constexpr std::string_view kFormatStart = "vorn22 partida ";
constexpr char kFormatVersion = '2';
constexpr char kFirstFormatVersion = '1';
constexpr std::size_t kFormatLineLength = kFormatStart.size() + 1;
constexpr std::string_view kSumWord = "suma ";
constexpr std::size_t kLargestSaveFile = 1 << 20;
constexpr std::size_t kLongestSaveName = 32;

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The check sum of a save file's lines: eight bytes at a step (a save is
// summed once when written and once when read, so it must cost little
// beside a turn), each word mixed in by a multiply and a shift so that any
// changed, moved or missing byte changes the sum.
std::uint64_t checkSum(std::string_view bytes) {
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = bytes.size() * kMix;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    // The word is the eight bytes read lowest first: one load where the
    // machine stores words that way (the byte loop is most of the sum's
    // time otherwise), the bytes one by one elsewhere.
    std::uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little)
      std::memcpy(&w, bytes.data() + i, sizeof w);
    else
      for (int b = 7; b >= 0; --b) w = (w << 8) | static_cast<unsigned char>(bytes[i + b]);
    h = (h ^ w) * kMix;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  for (std::size_t b = bytes.size(); b-- > i;)
    tail = (tail << 8) | static_cast<unsigned char>(bytes[b]);
  h = (h ^ tail) * kMix;
  return h ^ (h >> 32);
}

// 16 lowercase hex digits, in a fixed array so that the reader's check
// needs no heap string.
std::array<char, 16> hexDigits(std::uint64_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::array<char, 16> out;
  for (int i = 15; i >= 0; --i, n >>= 4) out[static_cast<std::size_t>(i)] = kDigits[n & 15];
  return out;
}

std::string hex16(std::uint64_t n) {
  std::array<char, 16> digits = hexDigits(n);
  return std::string(digits.data(), digits.size());
}

// --- writing ---------------------------------------------------------------

// A text between double quotes; the quote, the backslash and every byte
// outside printable ASCII as \xHH, so the file stays plain ASCII whatever
// the game's texts hold.
void appendQuoted(std::string& out, std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += '"';
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  out += '"';
}

void appendWhole(std::string& out, std::size_t n) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, end);
}

// Whole numbers below ten million (locations, objects, most values) in
// plain digits, which a float holds exactly; any other through the rules'
// one float conversion, which reads back exactly and exists in every build
// (the browser's library has no floating-point charconv).
void appendNumber(std::string& out, Number x) {
  if (std::signbit(x)) out += '-';
  Number magnitude = std::fabs(x);
  if (magnitude < 1e7f && magnitude == std::floor(magnitude))
    appendWhole(out, static_cast<std::size_t>(magnitude));
  else
    out += db::shortestFloat(magnitude, true);
}

// An object's place: the number when the place is the number-to-text
// form of one (what taking, dropping and lobj leave, read back as the
// same text), else the text itself between quotes ("" for nowhere).
void appendPlace(std::string& out, const std::string& place) {
  long n = 0;
  if (!db::placeWhole(place, &n)) {
    appendQuoted(out, place);
    return;
  }
  // The number is the place's own digits, with its sign when it is minus;
  // added a byte at a time (the line's room is reserved), as a library
  // call for each place would cost more than its two or three bytes.
  for (std::size_t i = place[0] == ' ' ? 1 : 0; i < place.size(); ++i) out.push_back(place[i]);
}

const char* yesNo(bool b) { return b ? "si" : "no"; }

const char* moveWord(MoveState m) {
  switch (m) {
    case MoveState::kMove:
      return "pendiente";
    case MoveState::kRefused:
      return "rechazado";
    case MoveState::kNone:
      break;
  }
  return "ninguno";
}

// --- reading ---------------------------------------------------------------

// The lines of a save file read in one pass: each call takes one field at
// the cursor (fields are parted by one blank, lines end in LF); the first
// thing out of place clears `ok`, and from then on nothing is believed.
struct SaveReader {
  std::string_view text;
  std::size_t at = 0;
  bool ok = true;

  bool atEnd() const { return at == text.size(); }
  char peek() const { return at < text.size() ? text[at] : '\0'; }
  void expect(char c) {
    if (peek() == c)
      ++at;
    else
      ok = false;
  }
  void blank() { expect(' '); }
  void lineEnd() { expect('\n'); }
  // Whether the line at the cursor begins with `keyword` and a blank.
  // Compared byte by byte: a library call per line costs more than these
  // few bytes.
  bool startsWith(std::string_view keyword) const {
    std::size_t end = at + keyword.size();
    if (end >= text.size() || text[end] != ' ') return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
      if (text[at + i] != keyword[i]) return false;
    return true;
  }
  void keyword(std::string_view k) {
    if (ok && startsWith(k))
      at += k.size() + 1;
    else
      ok = false;
  }
  // The bytes of `k` at the cursor, whatever follows them.
  void word(std::string_view k) {
    if (ok && text.substr(at, k.size()) == k)
      at += k.size();
    else
      ok = false;
  }
  // The bytes up to the next blank or line end (at least one).
  std::string_view token() {
    std::size_t from = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\n') ++at;
    if (at == from) ok = false;
    return text.substr(from, at - from);
  }
  long whole(long lowest, long highest) {
    std::string_view w = token();
    long n = 0;
    for (char c : w) {
      if (c < '0' || c > '9' || n > highest) {
        ok = false;
        return 0;
      }
      n = n * 10 + (c - '0');
    }
    if (n < lowest || n > highest) ok = false;
    return n;
  }
  Number number() {
    std::string_view w = token();
    bool negative = !w.empty() && w[0] == '-';
    if (negative) w.remove_prefix(1);
    Number x = 0;
    std::size_t used = 0;
    if (w.empty() ||
        db::readFloat(w.data(), w.data() + w.size(), &x, &used) != db::FloatRead::kOk ||
        used != w.size() || !std::isfinite(x))
      ok = false;
    return negative ? -x : x;
  }
  bool flag() {
    std::string_view w = text.substr(at, 2);
    bool yes = w == "si";
    if (yes || w == "no")
      at += 2;
    else
      ok = false;
    if (at < text.size() && text[at] != ' ' && text[at] != '\n') ok = false;
    return yes;
  }
  // Every object's place as appendPlace writes them, each after a blank,
  // into `places`. A number in the one form placeText gives is the place
  // text it stands for, anything else a text between quotes. The reader's
  // text ends in a line end, which stops the scan of a number: it needs no
  // bound of its own.
  void places(std::vector<std::string>& places) {
    if (text.empty() || text.back() != '\n') ok = false;
    for (std::string& place : places) {
      if (!ok || peek() != ' ') {
        ok = false;
        return;
      }
      const char* blank = text.data() + at++;
      if (blank[1] == '"') {
        place.clear();
        quoted(place);
        continue;
      }
      const char* first = blank[1] == '-' ? blank + 2 : blank + 1;
      const char* end = first;
      while (static_cast<unsigned char>(*end - '0') < 10) ++end;
      std::size_t count = static_cast<std::size_t>(end - first);
      bool negative = first != blank + 1;
      if (!db::placeDigitsInForm(*first, count, negative)) {
        ok = false;
        return;
      }
      // The place's text lies in the line as it is: "-4" itself, " 12"
      // the blank before the token and its digits.
      const char* from = negative ? blank + 1 : blank;
      copyShortText(place, std::string_view(from, static_cast<std::size_t>(end - from)));
      at = static_cast<std::size_t>(end - text.data());
    }
  }
  // A text between double quotes, its \xHH escapes undone, appended to
  // `out` (the field it is read for, so that it is copied once).
  void quoted(std::string& out) {
    expect('"');
    while (ok) {
      std::size_t from = at;
      while (at < text.size() && text[at] != '"' && text[at] != '\\' && text[at] != '\n') ++at;
      out.append(text.substr(from, at - from));
      char c = peek();
      if (c == '"') {
        ++at;
        break;
      }
      int value = 0;
      if (c != '\\' || at + 3 >= text.size() || text[at + 1] != 'x' ||
          std::from_chars(text.data() + at + 2, text.data() + at + 4, value, 16).ptr !=
              text.data() + at + 4) {
        ok = false;
        break;
      }
      out += static_cast<char>(value);
      at += 4;
    }
  }
};

// --- the undo history ------------------------------------------------------

struct Remembered {
  Snapshot state;
  bool beforeRestore = false;  // a restore, not an order, came after it
};

// The states before the last orders in a ring of kUndoDepth + 1 slots
// that keep their storage, so that noting the state before every order
// allocates nothing once the ring is full. The slot after the newest holds
// the state noted at the prompt: keeping it only counts it, and noting
// never writes over a kept state.
struct UndoHistory {
  // The game the states belong to.
  std::string gameDigest, gameName;
  std::vector<Remembered> slots;
  std::size_t oldest = 0, count = 0;
  bool noted = false;  // the slot after the newest holds a state noted for it

  Remembered& slot(std::size_t i) { return slots[(oldest + i) % slots.size()]; }
};

UndoHistory undoHistory;

bool historyIsOfGameInPlay() {
  return undoHistory.gameDigest == gPlayer.gameDigest && undoHistory.gameName == gPlayer.gameName;
}

// Takes the state now into the slot after the newest.
void noteState() {
  UndoHistory& h = undoHistory;
  if (!historyIsOfGameInPlay()) {
    h.count = 0;
    h.gameDigest = gPlayer.gameDigest;
    h.gameName = gPlayer.gameName;
  }
  if (h.slots.empty()) h.slots.resize(kUndoDepth + 1);
  takeSnapshotInto(h.slot(h.count).state);
  h.noted = true;
}

// Keeps the state noteState took as the newest, the oldest given up when
// the history is full.
void keepNotedState(bool beforeRestore) {
  UndoHistory& h = undoHistory;
  if (!h.noted || !historyIsOfGameInPlay()) return;
  if (h.count == kUndoDepth) {
    // The slot after the newest stays the same one.
    h.oldest = (h.oldest + 1) % h.slots.size();
    --h.count;
  }
  h.slot(h.count).beforeRestore = beforeRestore;
  ++h.count;
  h.noted = false;
}

// --- names and lines -------------------------------------------------------

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// A save name is a plain name in the working folder: no folder, no
// extension, nothing a file system could read as a path.
bool isSaveName(std::string_view name) {
  if (name.empty() || name.size() > kLongestSaveName) return false;
  for (char c : name)
    if (!isNameCharacter(c)) return false;
  return true;
}

std::string fileFor(std::string_view name) {
  return std::string(name) + messages::kSaveFileExtension;
}

Kept say(Kept what, const std::string& line) {
  writeLine(line);
  if (frontEnd().kept) frontEnd().kept(what, line);
  return what;
}

Kept refuse(const std::string& line) { return say(Kept::kRefused, line); }

// The last save file a restore read; its tables are reused by the next.
SaveFile lastRead;

// Puts a snapshot read from a file in place, or says why not.
Kept restoreSnapshotText(std::string_view text, const std::string& file) {
  SaveFile& save = lastRead;
  readSaveFileTextInto(text, save);
  if (save.state == SaveFileState::kNotASave)
    return refuse(platform::fillText(messages::kNotASave, {file}));
  if (save.state == SaveFileState::kDamaged)
    return refuse(platform::fillText(messages::kDamagedSave, {file}));
  if (save.digest != gPlayer.gameDigest) {
    if (!sameIgnoringCase(save.gameName, gPlayer.gameName))
      return refuse(platform::fillText(messages::kOtherGame, {file, save.gameName}));
    return refuse(platform::fillText(messages::kChangedGame, {file}));
  }
  long long here = db::roundHalfEven(save.snapshot.here);
  if (!snapshotFitsWorld(save.snapshot) || here < 0 ||
      here >= static_cast<long long>(gWorld.locations.size()))
    return refuse(platform::fillText(messages::kDamagedSave, {file}));
  noteState();
  putSnapshot(save.snapshot);
  keepNotedState(true);
  showLocation();
  return say(Kept::kRestored, platform::fillText(messages::kRestored, {file}));
}

// Asks for a save name with the default offered; empty when the input
// ended.
std::string askSaveName(Wait what, const char* question) {
  std::string offered = defaultSaveName();
  std::string line = askLine(what, platform::fillText(question, {offered}));
  if (platform::inputEnded()) return std::string();
  std::string name = lineinput::textAnswer(line);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? offered : name;
}

}  // namespace

std::string gameDigest(std::string_view bytes) { return hex16(fnv1a(bytes)); }

std::string saveCheckSum(std::string_view lines) { return hex16(checkSum(lines)); }

std::string saveFileText(const Snapshot& s, std::string_view gameName, std::string_view digest) {
  std::string out;
  out.reserve(256 + 8 * s.carried.size() + 32 * s.exits.size());
  out += kFormatStart;
  out += kFormatVersion;
  out += "\naventura ";
  appendQuoted(out, gameName);
  out += "\njuego ";
  out += digest;
  out += "\nlocalidad ";
  appendNumber(out, s.here);
  out += "\njugando ";
  out += yesNo(s.playing == Playing::kOn);
  out += '\n';
  for (std::size_t v = 0; v < s.value.size(); ++v) {
    if (s.value[v] == 0 && !std::signbit(s.value[v])) continue;
    out += "valor ";
    appendWhole(out, v);
    out += ' ';
    appendNumber(out, s.value[v]);
    out += '\n';
  }
  out += "objetos ";
  appendWhole(out, s.carried.size());
  out += "\nllevados";
  for (std::size_t o = 0; o < s.carried.size(); ++o) {
    if (!s.carried[o]) continue;
    out += ' ';
    appendWhole(out, o);
  }
  out += "\nlugares";
  for (const std::string& place : s.objectPlace) {
    out += ' ';
    appendPlace(out, place);
  }
  out += '\n';
  for (const SwitchedExit& e : s.exits) {
    out += "salidas ";
    appendWhole(out, static_cast<std::size_t>(e.location));
    out += ' ';
    appendQuoted(out, e.exits);
    out += '\n';
  }
  out += "orden ";
  appendQuoted(out, s.verb);
  out += ' ';
  appendQuoted(out, s.rest);
  out += "\nmovimiento ";
  out += moveWord(s.moveState);
  out += "\npendiente ";
  out += yesNo(s.commandPending == CommandPending::kYes);
  out += "\nencontrado ";
  appendWhole(out, static_cast<std::size_t>(s.foundObject));
  out += "\nlimite ";
  out += yesNo(s.limitReached == LimitReached::kYes);
  out += '\n';
  // The sum covers every line before its own.
  std::string sum = saveCheckSum(out);
  out += kSumWord;
  out += sum;
  out += '\n';
  return out;
}

namespace {

// Version 1: a line for each object, its number, whether it is carried and
// its place as a text.
void readObjectLines(SaveReader& r, Snapshot& s) {
  for (std::size_t o = 0; r.ok && o < s.objectPlace.size(); ++o) {
    r.keyword("objeto");
    r.whole(static_cast<long>(o), static_cast<long>(o));
    r.blank();
    s.carried[o] = r.flag();
    r.blank();
    s.objectPlace[o].clear();
    r.quoted(s.objectPlace[o]);
    r.lineEnd();
  }
}

// Version 2: the carried objects' numbers ascending on one line, every
// object's place on the next.
void readObjectLists(SaveReader& r, Snapshot& s) {
  long objects = static_cast<long>(s.objectPlace.size());
  r.word("llevados");
  long last = -1;
  while (r.ok && r.peek() == ' ') {
    r.blank();
    long o = r.whole(last + 1, objects - 1);
    if (r.ok) s.carried[static_cast<std::size_t>(o)] = true;
    last = o;
  }
  r.lineEnd();
  r.word("lugares");
  r.places(s.objectPlace);
  r.lineEnd();
}

}  // namespace

SaveFile readSaveFileText(std::string_view text) {
  SaveFile save;
  readSaveFileTextInto(text, save);
  return save;
}

void readSaveFileTextInto(std::string_view text, SaveFile& save) {
  save.state = SaveFileState::kDamaged;
  save.gameName.clear();
  save.digest.clear();
  Snapshot& s = save.snapshot;
  s.here = 0;
  s.playing = Playing::kOver;
  s.value.fill(0);
  // The places keep their texts until they are read (most are then
  // overwritten by ones of the same length).
  s.carried.clear();
  s.exits.clear();
  s.verb.clear();
  s.rest.clear();
  s.moveState = MoveState::kNone;
  s.commandPending = CommandPending::kNo;
  s.foundObject = 0;
  s.limitReached = LimitReached::kNo;
  char version = text.size() > kFormatLineLength ? text[kFormatStart.size()] : '\0';
  if (!text.starts_with(kFormatStart) || version == '\0' || text[kFormatLineLength] != '\n' ||
      (version != kFormatVersion && version != kFirstFormatVersion)) {
    save.state = SaveFileState::kNotASave;
    return;
  }
  // The check sum first, on the last line, which has a fixed length: a
  // cut or changed file is refused before any of its lines is believed.
  constexpr std::size_t kSumLineLength = kSumWord.size() + 16 + 1;
  if (text.size() < kFormatLineLength + 1 + kSumLineLength) return;
  std::size_t sumAt = text.size() - kSumLineLength;
  if (text.substr(sumAt, kSumWord.size()) != kSumWord || text[sumAt - 1] != '\n' ||
      text.back() != '\n')
    return;
  std::array<char, 16> sum = hexDigits(checkSum(text.substr(0, sumAt)));
  if (text.substr(sumAt + kSumWord.size(), sum.size()) != std::string_view(sum.data(), sum.size()))
    return;
  SaveReader r{text.substr(kFormatLineLength + 1, sumAt - kFormatLineLength - 1)};
  r.keyword("aventura");
  r.quoted(save.gameName);
  r.lineEnd();
  r.keyword("juego");
  save.digest.assign(r.token());
  r.lineEnd();
  if (save.digest.size() != 16) r.ok = false;
  r.keyword("localidad");
  s.here = r.number();
  r.lineEnd();
  r.keyword("jugando");
  s.playing = r.flag() ? Playing::kOn : Playing::kOver;
  r.lineEnd();
  long lastValue = -1;
  while (r.ok && r.startsWith("valor")) {
    r.keyword("valor");
    long v = r.whole(lastValue + 1, db::kValues);
    r.blank();
    Number x = r.number();
    r.lineEnd();
    if (!r.ok) break;
    s.value[static_cast<std::size_t>(v)] = x;
    lastValue = v;
  }
  r.keyword("objetos");
  long objects = r.whole(1, db::kMaxObjects + 1);
  r.lineEnd();
  if (r.ok) {
    s.carried.assign(static_cast<std::size_t>(objects), false);
    s.objectPlace.resize(static_cast<std::size_t>(objects));
    if (version == kFirstFormatVersion)
      readObjectLines(r, s);
    else
      readObjectLists(r, s);
  } else {
    s.objectPlace.clear();
  }
  long lastLocation = -1;
  while (r.ok && r.startsWith("salidas")) {
    r.keyword("salidas");
    long n = r.whole(lastLocation + 1, db::kMaxLocations);
    r.blank();
    r.quoted(s.exits.emplace_back(SwitchedExit{static_cast<int>(n), ""}).exits);
    r.lineEnd();
    lastLocation = n;
  }
  r.keyword("orden");
  r.quoted(s.verb);
  r.blank();
  r.quoted(s.rest);
  r.lineEnd();
  r.keyword("movimiento");
  std::string_view move = r.token();
  r.lineEnd();
  if (move == "pendiente")
    s.moveState = MoveState::kMove;
  else if (move == "rechazado")
    s.moveState = MoveState::kRefused;
  else if (move != "ninguno")
    r.ok = false;
  r.keyword("pendiente");
  s.commandPending = r.flag() ? CommandPending::kYes : CommandPending::kNo;
  r.lineEnd();
  r.keyword("encontrado");
  s.foundObject = static_cast<int>(r.whole(0, db::kMaxObjects));
  r.lineEnd();
  r.keyword("limite");
  s.limitReached = r.flag() ? LimitReached::kYes : LimitReached::kNo;
  r.lineEnd();
  if (r.ok && r.atEnd()) save.state = SaveFileState::kGood;
}

void notePromptState() { noteState(); }

void rememberPromptState() { keepNotedState(false); }

void forgetUndoHistory() { undoHistory = UndoHistory{}; }

std::string defaultSaveName() {
  std::string_view name = gPlayer.gameName;
  std::size_t slash = name.find_last_of("/\\:");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string out;
  for (char c : name)
    if (isNameCharacter(c)) out += c;
  if (out.size() > kLongestSaveName) out.resize(kLongestSaveName);
  return out.empty() ? std::string(messages::kDefaultSaveName) : out;
}

std::string savedGameText() {
  // The page saves after every order: the snapshot is taken into the same
  // tables each time.
  static Snapshot toSave;
  takeSnapshotInto(toSave);
  return saveFileText(toSave, gPlayer.gameName, gPlayer.gameDigest);
}

Kept saveGame(std::string_view name) {
  if (!isSaveName(name)) return refuse(platform::fillText(messages::kBadSaveName, {name}));
  std::string file = fileFor(name);
  platform::FileStatus status = platform::saveFileAtomically(file, savedGameText());
  if (!status.ok) return refuse(platform::fillText(messages::kCannotSave, {file, status.reason}));
  return say(Kept::kSaved, platform::fillText(messages::kSaved, {file}));
}

Kept restoreGame(std::string_view name) {
  if (!isSaveName(name)) return refuse(platform::fillText(messages::kBadSaveName, {name}));
  std::string file = fileFor(name);
  std::string text;
  platform::FileStatus status = platform::readDosFile(file, text, kLargestSaveFile);
  if (!status.ok)
    return refuse(platform::fillText(messages::kCannotRestore, {file, status.reason}));
  return restoreSnapshotText(text, file);
}

Kept restoreGameText(std::string_view text, std::string_view name) {
  return restoreSnapshotText(text, fileFor(name));
}

Kept undoOrder() {
  UndoHistory& h = undoHistory;
  if (!historyIsOfGameInPlay() || h.count == 0)
    return say(Kept::kNothingToUndo, messages::kNothingToUndo);
  // The newest slot becomes the one after the newest: what is noted next
  // goes there, so the state is put back before anything can.
  Remembered& last = h.slot(--h.count);
  h.noted = false;
  if (!putSnapshot(last.state)) return say(Kept::kNothingToUndo, messages::kNothingToUndo);
  showLocation();
  return say(Kept::kUndone, last.beforeRestore ? messages::kRestoreUndone : messages::kUndone);
}

void actOnKeepKey(int key) {
  // The prompt's line ends where the key was pressed.
  writeNewLine();
  if (key == kUndoKey) {
    undoOrder();
    return;
  }
  bool saving = key == kSaveKey;
  std::string name = saving ? askSaveName(Wait::kSaveName, messages::kAskSaveName)
                            : askSaveName(Wait::kRestoreName, messages::kAskRestoreName);
  if (name.empty()) return;
  if (saving)
    saveGame(name);
  else
    restoreGame(name);
}

}  // namespace player
