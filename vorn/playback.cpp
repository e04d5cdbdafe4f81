// The session runs the player's start-up and game loop with a key source
// that answers from the transcript and a program-start hook that notes the
// viewer's lines. Key waits, typed lines, pictures, a restart and the end
// are written into the captured screen as control bytes that the console
// never writes itself (it shows every other byte below 32 as a glyph), so
// the screen and the session's events stay in one order.
#include "vorn/playback.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/cp850.h"
#include "platform/keyboard.h"
#include "platform/shell/command_interpreter.h"
#include "player/game.h"
#include "player/player_state.h"

namespace vorn {

namespace {

constexpr char kMarkKeyWait = '\x01';
constexpr char kMarkInput = '\x02';    // the line so far is the prompt; the echo follows
constexpr char kMarkPicture = '\x03';  // followed by the name and a line end
constexpr char kMarkRestart = '\x04';
constexpr char kMarkEnd = '\x05';  // followed by kEndAtPrompt or kEndAtKeyWait
constexpr char kEndAtPrompt = 'L';
constexpr char kEndAtKeyWait = 'K';
constexpr int kAnswerKey = ' ';

constexpr std::size_t kNone = std::string::npos;

struct Session {
  bool active = false;
  PlayMode mode = PlayMode::kFollow;
  const std::vector<Entry>* script = nullptr;
  std::size_t next = 0;  // the first script entry not yet used
  std::string gameName;  // CP850
  std::string capture;   // the screen, UTF-8, with the marks
  std::string keys;      // keys of the line being typed (CP850) and its Enter
  std::size_t keyAt = 0;
  bool inStartUp = false;
  std::size_t lines = 0;            // lines the player has asked for
  std::size_t lastKeyWait = kNone;  // where the last key wait's mark stands
  std::size_t endAt = kNone;        // the capture's length once the input ended
  // Keyboard mode: what has been shown on the terminal, where the line
  // being typed began, and where the input was last asked for.
  std::size_t shown = 0;
  std::size_t lineAt = kNone;
  std::size_t lastAsked = 0;
  bool lastAskedKeyWait = false;
};

Session session;

void mark(std::string_view bytes) {
  platform::consoleFlush();
  session.capture.append(bytes);
}

// The next entry of the script that answers a request, or nullptr.
const Entry* nextAnswer() {
  const std::vector<Entry>& s = *session.script;
  while (session.next < s.size()) {
    EntryKind k = s[session.next].kind;
    if (k == EntryKind::kInput) return &s[session.next];
    if (session.mode == PlayMode::kFollow && (k == EntryKind::kKeyWait || k == EntryKind::kRestart))
      return &s[session.next];
    ++session.next;
  }
  return nullptr;
}

// Queues `cp850` and an Enter as the keys of one line.
void queueLine(std::string_view cp850) {
  session.keys.assign(cp850);
  session.keys.push_back('\r');
  session.keyAt = 0;
}

int queuedKey() {
  unsigned char c = static_cast<unsigned char>(session.keys[session.keyAt++]);
  if (session.keyAt == session.keys.size()) session.keys.clear();
  return c == '\r' ? platform::kKeyEnter : c;
}

// The typed text of a transcript line as key codes: each character's CP850
// code; a character without one is left out, as the keyboard drops it.
std::string typedKeys(const Entry& input) {
  std::string text = typedText(input), out;
  std::string_view rest = text;
  while (!rest.empty()) {
    platform::Utf8Step step = platform::decodeUtf8(rest);
    rest.remove_prefix(std::max<std::size_t>(step.length, 1));
    if (step.kind != platform::Utf8Step::kChar) continue;
    int code = platform::unicodeToCp850(step.character);
    if (code >= 0) out.push_back(static_cast<char>(code));
  }
  return out;
}

int endInput(char where) {
  mark(std::string(1, kMarkEnd) + where);
  session.endAt = session.capture.size();
  return platform::kNoMoreKeys;
}

// Shows on the terminal what the game printed since the last time (keyboard
// mode): the capture is let go for a moment and its text written through
// the console, a clear screen as one, a picture as its mark.
void showNewScreen() {
  std::string_view fresh = std::string_view(session.capture).substr(session.shown);
  session.shown = session.capture.size();
  if (fresh.empty()) return;
  platform::captureConsole(nullptr);
  std::string cp850;
  auto flushText = [&] {
    platform::putText(cp850);
    cp850.clear();
  };
  while (!fresh.empty()) {
    char c = fresh[0];
    if (c == '\f') {
      flushText();
      platform::clearScreen();
      fresh.remove_prefix(1);
    } else if (c == kMarkPicture) {
      std::size_t end = fresh.find('\n');
      if (end == std::string_view::npos) end = fresh.size();
      cp850 += "[imagen ";
      std::string_view name = fresh.substr(1, end - 1);
      fresh.remove_prefix(std::min(end + 1, fresh.size()));
      while (!name.empty()) {
        platform::Utf8Step step = platform::decodeUtf8(name);
        name.remove_prefix(std::max<std::size_t>(step.length, 1));
        int code =
            step.kind == platform::Utf8Step::kChar ? platform::unicodeToCp850(step.character) : -1;
        cp850.push_back(code >= 0 ? static_cast<char>(code) : '?');
      }
      cp850 += "]\n";
    } else if (c >= kMarkKeyWait && c <= kMarkRestart) {
      fresh.remove_prefix(1);
    } else {
      platform::Utf8Step step = platform::decodeUtf8(fresh);
      fresh.remove_prefix(std::max<std::size_t>(step.length, 1));
      if (step.kind != platform::Utf8Step::kChar) continue;
      int code = platform::unicodeToCp850(step.character);
      if (step.character < 32) code = static_cast<int>(step.character);
      cp850.push_back(code >= 0 ? static_cast<char>(code) : '?');
    }
  }
  flushText();
  platform::consoleFlush();
  platform::captureConsole(&session.capture);
}

// Whether the player is in the middle of a line typed at the keyboard: a
// typed line's mark stands with no line end after it.
bool typingLine() {
  return session.lineAt != kNone && session.capture.find('\n', session.lineAt) == std::string::npos;
}

int keyboardAnswer(platform::KeyRequest request) {
  if (request == platform::KeyRequest::kWait) {
    session.lastAsked = session.capture.size();
    session.lastAskedKeyWait = true;
    session.lastKeyWait = session.capture.size();
    mark(std::string(1, kMarkKeyWait));
  } else {
    if (!typingLine()) {
      session.lastAsked = session.capture.size();
      session.lineAt = session.capture.size();
      mark(std::string(1, kMarkInput));
    }
    session.lastAskedKeyWait = false;
  }
  showNewScreen();
  return platform::kKeyFromKeyboard;
}

int answer(platform::KeyRequest request) {
  if (!session.keys.empty()) return queuedKey();
  if (session.inStartUp) {
    // The banner's key and the game's name.
    if (request == platform::KeyRequest::kWait) return kAnswerKey;
    queueLine(session.gameName);
    return queuedKey();
  }
  if (session.mode == PlayMode::kKeyboard) return keyboardAnswer(request);
  const Entry* next = nextAnswer();
  if (request == platform::KeyRequest::kWait) {
    if (session.mode == PlayMode::kFollow && (next == nullptr || next->kind == EntryKind::kInput))
      return endInput(kEndAtKeyWait);
    if (session.mode == PlayMode::kFollow) ++session.next;
    session.lastKeyWait = session.capture.size();
    mark(std::string(1, kMarkKeyWait));
    return kAnswerKey;
  }
  if (next == nullptr || next->kind != EntryKind::kInput) return endInput(kEndAtPrompt);
  ++session.next;
  ++session.lines;
  mark(std::string(1, kMarkInput));
  queueLine(typedKeys(*next));
  return queuedKey();
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string cp850ToUtf8(std::string_view cp850) {
  std::string out;
  for (char c : cp850)
    platform::appendUtf8(platform::cp850ToUnicode(static_cast<unsigned char>(c)), out);
  return out;
}

// The viewer is not started: its picture is noted where it would show.
bool notePicture(std::string_view word, std::string_view tail) {
  if (!equalsIgnoringCase(word, "vistal") && !equalsIgnoringCase(word, "vistal.exe")) return false;
  mark(std::string(1, kMarkPicture) + cp850ToUtf8(tail) + "\n");
  return true;
}

// The capture as far as it belongs to the session: up to the end of input.
std::string sessionCapture() {
  std::string out = session.capture;
  if (session.endAt != kNone) {
    out.resize(session.endAt);
  } else if (session.mode == PlayMode::kKeyboard && session.active) {
    // The input ended (or was broken off) where it was last asked for; a
    // line cut short there was never acted on.
    out.resize(std::min(session.lastAsked, out.size()));
    out += kMarkEnd;
    out += session.lastAskedKeyWait ? kEndAtKeyWait : kEndAtPrompt;
  }
  return out;
}

// A screen line with its backspaces and carriage returns carried out, as
// the screen shows it; `upTo` cuts it at the cursor (a typed line ends
// there: what lies beyond it was erased).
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

}  // namespace

std::vector<Entry> playedEntries(std::string_view capture) {
  std::vector<Entry> entries;
  std::string line;
  bool typed = false;  // the line is a prompt and a typed line
  std::size_t promptCells = 0;
  auto push = [&](EntryKind kind, std::string text) {
    Entry e;
    e.kind = kind;
    e.text = std::move(text);
    entries.push_back(std::move(e));
  };
  auto endLine = [&] {
    if (typed)
      push(EntryKind::kInput, renderLine(line, true, promptCells));
    else
      push(EntryKind::kText, renderLine(line, false));
    line.clear();
    typed = false;
  };
  auto endPartLine = [&] {
    if (!line.empty() || typed) endLine();
  };
  for (std::size_t at = 0; at < capture.size(); ++at) {
    char c = capture[at];
    switch (c) {
      case '\n':
        endLine();
        break;
      case '\f':
        endPartLine();
        push(EntryKind::kClear, "");
        break;
      case kMarkKeyWait:
        endPartLine();
        push(EntryKind::kKeyWait, "");
        break;
      case kMarkRestart:
        endPartLine();
        push(EntryKind::kRestart, "");
        break;
      case kMarkPicture: {
        endPartLine();
        std::size_t end = capture.find('\n', at);
        if (end == std::string_view::npos) end = capture.size();
        push(EntryKind::kPicture, std::string(capture.substr(at + 1, end - at - 1)));
        at = end;
        break;
      }
      case kMarkInput:
        typed = true;
        promptCells = cellCount(line);
        break;
      case kMarkEnd: {
        bool atKeyWait = at + 1 < capture.size() && capture[at + 1] == kEndAtKeyWait;
        push(EntryKind::kEnd, atKeyWait ? "[tecla]" : renderLine(line, false));
        return entries;
      }
      default:
        line.push_back(c);
        break;
    }
  }
  endPartLine();
  return entries;
}

std::vector<Entry> playSession(std::string_view gameName, const std::vector<Entry>& script,
                               PlayMode mode) {
  session = Session{};
  session.active = true;
  session.mode = mode;
  session.script = &script;
  session.gameName.assign(gameName);
  player::setStartPause(0);
  platform::setKeySource(answer);
  platform::setProgramStartHook(notePicture);
  platform::captureConsole(&session.capture);
  std::size_t linesAtStart = 0;
  for (bool first = true;; first = false) {
    if (!first && session.lastKeyWait != kNone) {
      if (mode == PlayMode::kAnswerKeys && session.lines == linesAtStart) {
        // A start that reads no line before its fatal restart is followed
        // by the very same start, for ever: the session ends at that wait.
        session.capture.resize(session.lastKeyWait);
        endInput(kEndAtKeyWait);
        break;
      }
      linesAtStart = session.lines;
      session.capture[session.lastKeyWait] = kMarkRestart;
    }
    // The start-up's screens are vorn's business, not the transcript's.
    std::size_t before = session.capture.size();
    session.inStartUp = true;
    player::startUp();
    session.inStartUp = false;
    platform::consoleFlush();
    session.capture.resize(before);
    session.shown = std::min(session.shown, before);
    session.lastKeyWait = kNone;
    if (platform::inputEnded()) break;
    player::playGames();
    if (platform::inputEnded() || !player::gPlayer.restartPending) break;
  }
  platform::consoleFlush();
  std::vector<Entry> entries = playedEntries(sessionCapture());
  if (mode == PlayMode::kKeyboard) showNewScreen();
  platform::captureConsole(nullptr);
  platform::setProgramStartHook(nullptr);
  platform::setKeySource(nullptr);
  session.active = false;
  return entries;
}

bool sessionSoFar(std::vector<Entry>& out) {
  if (!session.active) return false;
  platform::consoleFlush();
  out = playedEntries(sessionCapture());
  return true;
}

}  // namespace vorn
