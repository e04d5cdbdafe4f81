// Keyboard line input: the line editor and the text and number answer rules.
#include "lineinput/line_input.h"

#include "database/text_rules.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace lineinput {

namespace {

// Erases `count` characters from the screen line: BS, blank, BS for each.
void eraseShown(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) platform::putText("\b \b");
}

// Shows `text` (cut to the longest line) in place of the line shown so far.
void replaceShown(std::string& line, const std::string& text) {
  eraseShown(line.size());
  line = text.substr(0, kMaxLine);
  platform::putText(line);
}

// How many earlier lines Up can recall.
constexpr std::size_t kMaxHistoryLines = 100;

bool isLineCharacter(int key) { return key == platform::kKeyTab || (key >= 32 && key <= 255); }

}  // namespace

std::string readLine(std::string_view prompt, LineHistory* history) {
  platform::putText(prompt);
  std::string line;
  // Position in the history while recalling: lines.size() is the line
  // being typed, kept in `draft` while earlier ones are shown.
  std::size_t recall = history ? history->lines.size() : 0;
  std::string draft;
  for (;;) {
    int key = platform::readKey();
    if (key == platform::kKeyEnter) {
      platform::newLine();
      if (history && !line.empty() && (history->lines.empty() || history->lines.back() != line)) {
        // Only the latest lines are kept, so that a long game runs in
        // steady memory.
        if (history->lines.size() >= kMaxHistoryLines)
          history->lines.erase(history->lines.begin());
        history->lines.push_back(line);
      }
      return line;
    }
    if (key == platform::kKeyBackspace || key == platform::kKeyLeft) {
      if (!line.empty()) {
        line.pop_back();
        eraseShown(1);
      }
    } else if (key == platform::kKeyEsc) {
      eraseShown(line.size());
      line.clear();
    } else if (key == platform::kKeyUp && history) {
      if (recall > 0) {
        if (recall == history->lines.size()) draft = line;
        --recall;
        replaceShown(line, history->lines[recall]);
      }
    } else if (key == platform::kKeyDown && history) {
      if (recall < history->lines.size()) {
        ++recall;
        replaceShown(line, recall == history->lines.size() ? draft : history->lines[recall]);
      }
    } else if (isLineCharacter(key)) {
      if (line.size() < kMaxLine) {
        line.push_back(static_cast<char>(key));
        platform::putText(std::string_view(&line.back(), 1));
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
