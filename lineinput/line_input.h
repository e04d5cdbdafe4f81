// Keyboard line input shared by the editor, the player and the converter.
//
// One line of at most 255 characters: typed characters are echoed,
// Backspace or Left erases the last one (echo BS, blank, BS), Esc erases the
// whole line typed so far, Enter ends it and moves to the next line (a line
// end is echoed). Further keys beyond 255 characters are ignored.
#pragma once

#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "database/world.h"

namespace lineinput {

constexpr std::size_t kMaxLine = 255;

// Whether the line editor puts key `key` into the line: a tab or one of
// the characters 32..255; every other key edits the line or does nothing.
bool isLineCharacter(int key);

// Earlier lines that Up and Down recall (the player offers this; the editor
// and the converter do not).
struct LineHistory {
  std::vector<std::string> lines;
};

// Prints `prompt` exactly as given and reads one edited line. With a
// history, Up and Down replace the line typed so far by an earlier one, and
// the finished line is added to it.
std::string readLine(std::string_view prompt, LineHistory* history = nullptr);

// readLine that also ends at once when one of `actionKeys` is pressed (the
// player's F2..F4): the line typed so far is erased from the screen and
// dropped (an empty line comes back, nothing enters the history) and
// `*pressed` gets the key. After Enter `*pressed` is 0.
std::string readLine(std::string_view prompt, LineHistory* history, std::span<const int> actionKeys,
                     int* pressed);

// The text-answer rule on a line already read: leading blanks and tabs are
// skipped; a value opened by a double quote runs to the next double quote
// (or the end); otherwise it runs up to the first comma, trailing blanks
// kept.
std::string textAnswer(std::string_view line);

// The number-answer rule: the decimal number at the start of the line after
// blanks (sign, digits, fraction, exponent); 0 when there is none.
db::Number numberAnswer(std::string_view line);

// askText: prompt, line, text answer.
std::string askText(std::string_view prompt);
// askNumber: prompt, line, number answer. Never an error message.
db::Number askNumber(std::string_view prompt);
// askLine: prompt, the whole line exactly as typed.
std::string askLine(std::string_view prompt);

}  // namespace lineinput
