// The framed message box of the viewer's text screen: a title on the top
// frame line, centred or left-aligned lines with placeholders, a row of
// buttons chosen by keys or the mouse, and a shadow; the screen under it is
// given back when it closes. Without a display (standard output not a
// terminal) the box is also written through the console as plain text, one
// line per row of its frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace textui {

// Flags of a box.
constexpr uint16_t kBoxCentreLines = 0x01;
constexpr uint16_t kBoxBeep = 0x02;
constexpr uint16_t kBoxFlushKeys = 0x04;
constexpr uint16_t kBoxCentreVertically = 0x20;
constexpr uint16_t kBoxNoShadow = 0x40;

// What messageBox answers.
constexpr int kBoxChoseFirst = 13;
constexpr int kBoxChoseOtherOrCancelled = 27;

// A box as the caller describes it. The lists end at their first empty
// entry (or at their end).
struct MessageBox {
  int centreColumn = 40;
  int topRow = 0;  // the frame's top line (0 = first row)
  uint16_t flags = 0;
  std::string title;
  std::vector<std::string> lines;  // may hold %c1..%c9 and %s1..%s9
  std::vector<std::string> buttons;
  int focusedButton = 0;
};

// Where a box falls on the screen.
struct BoxGeometry {
  int contentWidth = 0;   // W: widest line or the button row
  int contentHeight = 0;  // H: lines + 1
  int buttonRowWidth = 0;
  int left = 0, right = 0;  // frame columns L and R
  int top = 0, bottom = 0;  // frame rows
  int titleColumn = 0;
  int buttonColumn = 0;  // where the button row starts
  int buttonRow = 0;
};

// A line with its placeholders replaced: %cN is the first character of
// argument N, %sN argument N, %% a percent sign (N is 1..9; a missing
// argument is empty).
std::string formatBoxLine(std::string_view line, const std::vector<std::string>& arguments);

// The geometry of a box with its lines formatted, on a screen of
// `screenRows` rows.
BoxGeometry measureBox(const MessageBox& box, const std::vector<std::string>& formattedLines,
                       int screenRows);

// Shows the box until a key or the mouse ends it: 13 when the first button
// was chosen, 27 when another was or the box was cancelled (Esc, F10,
// Ctrl-Break, both mouse buttons). The screen under the box, the cursor and
// the colour set are as before when it returns.
int messageBox(const MessageBox& box, const std::vector<std::string>& arguments = {});

// Whether boxes are also written as plain text through the console (set
// when there is no display).
void setPlainTextBoxes(bool on);

}  // namespace textui
