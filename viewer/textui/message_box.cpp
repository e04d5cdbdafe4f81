// The message box (see message_box.h).
#include "viewer/textui/message_box.h"

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "platform/dos/dos_services.h"
#include "platform/keyboard.h"
#include "viewer/textui/colours.h"
#include "platform/cp850.h"
#include "viewer/textui/events.h"
#include "viewer/textui/mouse.h"
#include "viewer/textui/text_screen.h"

namespace textui {

namespace {

// CP850 double-line box characters.
constexpr uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC;
constexpr uint8_t kHorizontal = 0xCD, kVertical = 0xBA;

// Shared by all boxes and kept until setPlainTextBoxes changes it; messageBox looks at it once the
// box is drawn.
bool plainText = false;

// Entries behind the first empty one are dropped, so each string returned has at least one
// character. buttonForLetter relies on that when it reads a label's first byte.
std::vector<std::string> untilEmpty(const std::vector<std::string>& list) {
  std::vector<std::string> out;
  for (const std::string& s : list) {
    if (s.empty()) break;
    out.push_back(s);
  }
  return out;
}

// One byte is one screen cell, because the texts are CP850.
int textLength(std::string_view s) { return static_cast<int>(s.size()); }

// Where a text of `length` starts within the box.
int lineColumn(const BoxGeometry& g, int length, bool centred) {
  // The halves are truncated separately. With left 27, content width 21 and a button row 4 wide,
  // the start is 29 + 10 - 2 = 37.
  return centred ? (g.left + 2) + g.contentWidth / 2 - length / 2 : g.left + 2;
}

// The box as it is on screen: lines already formatted, both lists cut at their first empty entry.
// focused indexes buttons, or is 0 when there are none.
struct OpenBox {
  BoxGeometry g;
  std::vector<std::string> lines;
  std::vector<std::string> buttons;
  int focused = 0;
};

void drawButtons(const OpenBox& b) {
  int column = b.g.buttonColumn;
  for (int i = 0; i < static_cast<int>(b.buttons.size()); ++i) {
    uint8_t attr = colourOf(i == b.focused ? kItemFocused : kItemBox);
    writeText(column, b.g.buttonRow, " " + b.buttons[i] + " ", attr);
    // A label takes its length plus a blank on either side, then one cell of gap that keeps the
    // box colour. buttonAt must walk the same widths, or clicks would miss the drawn labels.
    column += textLength(b.buttons[i]) + 3;
  }
}

// The button whose cells hold (column, row), or -1.
int buttonAt(const OpenBox& b, int column, int row) {
  if (row != b.g.buttonRow) return -1;
  int start = b.g.buttonColumn;
  for (int i = 0; i < static_cast<int>(b.buttons.size()); ++i) {
    int width = textLength(b.buttons[i]) + 2;
    if (column >= start && column < start + width) return i;
    // The gap belongs to no button: " Aceptar " covers offsets 0 to 8, offset 9 answers -1, and
    // the next label starts at 10.
    start += width + 1;
  }
  return -1;
}

// Hides the pointer while cells are written and shows it again after.
class PointerHidden {
 public:
  // Remembers whether the pointer was shown, so that the destructor does not bring up a pointer
  // the caller had hidden.
  PointerHidden() : hidden_(mouseState().showCounter > 0) {
    if (hidden_) hidePointer();
  }
  ~PointerHidden() {
    if (hidden_) showPointer();
  }

