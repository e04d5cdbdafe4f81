// A terminal hands the key reader its bytes in reads of any size. Whatever
// the size, the keys decoded must be the same as from one read of
// everything: no escape sequence may turn into an Esc and stray letters
// because a read ended inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace hardening {
namespace {

using platform::decodeKeyBytes;
using platform::KeyEvent;

// The events of `bytes` arriving in reads of `chunk` bytes; the last read
// is followed by the end of input.
std::vector<std::string> decodeInReads(const std::string& bytes, std::size_t chunk) {
  std::vector<std::string> events;
  std::string buffer;
  std::size_t next = 0;
  for (;;) {
    bool atEnd = next >= bytes.size();
    std::size_t used = 0;
    KeyEvent e = decodeKeyBytes(buffer, atEnd, &used);
    if (e.kind == KeyEvent::kEnd) break;
    if (used == 0) {
      if (atEnd) break;
      buffer += bytes.substr(next, chunk);
      next += chunk;
      continue;
    }
    if (e.kind == KeyEvent::kKey) events.push_back("key " + std::to_string(e.key));
    if (e.kind == KeyEvent::kMouse)
      events.push_back("mouse " + std::to_string(e.mouse.column) + "," +
                       std::to_string(e.mouse.row));
    buffer.erase(0, used);
  }
  return events;
}

struct SplitCase {
  const char* name;
  std::string bytes;
};

TEST(KeySplitTest, ReadsOfAnySizeGiveTheSameKeys) {
  const std::vector<SplitCase> cases = {
      {"arrows and a letter", "\x1b[D\x1b[Ca\x1bOH"},
      {"ctrl arrow", "\x1b[1;5Cb"},
      {"mouse press and release", "\x1b[<0;12;4M\x1b[<0;12;4m"},
      {"utf8 letters", "\xC3\xB1\xC2\xBF\xC3\xA1"},
      {"cr lf as one enter", "a\r\nb\r"},
      {"escape then letters", "\x1bxy"},
      // 30 parameter bytes and a final byte: longer than any key, so it
      // is an Esc and the rest typed text, whichever way it arrives.
      {"sequence too long to be a key", "\x1b[" + std::string(30, '8') + "z9"},
      {"sequence just short enough", "\x1b[" + std::string(29, '8') + "~9"},
  };
  for (const SplitCase& c : cases) {
    std::vector<std::string> whole = decodeInReads(c.bytes, c.bytes.size());
    for (std::size_t chunk = 1; chunk < c.bytes.size(); ++chunk)
      EXPECT_EQ(decodeInReads(c.bytes, chunk), whole) << c.name << ", reads of " << chunk;
  }
}

}  // namespace
}  // namespace hardening
