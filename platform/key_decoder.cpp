// The key decoder: bytes from a terminal, a pipe or a script to PC key
// codes. Pure: it looks only at the bytes it is given (and the input
// character set chosen once at start-up).
#include <array>

#include "platform/cp850.h"
#include "platform/keyboard.h"
#include "platform/platform_internal.h"

namespace platform {

namespace {

constexpr char kEsc = 0x1b;
// Longest control sequence taken as one; anything longer is not a key.
constexpr std::size_t kMaxSequence = 32;

// Input in a single-byte locale set: the CP850 code of each byte, -1 when
// none. Not in use (UTF-8 input) while `singleByteInput` is false.
bool singleByteInput = false;
std::array<int, 256> singleByteTable{};

KeyEvent keyEvent(int key) {
  KeyEvent e;
  e.kind = KeyEvent::kKey;
  e.key = key;
  return e;
}

KeyEvent nothing() { return KeyEvent{}; }

// Keys of the form ESC [ n ~ (VT and xterm).
int tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kKeyHome;
    case 2:
      return kKeyInsert;
    case 3:
      return kKeyDelete;
    case 4:
    case 8:
      return kKeyEnd;
    case 5:
      return kKeyPageUp;
    case 6:
      return kKeyPageDown;
    case 11:
      return kKeyF1;
    case 12:
      return kKeyF1 + 1;
    case 13:
      return kKeyF1 + 2;
    case 14:
      return kKeyF1 + 3;
    case 15:
      return kKeyF1 + 4;
    case 17:
      return kKeyF1 + 5;
    case 18:
      return kKeyF1 + 6;
    case 19:
      return kKeyF1 + 7;
    case 20:
      return kKeyF1 + 8;
    case 21:
      return kKeyF10;
    case 23:
      return kKeyF11;
    case 24:
      return kKeyF12;
    default:
      return 0;
  }
}

// Keys of the form ESC [ X or ESC O X (cursor keys, Home, End, F1..F4).
int letterKey(char final) {
  switch (final) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'C':
      return kKeyRight;
    case 'D':
      return kKeyLeft;
    case 'H':
      return kKeyHome;
    case 'F':
      return kKeyEnd;
    case 'P':
      return kKeyF1;
    case 'Q':
      return kKeyF1 + 1;
    case 'R':
      return kKeyF1 + 2;
    case 'S':
      return kKeyF1 + 3;
    default:
      return 0;
  }
}

// With Ctrl held, the PC gave its own codes for these keys.
int withCtrl(int key) {
  switch (key) {
    case kKeyLeft:
      return kKeyCtrlLeft;
    case kKeyRight:
      return kKeyCtrlRight;
    case kKeyHome:
      return 256 + 119;
    case kKeyEnd:
      return 256 + 117;
    case kKeyPageUp:
      return 256 + 132;
    case kKeyPageDown:
      return 256 + 118;
    default:
      return key;
  }
}

// Splits "1;5" into numbers; false when a part is not a number.
bool parseParameters(std::string_view text, int* values, int maxValues, int* count) {
  *count = 0;
  if (text.empty()) return true;
  int value = 0;
  bool any = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ';') {
      if (*count < maxValues) values[(*count)++] = any ? value : 0;
      value = 0;
      any = false;
      continue;
    }
    char c = text[i];
    if (c < '0' || c > '9') return false;
    if (value < 10000) value = value * 10 + (c - '0');
    any = true;
  }
  return true;
}

KeyEvent mouseReport(std::string_view params, char final) {
  int v[3] = {0, 0, 0};
  int count = 0;
  if (!parseParameters(params, v, 3, &count) || count != 3) return nothing();
  int b = v[0];
  if (b & 64) return nothing();  // wheel: no PC mouse button
  KeyEvent e;
  e.kind = KeyEvent::kMouse;
  e.mouse.button = b & 3;
  e.mouse.pressed = final == 'M' && (b & 3) != 3;
  e.mouse.column = v[1] > 0 ? v[1] - 1 : 0;
  e.mouse.row = v[2] > 0 ? v[2] - 1 : 0;
  if (e.mouse.button == 3) e.mouse.button = 0;
  return e;
}