 private:
  bool hidden_;
};

void drawBox(const MessageBox& box, const OpenBox& b) {
  const BoxGeometry& g = b.g;
  uint8_t attr = colourOf(kItemBox);
  int areaTop = g.top - 1, areaBottom = g.bottom + 1, areaLeft = g.left - 3,
      areaRight = g.right + 3;
  // The area is cleared by the video BIOS; a multitasker's buffer is not
  // what the BIOS writes, so there the cells are written here.
  if (textScreen().shadowBuffer) {
    for (int row = areaTop; row <= areaBottom; ++row)
      fillCells(std::max(areaLeft, 0), row,
                std::min(areaRight, kScreenColumns - 1) - std::max(areaLeft, 0) + 1, ' ', attr);
  } else {
    platform::Registers r;
    // Function 06h with AL = 0 clears the whole window, using the attribute in BH. CX and DX hold
    // its corners, row in the high byte and column in the low.
    r.ax = 0x0600;
    r.bx = static_cast<uint16_t>(attr << 8);
    // The corners are packed into bytes, where a negative row or column would spoil the other
    // half.
    int top = std::clamp(areaTop, 0, screenRows() - 1),
        bottom = std::clamp(areaBottom, 0, screenRows() - 1);
    int left = std::clamp(areaLeft, 0, kScreenColumns - 1),
        right = std::clamp(areaRight, 0, kScreenColumns - 1);
    // Tested on the unclamped values: an area wholly above the screen would otherwise clamp to row
    // 0 and clear it.
    if (areaBottom >= 0 && areaTop < screenRows() && areaRight >= 0 && areaLeft < kScreenColumns) {
      r.cx = static_cast<uint16_t>((top << 8) | left);
      r.dx = static_cast<uint16_t>((bottom << 8) | right);
      machine().videoBios(r);
    }
  }
  if (!(box.flags & kBoxNoShadow)) {
    // The shadow changes attributes only, so the text beneath stays readable. It starts one row
    // below the area's top and two columns right of its left edge. For an area of columns 24 to 54
    // it covers columns 55 and 56 at the side and 26 to 55 below.
    for (int row = areaTop + 1; row <= areaBottom; ++row)
      setAttributes(areaRight + 1, row, 2, kShadowAttribute);
    setAttributes(areaLeft + 2, areaBottom + 1, areaRight + 1 - (areaLeft + 2) + 1,
                  kShadowAttribute);
  }
  int inner = g.right - g.left - 1;
  fillCells(g.left, g.top, 1, kTopLeft, attr);
  fillCells(g.left + 1, g.top, inner, kHorizontal, attr);
  fillCells(g.right, g.top, 1, kTopRight, attr);
  for (int row = g.top + 1; row < g.bottom; ++row) {
    fillCells(g.left, row, 1, kVertical, attr);
    fillCells(g.right, row, 1, kVertical, attr);
  }
  fillCells(g.left, g.bottom, 1, kBottomLeft, attr);
  fillCells(g.left + 1, g.bottom, inner, kHorizontal, attr);
  fillCells(g.right, g.bottom, 1, kBottomRight, attr);
  // Written after the top line, so that the title replaces the line characters and, when too long,
  // the corners.
  writeText(g.titleColumn, g.top, box.title, attr);
  bool centred = (box.flags & kBoxCentreLines) != 0;
  for (int i = 0; i < static_cast<int>(b.lines.size()); ++i)
    writeText(lineColumn(g, textLength(b.lines[i]), centred), g.top + 1 + i, b.lines[i], attr);
  drawButtons(b);
}

// The frame's rows as text, trailing blanks left out.
void writePlainText(const BoxGeometry& g) {
  for (int row = std::max(g.top, 0); row <= g.bottom && row < screenRows(); ++row) {
    std::string text;
    for (int column = 0; column < kScreenColumns; ++column) {
      uint8_t ch, attr;
      readCell(column, row, &ch, &attr);
      text.push_back(static_cast<char>(ch == 0 ? ' ' : ch));
    }
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the row becomes an empty
    // line.
    text.erase(text.find_last_not_of(' ') + 1);
    platform::putLine(text);
  }
  platform::consoleFlush();
}

// Step of the focus for a navigation key; false when the key is none.
bool moveFocus(int key, int count, int* focused) {
  // Without buttons there is nothing to step through, and the remainders below would divide by
  // zero.
  if (count == 0) return false;
  switch (key) {
    case platform::kKeyRight:
    case platform::kKeySpace:
    case platform::kKeyCtrlD:
      *focused = (*focused + 1) % count;
      return true;
    // Adding count - 1 steps back without going negative: from 0 of 3 buttons, (0 + 3 - 1) % 3 =
    // 2.
    case platform::kKeyLeft:
    case platform::kKeyBackspace:
    case platform::kKeyCtrlS:
      *focused = (*focused + count - 1) % count;
      return true;
    case platform::kKeyHome:
    case platform::kKeyCtrlA:
    case platform::kKeyCtrlLeft:
      *focused = 0;
      return true;
    case platform::kKeyEnd:
    case platform::kKeyCtrlF:
    case platform::kKeyCtrlRight:
      *focused = count - 1;
      return true;
    default:
      return false;
  }
}

// The button whose label begins with the key's letter, or -1.
int buttonForLetter(const OpenBox& b, int key) {
  // Codes above 255 are extended keys. Cut to a byte, 321 (F7) would become 'A' and choose a
  // button. Where labels share a first letter, the first of them wins.
  if (key <= platform::kKeySpace || key > 255) return -1;
  uint8_t letter = platform::upperCp850(static_cast<uint8_t>(key));
  for (int i = 0; i < static_cast<int>(b.buttons.size()); ++i)
    if (platform::upperCp850(static_cast<uint8_t>(b.buttons[i][0])) == letter) return i;
  return -1;
}

constexpr int kCancelled = -1;

// Runs the box's keys and mouse until a choice: the chosen button's index,
// or kCancelled.
int interact(OpenBox& b) {
  int count = static_cast<int>(b.buttons.size());
  int held = 0;
  // Set by a press that began while the box was up. A button already down at the opening is in
  // held from the start, so its release is no click.
  bool pressSeen = false;
  {
    int column, row;
    readMouse(&held, &column, &row);
  }
  for (;;) {
    int key = 0;
    int event = pollEvent(&key);
    if (event == kEventKey) {
      if (key == platform::kKeyEsc || key == platform::kKeyF10 || key == platform::kKeyCtrlBreak)
        return kCancelled;
      // A box without buttons has focused 0, so Enter answers as if the first had been chosen.
      if (key == platform::kKeyEnter || key == platform::kKeyCtrlEnter) return b.focused;
      int focused = b.focused;
      if (moveFocus(key, count, &focused)) {
        if (focused != b.focused) {
          b.focused = focused;
          PointerHidden hidden;
          drawButtons(b);
          presentScreen();
        }
        continue;
      }
      int chosen = buttonForLetter(b, key);
      if (chosen >= 0) return chosen;
      continue;
    }
    // Reached with a button event and with none at all, because a release gives no event. It shows
    // only as held going from nonzero to 0 between two rounds.
    int buttons, column, row;
    if (!readMouse(&buttons, &column, &row)) continue;
    if ((buttons & 3) == 3) return kCancelled;
    if (held == 0 && buttons != 0) pressSeen = true;
    if (held != 0 && buttons == 0 && pressSeen) {
      pressSeen = false;
      // Only the place of the release counts; the press may have been anywhere.
      int chosen = buttonAt(b, column, row);
      if (chosen >= 0) {
        b.focused = chosen;
        return chosen;
      }
    }
    held = buttons;
  }
}

}  // namespace

std::string formatBoxLine(std::string_view line, const std::vector<std::string>& arguments) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // Tested before the placeholders, so "%%s1" gives the text "%s1" and takes no argument.
    if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    if (c == '%' && i + 2 < line.size() && (line[i + 1] == 'c' || line[i + 1] == 's') &&
        line[i + 2] >= '1' && line[i + 2] <= '9') {
      size_t n = static_cast<size_t>(line[i + 2] - '1');
      // Arguments are copied as they are, without a second look for placeholders. Only one digit
      // is read: "%s10" is argument 1 followed by '0'.
      std::string argument = n < arguments.size() ? arguments[n] : std::string();
      if (line[i + 1] == 'c') {
        if (!argument.empty()) out.push_back(argument[0]);
      } else {
        out += argument;
      }
      i += 2;
      continue;
    }
    out.push_back(c);
  }
  return out;
}

