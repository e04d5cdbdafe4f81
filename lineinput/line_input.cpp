// Keyboard line input: the line editor and the text and number answer rules.
#include "lineinput/line_input.h"

#include <algorithm>

#include "database/text_rules.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace lineinput {

namespace {

// What the screen shows of the line: the columns each character took when
// it was echoed (a tab the columns up to its stop, anything else one), so
// that erasing a character takes back exactly what it put on the screen
// and the screen always shows the line. A tab is echoed as a tab; from the
// last stop a terminal moves it to the last column and no further.
struct ShownLine {
  std::vector<unsigned char> widths;
};

// Echoes one character of the line and notes how many columns it took.
void showCharacter(ShownLine& shown, char c) {
  int before = platform::outputColumn();
  platform::putText(std::string_view(&c, 1));
  int after = platform::outputColumn();
  int width = c == '\t' ? (after > before ? after - before : std::max(79 - before, 0)) : 1;
  shown.widths.push_back(static_cast<unsigned char>(width));
}

// Erases the last `count` characters from the screen line: BS, blank, BS
// for each column they took.
void eraseShown(ShownLine& shown, std::size_t count) {
  for (std::size_t i = 0; i < count && !shown.widths.empty(); ++i) {
    for (int w = shown.widths.back(); w > 0; --w) platform::putText("\b \b");
    shown.widths.pop_back();
  }
}

// Shows `text` (cut to the longest line) in place of the line shown so far.
void replaceShown(ShownLine& shown, std::string& line, const std::string& text) {
  eraseShown(shown, line.size());
  line = text.substr(0, kMaxLine);
  for (char c : line) showCharacter(shown, c);
}

// How many earlier lines Up can recall.
constexpr std::size_t kMaxHistoryLines = 100;

}  // namespace

bool isLineCharacter(int key) { return key == platform::kKeyTab || (key >= 32 && key <= 255); }

std::string readLine(std::string_view prompt, LineHistory* history) {
  int pressed = 0;
  return readLine(prompt, history, {}, &pressed);
}

std::string readLine(std::string_view prompt, LineHistory* history, std::span<const int> actionKeys,
                     int* pressed) {
  *pressed = 0;
  platform::putText(prompt);
  std::string line;
  ShownLine shown;
  // Position in the history while recalling: lines.size() is the line
  // being typed, kept in `draft` while earlier ones are shown.
  std::size_t recall = history ? history->lines.size() : 0;
  std::string draft;
  for (;;) {
    int key = platform::readKey();
    if (std::find(actionKeys.begin(), actionKeys.end(), key) != actionKeys.end()) {
      eraseShown(shown, line.size());
      *pressed = key;
      return std::string();
    }
    if (key == platform::kKeyEnter) {
      platform::newLine();
      if (history && !line.empty() && (history->lines.empty() || history->lines.back() != line)) {
        // Only the latest lines are kept, so that a long game runs in
        // steady memory.
        if (history->lines.size() >= kMaxHistoryLines) history->lines.erase(history->lines.begin());
        history->lines.push_back(line);
      }
      return line;
    }
    if (key == platform::kKeyBackspace || key == platform::kKeyLeft) {
      if (!line.empty()) {
        line.pop_back();
        eraseShown(shown, 1);
      }
    } else if (key == platform::kKeyEsc) {
      eraseShown(shown, line.size());
      line.clear();
    } else if (key == platform::kKeyUp && history) {
      if (recall > 0) {
        if (recall == history->lines.size()) draft = line;
        --recall;
        replaceShown(shown, line, history->lines[recall]);
      }
    } else if (key == platform::kKeyDown && history) {
      if (recall < history->lines.size()) {
        ++recall;
        replaceShown(shown, line, recall == history->lines.size() ? draft : history->lines[recall]);
      }
    } else if (isLineCharacter(key)) {
      if (line.size() < kMaxLine) {
        line.push_back(static_cast<char>(key));
        showCharacter(shown, line.back());
      }
    }
    // Other control and extended keys do nothing here.
  }
}

std::string textAnswer(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] == '"') {
    std::size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    return std::string(line.substr(i + 1, close - i - 1));
  }
  std::size_t comma = line.find(',', i);
  if (comma == std::string_view::npos) return std::string(line.substr(i));
  return std::string(line.substr(i, comma - i));
}

db::Number numberAnswer(std::string_view line) {
  // The kit's one number reader: blanks, sign, digits, fraction, exponent;
  // no number, or one too large for a single-precision value, reads as 0.
  bool ok = false;
  db::Number value = db::parseNumber(line, &ok, nullptr);
  return ok ? value : 0;
}

std::string askText(std::string_view prompt) { return textAnswer(readLine(prompt)); }

db::Number askNumber(std::string_view prompt) { return numberAnswer(readLine(prompt)); }

std::string askLine(std::string_view prompt) { return readLine(prompt); }

}  // namespace lineinput
