#include "player/saved_games.h"

#include <charconv>
#include <cmath>
#include <deque>

#include "database/float_chars.h"
#include "database/text_rules.h"
#include "platform/dos_files.h"
#include "player/events.h"
#include "player/location_view.h"
#include "player/messages.h"
#include "player/player_state.h"
#include "player/screen.h"

namespace player {

namespace {

constexpr std::string_view kFormatLine = "vorn22 partida 1";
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

std::string hex16(std::uint64_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, n >>= 4) out[static_cast<std::size_t>(i)] = kDigits[n & 15];
  return out;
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

// Numbers go through the rules' one float conversion, which reads back
// exactly and exists in every build (the browser's library has no
// floating-point charconv).
void appendNumber(std::string& out, Number x) {
  if (std::signbit(x)) out += '-';
  out += db::shortestFloat(std::fabs(x), true);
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

// One line of a save file being read, taken apart word by word.
struct LineReader {
  std::string_view rest;
  bool ok = true;

  bool atEnd() const { return rest.empty(); }
  void skipBlank() {
    if (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
  }
  std::string_view word() {
    std::size_t blank = rest.find(' ');
    std::string_view w = rest.substr(0, blank);
    rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
    if (w.empty()) ok = false;
    return w;
  }
  bool keyword(std::string_view expected) {
    if (word() != expected) ok = false;
    return ok;
  }
  long whole(long lowest, long highest) {
    std::string_view w = word();
    long n = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
    if (ec != std::errc() || end != w.data() + w.size() || n < lowest || n > highest) ok = false;
    return n;
  }
  Number number() {
    std::string_view w = word();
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
    std::string_view w = word();
    if (w != "si" && w != "no") ok = false;
    return w == "si";
  }
  std::string quoted() {
    std::string out;
    if (rest.empty() || rest[0] != '"') {
      ok = false;
      return out;
    }
    std::size_t i = 1;
    for (; i < rest.size() && rest[i] != '"'; ++i) {
      if (rest[i] != '\\') {
        out += rest[i];
        continue;
      }
      int value = 0;
      if (i + 3 >= rest.size() || rest[i + 1] != 'x' ||
          std::from_chars(rest.data() + i + 2, rest.data() + i + 4, value, 16).ptr !=
              rest.data() + i + 4) {
        ok = false;
        return out;
      }
      out += static_cast<char>(value);
      i += 3;
    }
    if (i >= rest.size()) {
      ok = false;
      return out;
    }
    rest.remove_prefix(i + 1);
    skipBlank();
    return out;
  }
  bool finished() {
    if (!rest.empty()) ok = false;
    return ok;
  }
};

// The lines of a text (LF ends; the last line must end too).
struct Lines {
  std::string_view text;
  bool next(std::string_view& line) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
  }
  std::string_view peekWord() const {
    std::size_t end = text.find_first_of(" \n");
    return text.substr(0, end);
  }
};

// --- the undo history ------------------------------------------------------

struct Remembered {
  Snapshot state;
  bool beforeRestore = false;  // a restore, not an order, came after it
};

struct UndoHistory {
  std::string game;  // name and digest of the game the states belong to
  std::deque<Remembered> states;
};

UndoHistory undoHistory;

std::string gameKey() { return gPlayer.gameDigest + ' ' + gPlayer.gameName; }

void remember(Snapshot s, bool beforeRestore) {
  if (undoHistory.game != gameKey()) {
    undoHistory.states.clear();
    undoHistory.game = gameKey();
  }
  if (undoHistory.states.size() >= kUndoDepth) undoHistory.states.pop_front();
  undoHistory.states.push_back(Remembered{std::move(s), beforeRestore});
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

// Puts a snapshot read from a file in place, or says why not.
Kept restoreSnapshotText(std::string_view text, const std::string& file) {
  SaveFile save = readSaveFileText(text);
  if (save.state == SaveFileState::kNotASave) return refuse(file + messages::kNotASave);
  if (save.state == SaveFileState::kDamaged) return refuse(file + messages::kDamagedSave);
  if (save.digest != gPlayer.gameDigest) {
    if (!sameIgnoringCase(save.gameName, gPlayer.gameName))
      return refuse(file + messages::kOtherGame + save.gameName + messages::kOtherGameEnd);
    return refuse(file + messages::kChangedGame);
  }
  long long here = db::roundHalfEven(save.snapshot.here);
  if (!snapshotFitsWorld(save.snapshot) || here < 0 ||
      here >= static_cast<long long>(gWorld.locations.size()))
    return refuse(file + messages::kDamagedSave);
  Snapshot before = takeSnapshot();
  putSnapshot(save.snapshot);
  remember(std::move(before), true);
  showLocation();
  return say(Kept::kRestored, messages::kRestored + file + messages::kLineEnd);
}

// Asks for a save name with the default offered; empty when the input
// ended.
std::string askSaveName(Wait what, const char* question) {
  std::string offered = defaultSaveName();
  std::string line = askLine(what, std::string(question) + offered + messages::kAskNameEnd);
  if (platform::inputEnded()) return std::string();
  std::string name = lineinput::textAnswer(line);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? offered : name;
}

}  // namespace

std::string gameDigest(std::string_view bytes) { return hex16(fnv1a(bytes)); }

std::string saveFileText(const Snapshot& s, std::string_view gameName, std::string_view digest) {
  std::string out(kFormatLine);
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
    out += "valor " + std::to_string(v) + ' ';
    appendNumber(out, s.value[v]);
    out += '\n';
  }
  out += "objetos " + std::to_string(s.carried.size()) + '\n';
  for (std::size_t o = 0; o < s.carried.size(); ++o) {
    out += "objeto " + std::to_string(o) + ' ' + yesNo(s.carried[o]) + ' ';
    appendQuoted(out, s.objectPlace[o]);
    out += '\n';
  }
  for (const SwitchedExit& e : s.exits) {
    out += "salidas " + std::to_string(e.location) + ' ';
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
  out += "\nencontrado " + std::to_string(s.foundObject);
  out += "\nlimite ";
  out += yesNo(s.limitReached == LimitReached::kYes);
  out += '\n';
  // The sum covers every line before its own.
  std::string sum = hex16(fnv1a(out));
  out += kSumWord;
  out += sum;
  out += '\n';
  return out;
}

SaveFile readSaveFileText(std::string_view text) {
  SaveFile save;
  Lines lines{text};
  std::string_view line;
  if (!lines.next(line) || line != kFormatLine) {
    save.state = SaveFileState::kNotASave;
    return save;
  }
  // The check sum first: a cut or changed file is refused before any of
  // its lines is believed.
  std::size_t sumAt = text.rfind(kSumWord);
  if (sumAt == std::string_view::npos || (sumAt > 0 && text[sumAt - 1] != '\n') ||
      text.substr(sumAt) != std::string(kSumWord) + hex16(fnv1a(text.substr(0, sumAt))) + "\n")
    return save;
  lines.text = text.substr(kFormatLine.size() + 1, sumAt - kFormatLine.size() - 1);
  Snapshot& s = save.snapshot;
  auto read = [&](std::string_view keyword) {
    LineReader r;
    if (!lines.next(line)) {
      r.ok = false;
      return r;
    }
    r.rest = line;
    r.keyword(keyword);
    return r;
  };
  LineReader r = read("aventura");
  save.gameName = r.quoted();
  bool ok = r.finished();
  r = read("juego");
  save.digest = std::string(r.word());
  ok = ok && r.finished() && save.digest.size() == 16;
  r = read("localidad");
  s.here = r.number();
  ok = ok && r.finished();
  r = read("jugando");
  s.playing = r.flag() ? Playing::kOn : Playing::kOver;
  ok = ok && r.finished();
  long lastValue = -1;
  while (ok && lines.peekWord() == "valor") {
    r = read("valor");
    long v = r.whole(lastValue + 1, db::kValues);
    s.value[static_cast<std::size_t>(v)] = r.number();
    lastValue = v;
    ok = r.finished();
  }
  r = read("objetos");
  long objects = r.whole(1, db::kMaxObjects + 1);
  ok = ok && r.finished();
  for (long o = 0; ok && o < objects; ++o) {
    r = read("objeto");
    r.whole(o, o);
    s.carried.push_back(r.flag());
    r.skipBlank();
    s.objectPlace.push_back(r.quoted());
    ok = r.finished();
  }
  long lastLocation = -1;
  while (ok && lines.peekWord() == "salidas") {
    r = read("salidas");
    long n = r.whole(lastLocation + 1, db::kMaxLocations);
    s.exits.push_back(SwitchedExit{static_cast<int>(n), r.quoted()});
    lastLocation = n;
    ok = r.finished();
  }
  r = read("orden");
  s.verb = r.quoted();
  s.rest = r.quoted();
  ok = ok && r.finished();
  r = read("movimiento");
  std::string_view move = r.word();
  ok = ok && r.finished();
  if (move == "pendiente")
    s.moveState = MoveState::kMove;
  else if (move == "rechazado")
    s.moveState = MoveState::kRefused;
  else if (move != "ninguno")
    ok = false;
  r = read("pendiente");
  s.commandPending = r.flag() ? CommandPending::kYes : CommandPending::kNo;
  ok = ok && r.finished();
  r = read("encontrado");
  s.foundObject = static_cast<int>(r.whole(0, db::kMaxObjects));
  ok = ok && r.finished();
  r = read("limite");
  s.limitReached = r.flag() ? LimitReached::kYes : LimitReached::kNo;
  ok = ok && r.finished();
  if (ok && lines.next(line)) ok = false;
  if (ok) save.state = SaveFileState::kGood;
  return save;
}

void rememberBeforeOrder(Snapshot atPrompt) { remember(std::move(atPrompt), false); }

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
  return saveFileText(takeSnapshot(), gPlayer.gameName, gPlayer.gameDigest);
}

Kept saveGame(std::string_view name) {
  if (!isSaveName(name))
    return refuse(messages::kBadSaveName + std::string(name) + messages::kLineEnd);
  std::string file = fileFor(name);
  platform::FileStatus status = platform::saveFileAtomically(file, savedGameText());
  if (!status.ok)
    return refuse(messages::kCannotSave + file + messages::kReasonSeparator + status.reason +
                  messages::kLineEnd);
  return say(Kept::kSaved, messages::kSaved + file + messages::kLineEnd);
}

Kept restoreGame(std::string_view name) {
  if (!isSaveName(name))
    return refuse(messages::kBadSaveName + std::string(name) + messages::kLineEnd);
  std::string file = fileFor(name);
  std::string text;
  platform::FileStatus status = platform::readDosFile(file, text, kLargestSaveFile);
  if (!status.ok)
    return refuse(messages::kCannotRestore + file + messages::kReasonSeparator + status.reason +
                  messages::kLineEnd);
  return restoreSnapshotText(text, file);
}

Kept restoreGameText(std::string_view text, std::string_view name) {
  return restoreSnapshotText(text, fileFor(name));
}

Kept undoOrder() {
  if (undoHistory.game != gameKey() || undoHistory.states.empty())
    return say(Kept::kNothingToUndo, messages::kNothingToUndo);
  Remembered last = std::move(undoHistory.states.back());
  undoHistory.states.pop_back();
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