BoxGeometry measureBox(const MessageBox& box, const std::vector<std::string>& lines, int rows) {
  BoxGeometry g;
  std::vector<std::string> buttons = untilEmpty(box.buttons);
  // Two blanks per label and one gap between neighbours: for lengths 10 and 8, 12 + 10 + 1 = 23.
  for (const std::string& label : buttons) g.buttonRowWidth += textLength(label) + 2;
  if (!buttons.empty()) g.buttonRowWidth += static_cast<int>(buttons.size()) - 1;
  g.contentWidth = g.buttonRowWidth;
  for (const std::string& line : lines) g.contentWidth = std::max(g.contentWidth, textLength(line));
  g.contentHeight = static_cast<int>(lines.size()) + 1;
  int top = box.topRow;
  // topRow then works as an offset from the centred place. With 25 rows and height 3, (25 - 3 - 2)
  // / 2 = 10.
  if (box.flags & kBoxCentreVertically) top += (rows - g.contentHeight - 2) / 2;
  int centre = box.centreColumn;
  // One column left, to make up for the two shadow columns on the right.
  if (!(box.flags & kBoxNoShadow)) centre -= 1;
  // The frame's inside is the content plus a blank on each side. For centre 39 and width 34, left
  // is 39 - 18 - 1 = 20 and right is 39 + 17 + 1 = 57, with 36 cells between.
  g.left = centre - (g.contentWidth + 2) / 2 - 1;
  g.right = centre + (g.contentWidth + 1) / 2 + 1;
  g.top = top;
  g.bottom = top + g.contentHeight + 1;
  // Truncating division: a title longer than the frame runs over the corners.
  g.titleColumn = g.left + (g.right - g.left - 1 - textLength(box.title) + 2) / 2;
  g.buttonColumn = lineColumn(g, g.buttonRowWidth, (box.flags & kBoxCentreLines) != 0);
  g.buttonRow = top + static_cast<int>(lines.size()) + 1;
  return g;
}

