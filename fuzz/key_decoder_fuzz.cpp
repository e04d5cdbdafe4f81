// Fuzz target: the key decoder (platform::decodeKeyBytes). Over any bytes:
// every step at the end of input takes at least one byte and never more
// than there are, so the reader cannot stall; a step that waits for more
// bytes does so only for a short, bounded sequence; a key is a PC key code;
// and a key decided before all bytes have arrived is the same key the
// decoder gives once they have, so splitting a terminal's read anywhere
// changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "platform/keyboard.h"

namespace {

using platform::decodeKeyBytes;
using platform::KeyEvent;

// Longest prefix the decoder may wait on (its control sequences are at most
// 32 bytes; UTF-8 at most 4).
constexpr std::size_t kLongestWait = 33;

bool sameEvent(const KeyEvent& a, std::size_t usedA, const KeyEvent& b, std::size_t usedB) {
  if (a.kind != b.kind || usedA != usedB) return false;
  if (a.kind == KeyEvent::kKey) return a.key == b.key;
  if (a.kind == KeyEvent::kMouse)
    return a.mouse.column == b.mouse.column && a.mouse.row == b.mouse.row &&
           a.mouse.button == b.mouse.button && a.mouse.pressed == b.mouse.pressed;
  return true;
}

void checkEvent(const KeyEvent& e) {
  if (e.kind == KeyEvent::kKey)
    fuzz::require(e.key >= 0 && e.key < 512, "a key is a CP850 code or 256 + a scan code");
  if (e.kind == KeyEvent::kMouse)
    fuzz::require(
        e.mouse.column >= 0 && e.mouse.row >= 0 && e.mouse.button >= 0 && e.mouse.button <= 2,
        "a mouse report names a cell and a PC button");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::string_view rest = all.substr(pos);
    std::size_t used = 0;
    KeyEvent atEnd = decodeKeyBytes(rest, true, &used);
    fuzz::require(used >= 1 && used <= rest.size(), "a step at the end takes 1..all bytes");
    fuzz::require(atEnd.kind != KeyEvent::kEnd, "bytes left are not the end");
    checkEvent(atEnd);

    std::size_t usedOpen = 0;
    KeyEvent open = decodeKeyBytes(rest, false, &usedOpen);
    if (usedOpen == 0) {
      fuzz::require(open.kind == KeyEvent::kNone, "a wait gives no event");
      fuzz::require(rest.size() < kLongestWait, "the decoder waits only on a short sequence");
    } else {
      fuzz::require(sameEvent(open, usedOpen, atEnd, used),
                    "a decided key does not depend on the end");
    }

    // Every shorter read of the same bytes either waits or decides as the
    // whole does.
    std::size_t longest = std::min(rest.size(), kLongestWait);
    for (std::size_t n = 1; n < longest; ++n) {
      std::size_t usedPart = 0;
      KeyEvent part = decodeKeyBytes(rest.substr(0, n), false, &usedPart);
      if (usedPart == 0) continue;
      fuzz::require(usedPart <= n, "a step takes only bytes it has");
      fuzz::require(sameEvent(part, usedPart, atEnd, used), "a split read decodes the same keys");
    }
    pos += used;
  }
  std::size_t used = 7;
  KeyEvent end = decodeKeyBytes(std::string_view(), true, &used);
  fuzz::require(end.kind == KeyEvent::kEnd && used == 0, "no bytes at the end is the end");
  return 0;
}
