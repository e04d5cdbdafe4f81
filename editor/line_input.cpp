// Keyboard line input: the line editor and the text and number answer rules.
#include "editor/line_input.h"

#include <cmath>
#include <cstdlib>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace lineinput {

namespace {

// Erases `count` characters from the screen line: BS, blank, BS for each.
void eraseShown(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) platform::putText("\b \b");
}

// Shows `text` in place of the `shownCount` characters on the line.
void replaceShown(std::string& line, const std::string& text) {
  eraseShown(line.size());
  line = text.substr(0, kMaxLine);
  platform::putText(line);
}

bool isLineCharacter(int key) { return key == platform::kKeyTab || (key >= 32 && key <= 255); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
      if (history && !line.empty() && (history->lines.empty() || history->lines.back() != line))
        history->lines.push_back(line);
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
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string number;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) number.push_back(line[i++]);
  std::size_t digits = 0;
  while (i < line.size() && isDigit(line[i])) {
    number.push_back(line[i++]);
    ++digits;
  }
  if (i < line.size() && line[i] == '.') {
    number.push_back(line[i++]);
    while (i < line.size() && isDigit(line[i])) {
      number.push_back(line[i++]);
      ++digits;
    }
  }
  if (digits == 0) return 0;
  // An exponent counts only when digits follow the E (and its sign).
  if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
    if (j < line.size() && isDigit(line[j])) {
      number.append(line.substr(i, j - i));
      while (j < line.size() && isDigit(line[j])) number.push_back(line[j++]);
    }
  }
  double value = std::strtod(number.c_str(), nullptr);
  // A number too large for a single-precision value reads as 0, like any
  // other text that is not a usable number.
  if (!std::isfinite(value) || std::fabs(value) > 3.4028234663852886e38) return 0;
  return static_cast<db::Number>(value);
}

std::string askText(std::string_view prompt) { return textAnswer(readLine(prompt)); }

db::Number askNumber(std::string_view prompt) { return numberAnswer(readLine(prompt)); }

std::string askLine(std::string_view prompt) { return readLine(prompt); }

}  // namespace lineinput
