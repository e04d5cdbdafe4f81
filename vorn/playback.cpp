// The session runs the player's start-up and game loop as the player's
// front end (player/events.h): the player says what it writes, what it
// waits for and what it shows, and the session turns that into transcript
// entries as it happens and answers each wait with keys from the
// transcript (or lets the keyboard answer it). Nothing here looks at the
// player's texts to tell where it stands.
#include "vorn/playback.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/cp850.h"
#include "platform/keyboard.h"
#include "platform/shell/command_interpreter.h"
#include "player/events.h"
#include "player/game.h"
#include "player/player_state.h"
#include "player/saved_games.h"

namespace vorn {

namespace {

constexpr int kAnswerKey = ' ';
constexpr std::size_t kNone = std::string::npos;

// Where the input was last asked for (keyboard mode: a session broken off
// or ended there comes back up to that point).
struct Asked {
  std::size_t entries = 0;
  std::string line;
  bool keyWait = false;
};

struct Session {
  bool active = false;
  PlayMode mode = PlayMode::kFollow;
  const std::vector<Entry>* script = nullptr;
  std::size_t next = 0;  // the first script entry not yet used
  std::string gameName;  // CP850
  SessionStopped stopped = nullptr;
  // The start-up (banner, game name, title, load) is the session's own
  // business: nothing of it is kept.
  bool inStartUp = false;
  bool ended = false;     // the input has ended: nothing more is kept
  std::vector<int> keys;  // keys queued for the player's next reads
  std::size_t keyAt = 0;
  std::vector<Entry> entries;  // what the player did so far
  std::string line;            // the screen line being written, UTF-8
  // The line is the prompt where a keeping key was pressed: it belongs to
  // that key's mark and is not kept.
  bool keepPrompt = false;
  std::size_t lines = 0;            // typed entries the player has read
  std::size_t lastKeyWait = kNone;  // the entry of the last key wait
  std::size_t beforeKeyWait = 0;    // the entries before that wait's line
  Asked asked;
  std::string screen;  // the console, captured and thrown away
};

Session session;

bool keeping() { return session.active && !session.inStartUp && !session.ended; }

void push(EntryKind kind, std::string text) {
  Entry e;
  e.kind = kind;
  e.text = std::move(text);
  session.entries.push_back(std::move(e));
}

// A screen line with its backspaces and carriage returns carried out, as
// the screen shows it; `upToCursor` cuts it at the cursor (a typed line
// ends there: what lies beyond it was erased), but not before `minCells`.
std::string renderLine(std::string_view bytes, bool upToCursor, std::size_t minCells = 0) {
  std::vector<std::string> cells;
  std::size_t cursor = 0;
  while (!bytes.empty()) {
    platform::Utf8Step step = platform::decodeUtf8(bytes);
    std::size_t length = std::max<std::size_t>(step.length, 1);
    std::string_view ch = bytes.substr(0, length);
    bytes.remove_prefix(length);
    if (ch == "\b") {
      if (cursor > 0) --cursor;
    } else if (ch == "\r") {
      cursor = 0;
    } else if (ch == "\a") {
      // A bell shows nothing.
    } else {
      if (cursor < cells.size())
        cells[cursor].assign(ch);
      else
        cells.emplace_back(ch);
      ++cursor;
    }
  }
  std::size_t count =
      upToCursor ? std::max(cursor, std::min(minCells, cells.size())) : cells.size();
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += cells[i];
  return out;
}

std::size_t cellCount(std::string_view bytes) {
  std::size_t n = 0;
  while (!bytes.empty()) {
    platform::Utf8Step step = platform::decodeUtf8(bytes);
    bytes.remove_prefix(std::max<std::size_t>(step.length, 1));
    ++n;
  }
  return n;
}

void endLine() {
  if (!session.keepPrompt) push(EntryKind::kText, renderLine(session.line, false));
  session.line.clear();
  session.keepPrompt = false;
}

void endPartLine() {
  if (!session.line.empty() || session.keepPrompt) endLine();
}

// The typed text of a transcript entry as key codes: each character's
// CP850 code; a character without one is left out, as the keyboard drops
// it.
void queueTyped(const Entry& typed) {
  std::string text = typedText(typed);
  std::string_view rest = text;
  while (!rest.empty()) {
    platform::Utf8Step step = platform::decodeUtf8(rest);
    rest.remove_prefix(std::max<std::size_t>(step.length, 1));
    if (step.kind != platform::Utf8Step::kChar) continue;
    int code = platform::unicodeToCp850(step.character);
    if (code >= 0) session.keys.push_back(code);
  }
  session.keys.push_back(platform::kKeyEnter);
}

void queueKey(int key) { session.keys.push_back(key); }

// The input ends here: the player is told there are no more keys, and the
// entries end with what it asked for.
void endInput(bool atKeyWait) {
  push(EntryKind::kEnd, atKeyWait ? "[tecla]" : renderLine(session.line, false));
  session.ended = true;
  session.keys.clear();
  session.keyAt = 0;
}

// The next entry of the script that answers a request, or nullptr.
const Entry* nextAnswer() {
  const std::vector<Entry>& s = *session.script;
  while (session.next < s.size()) {
    EntryKind k = s[session.next].kind;
    if (isTypedKind(k)) return &s[session.next];
    if (session.mode == PlayMode::kFollow && (k == EntryKind::kKeyWait || k == EntryKind::kRestart))
      return &s[session.next];
    ++session.next;
  }
  return nullptr;
}

void noteAsked(bool keyWait) {
  session.asked = Asked{session.entries.size(), session.line, keyWait};
}

// --- the player's events --------------------------------------------------

void onText(std::string_view cp850) {
  session.screen.clear();
  if (!keeping()) return;
  for (char c : platform::captureText(cp850)) {
    if (c == '\n')
      endLine();
    else
      session.line.push_back(c);
  }
}

void onLineWanted(player::Wait what, std::string_view) {
  session.screen.clear();
  if (what == player::Wait::kGameName) {
    // The start-up's question: the game's name.
    for (char c : session.gameName) queueKey(static_cast<unsigned char>(c));
    queueKey(platform::kKeyEnter);
    return;
  }
  if (!keeping()) return;
  noteAsked(false);
  if (session.mode == PlayMode::kKeyboard || what != player::Wait::kOrder) return;
  // At the prompt: the script's next typed entry, as the keys that type it.
  const Entry* next = nextAnswer();
  if (next == nullptr || !isTypedKind(next->kind)) {
    endInput(false);
    return;
  }
  ++session.next;
  switch (next->kind) {
    case EntryKind::kSave:
      queueKey(player::kSaveKey);
      queueTyped(*next);
      break;
    case EntryKind::kRestore:
      queueKey(player::kRestoreKey);
      queueTyped(*next);
      break;
    case EntryKind::kUndo:
      queueKey(player::kUndoKey);
      break;
    default:
      queueTyped(*next);
      break;
  }
}

void onLineRead(player::Wait what, std::string_view line, int endedBy) {
  if (!keeping()) return;
  ++session.lines;
  std::string typed = platform::captureText(line);
  switch (what) {
    case player::Wait::kOrder:
      if (endedBy == 0) {
        push(EntryKind::kInput, renderLine(session.line + typed, true, cellCount(session.line)));
        session.line.clear();
        return;
      }
      // The prompt's line belongs to the key's mark; a save or a restore
      // is written down once its name has been typed.
      session.keepPrompt = true;
      if (endedBy == player::kUndoKey) push(EntryKind::kUndo, "");
      return;
    case player::Wait::kSaveName:
    case player::Wait::kRestoreName:
      push(what == player::Wait::kSaveName ? EntryKind::kSave : EntryKind::kRestore, typed);
      session.line.clear();
      return;
    default:
      return;
  }
}

void onKeyWanted(player::Wait what) {
  session.screen.clear();
  if (what == player::Wait::kBannerKey) {
    queueKey(kAnswerKey);
    return;
  }
  if (!keeping()) return;
  noteAsked(true);
  if (session.mode == PlayMode::kFollow) {
    const Entry* next = nextAnswer();
    if (next == nullptr || isTypedKind(next->kind)) {
      endInput(true);
      return;
    }
    ++session.next;
  }
  session.beforeKeyWait = session.entries.size();
  endPartLine();
  session.lastKeyWait = session.entries.size();
  push(EntryKind::kKeyWait, "");
  if (session.mode != PlayMode::kKeyboard) queueKey(kAnswerKey);
}

// The viewer is never started: the picture is noted where it would show,
// under the name the viewer would be given (and, at the keyboard, shown as
// its mark).
bool onPicture(std::string_view name) {
  session.screen.clear();
  if (!keeping()) return true;
  endPartLine();
  std::string cp850 = platform::programTail(name);
  push(EntryKind::kPicture, platform::captureText(cp850));
  if (session.mode == PlayMode::kKeyboard)
    platform::putLine(transcriptTextToCp850(entryLine(session.entries.back())));
  return true;
}

void onClear() {
  session.screen.clear();
  if (!keeping()) return;
  endPartLine();
  push(EntryKind::kClear, "");
}

// What has been played so far, as the session comes back: in keyboard mode
// up to where the input was last asked for (a line cut short there was
// never acted on), with the end there.
std::vector<Entry> entriesSoFar() {
  std::vector<Entry> out = session.entries;
  if (session.ended) return out;
  if (session.mode == PlayMode::kKeyboard) {
    out.resize(std::min(session.asked.entries, out.size()));
    Entry end;
    end.kind = EntryKind::kEnd;
    end.text = session.asked.keyWait ? "[tecla]" : renderLine(session.asked.line, false);
    out.push_back(std::move(end));
    return out;
  }
  if (!session.line.empty() && !session.keepPrompt) {
    Entry last;
    last.text = renderLine(session.line, false);
    out.push_back(std::move(last));
  }
  return out;
}

// The program ends in the middle of the session (an error stop, the break
// key at the keyboard).
void onProgramEnded() {
  if (!session.active) return;
  session.active = false;
  platform::consoleFlush();
  platform::captureConsole(nullptr);
  if (session.stopped) session.stopped(entriesSoFar());
}

int answer(platform::KeyRequest request) {
  if (session.keyAt < session.keys.size()) {
    int key = session.keys[session.keyAt++];
    if (session.keyAt == session.keys.size()) {
      session.keys.clear();
      session.keyAt = 0;
    }
    return key;
  }
  if (session.mode == PlayMode::kKeyboard && !session.inStartUp && !session.ended)
    return platform::kKeyFromKeyboard;
  // A read the player did not announce has nothing to answer it.
  if (keeping()) endInput(request == platform::KeyRequest::kWait);
  return platform::kNoMoreKeys;
}

// The console while the player runs: thrown away, but for the keyboard
// mode's game, which is shown on the terminal as it goes.
void captureScreen(bool capture) {
  platform::consoleFlush();
  platform::captureConsole(capture ? &session.screen : nullptr);
}

}  // namespace

std::vector<Entry> playSession(std::string_view gameName, const std::vector<Entry>& script,
                               PlayMode mode, SessionStopped stopped) {
  session = Session{};
  session.active = true;
  session.mode = mode;
  session.script = &script;
  session.gameName.assign(gameName);
  session.stopped = stopped;
  player::setStartPause(0);
  player::FrontEnd frontEnd{};
  frontEnd.textWritten = onText;
  frontEnd.lineWanted = onLineWanted;
  frontEnd.lineRead = onLineRead;
  frontEnd.keyWanted = onKeyWanted;
  frontEnd.pictureShown = onPicture;
  frontEnd.screenCleared = onClear;
  frontEnd.programEnded = onProgramEnded;
  player::setFrontEnd(frontEnd);
  platform::setKeySource(answer);
  std::size_t linesAtStart = 0;
  for (bool first = true;; first = false) {
    if (!first && session.lastKeyWait != kNone) {
      if (mode == PlayMode::kAnswerKeys && session.lines == linesAtStart) {
        // A start that reads no line before its fatal restart is followed
        // by the very same start, for ever: the session ends at that wait.
        session.entries.resize(session.beforeKeyWait);
        session.line.clear();
        endInput(true);
        break;
      }
      linesAtStart = session.lines;
      session.entries[session.lastKeyWait].kind = EntryKind::kRestart;
    }
    captureScreen(true);
    session.inStartUp = true;
    player::startUp();
    session.inStartUp = false;
    session.lastKeyWait = kNone;
    if (platform::inputEnded()) break;
    captureScreen(mode != PlayMode::kKeyboard);
    player::playGames();
    if (platform::inputEnded() || !player::gPlayer.restartPending) break;
  }
  captureScreen(false);
  std::vector<Entry> entries = entriesSoFar();
  session.active = false;
  player::setFrontEnd(player::FrontEnd{});
  platform::setKeySource(nullptr);
  return entries;
}

}  // namespace vorn