// ESC [ ... : a control sequence. `bytes` starts with ESC '['.
KeyEvent decodeCsi(std::string_view bytes, bool atEnd, std::size_t* used) {
  std::size_t i = 2;
  // Linux console F1..F5: ESC [ [ A .. E.
  if (bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() < 4) {
      if (!atEnd) return nothing();
      *used = 1;
      return keyEvent(kKeyEsc);
    }
    char f = bytes[3];
    if (f >= 'A' && f <= 'E') {
      *used = 4;
      return keyEvent(kKeyF1 + (f - 'A'));
    }
    *used = 1;
    return keyEvent(kKeyEsc);
  }
  bool mouse = bytes.size() > 2 && bytes[2] == '<';
  if (mouse) i = 3;
  std::size_t paramStart = i;
  while (i < bytes.size()) {
    // Too long to be a key, whatever follows: decided before the final
    // byte is looked at, so the answer is the same however the bytes were
    // split between reads.
    if (i >= kMaxSequence) {
      *used = 1;
      return keyEvent(kKeyEsc);
    }
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x40 && c <= 0x7e) break;  // final byte
    if (c < 0x20 || c > 0x3f) {         // not a sequence
      *used = 1;
      return keyEvent(kKeyEsc);
    }
    ++i;
  }
  if (i >= bytes.size()) {
    if (!atEnd && bytes.size() < kMaxSequence) return nothing();
    *used = 1;
    return keyEvent(kKeyEsc);
  }
  char final = bytes[i];
  std::string_view params = bytes.substr(paramStart, i - paramStart);
  *used = i + 1;
  if (mouse) {
    if (final == 'M' || final == 'm') return mouseReport(params, final);
    return nothing();
  }
  int v[4] = {0, 0, 0, 0};
  int count = 0;
  if (!parseParameters(params, v, 4, &count)) return nothing();
  // A terminal's cursor report (ESC [ row ; column R) that came too late
  // for the question: no key. F3 with a modifier has row 1 in its place.
  if (final == 'R' && count == 2 && v[0] != 1) return nothing();
  int modifier = count >= 2 ? v[1] : 1;
  bool ctrl = modifier >= 2 && ((modifier - 1) & 4) != 0;
  int key = 0;
  if (final == '~')
    key = count >= 1 ? tildeKey(v[0]) : 0;
  else if (final == 'Z')
    key = kKeyShiftTab;
  else
    key = letterKey(final);
  if (key == 0) return nothing();  // a sequence for no PC key: ignored
  return keyEvent(ctrl ? withCtrl(key) : key);
}

KeyEvent decodeEscape(std::string_view bytes, bool atEnd, std::size_t* used) {
  if (bytes.size() < 2) {
    if (!atEnd) return nothing();
    *used = 1;
    return keyEvent(kKeyEsc);
  }
  if (bytes[1] == '[') return decodeCsi(bytes, atEnd, used);
  if (bytes[1] == 'O') {
    if (bytes.size() < 3) {
      if (!atEnd) return nothing();
      *used = 1;
      return keyEvent(kKeyEsc);
    }
    int key = letterKey(bytes[2]);
    if (key != 0) {
      *used = 3;
      return keyEvent(key);
    }
  }
  // ESC and then anything else: Esc on its own, the rest decoded after it.
  *used = 1;
  return keyEvent(kKeyEsc);
}

}  // namespace

void setSingleByteInput(const int* table) {
  singleByteInput = table != nullptr;
  if (table)
    for (int i = 0; i < 256; ++i) singleByteTable[i] = table[i];
}

KeyEvent decodeKeyBytes(std::string_view bytes, bool atEnd, std::size_t* used) {
  std::size_t ignored = 0;
  if (used == nullptr) used = &ignored;
  *used = 0;
  if (bytes.empty()) {
    KeyEvent e;
    if (atEnd) e.kind = KeyEvent::kEnd;
    return e;
  }
  unsigned char c = static_cast<unsigned char>(bytes[0]);
  if (c == kEsc) return decodeEscape(bytes, atEnd, used);
  if (c == '\r') {
    if (bytes.size() >= 2 && bytes[1] == '\n') {
      *used = 2;
      return keyEvent(kKeyEnter);
    }
    if (bytes.size() < 2 && !atEnd) return nothing();
    *used = 1;
    return keyEvent(kKeyEnter);
  }
  if (c == '\n') {
    *used = 1;
    return keyEvent(kKeyEnter);
  }
  if (c == 127) {  // the Backspace key of most terminals
    *used = 1;
    return keyEvent(kKeyBackspace);
  }
  if (c == 0) {  // Ctrl-@ (Ctrl-Space): the PC's 0300h
    *used = 1;
    return keyEvent(256 + 3);
  }
  if (c < 128) {
    *used = 1;
    return keyEvent(c);
  }
  if (singleByteInput) {
    *used = 1;
    int code = singleByteTable[c];
    return code >= 0 ? keyEvent(code) : nothing();
  }
  Utf8Step step = decodeUtf8(bytes);
  if (step.kind == Utf8Step::kIncomplete) {
    if (!atEnd) return nothing();
    *used = 1;  // cut short for good: the byte is dropped
    return nothing();
  }
  *used = step.kind == Utf8Step::kInvalid ? 1 : step.length;
  if (step.kind == Utf8Step::kInvalid) return nothing();
  int code = unicodeToCp850(step.character);
  if (code < 0) return nothing();
  return keyEvent(code);
}

}  // namespace platform