int messageBox(const MessageBox& box, const std::vector<std::string>& arguments) {
  pushColourSet(kBoxColourSet);
  int cursorColumn, cursorRow;
  readCursorPosition(&cursorColumn, &cursorRow);
  // Read before cursorOff, which replaces the shape.
  uint16_t shape = cursorShape();
  cursorOff();

  OpenBox b;
  // The list is cut before formatting, so a line that becomes empty through a missing argument
  // still keeps its row.
  for (const std::string& line : untilEmpty(box.lines))
    b.lines.push_back(formatBoxLine(line, arguments));
  b.buttons = untilEmpty(box.buttons);
  b.focused = std::clamp(box.focusedButton, 0, std::max(0, static_cast<int>(b.buttons.size()) - 1));
  b.g = measureBox(box, b.lines, screenRows());

  // The area, its shadow and the rows between: whole rows are kept.
  int savedTop = b.g.top - 1, savedRows = b.g.contentHeight + 5;
  // The frame has contentHeight + 2 rows, the area one more above and below, and the shadow a last
  // one. With top 12 and height 2, rows 11 to 17 are kept.
  std::vector<uint8_t> saved(static_cast<size_t>(savedRows) * kRowBytes);
  saveScreenRows(saved.data(), savedTop, savedRows);
  {
    PointerHidden hidden;
    drawBox(box, b);
  }
  presentScreen();
  // After the drawing, because the text is read back from the screen cells.
  if (plainText) writePlainText(b.g);
  // Keys typed before the box appeared must not answer it, so this comes before interact.
  if (box.flags & kBoxFlushKeys) flushKeys();
  if (box.flags & kBoxBeep) {
    platform::Registers r;
    // Function 0Eh, teletype output, of character 07h, the bell.
    r.ax = 0x0E07;
    machine().videoBios(r);
  }

  int chosen = interact(b);

  {
    PointerHidden hidden;
    restoreScreenRows(saved.data(), savedTop, savedRows);
  }
  presentScreen();
  setCursorPosition(cursorColumn, cursorRow);
  setCursorShape(shape >> 8, shape & 0xFF);
  popColourSet();
  return chosen == 0 ? kBoxChoseFirst : kBoxChoseOtherOrCancelled;
}

void setPlainTextBoxes(bool on) { plainText = on; }

}  // namespace textui
