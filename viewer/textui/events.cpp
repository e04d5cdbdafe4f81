// The event poll of the viewer's text screen (see events.h).
#include "viewer/textui/events.h"

#include "platform/dos/dos_services.h"
#include "viewer/textui/mouse.h"
#include "viewer/textui/text_screen.h"

namespace textui {

namespace {

constexpr int kRingSize = 10;

struct EventRing {
  int kind[kRingSize] = {};
  int value[kRingSize] = {};
  int first = 0, count = 0;
};

EventRing ring;
KeyEventSource keySource = nullptr;

}  // namespace

int keyCodeOf(uint16_t word) {
  if (word == 0x552B) word = 0x4E2B;
  if (word == 0x532D) word = 0x4A2D;
  uint8_t character = static_cast<uint8_t>(word & 0xFF), scan = static_cast<uint8_t>(word >> 8);
  if (character == 0 || character == 0xE0 || word == 0x4E2B || word == 0x4A2D) return 256 + scan;
  return character;
}

uint16_t biosKeyWordOf(int key) {
  if (key >= platform::kKeyExtended)
    return static_cast<uint16_t>((key - platform::kKeyExtended) << 8);
  return static_cast<uint16_t>(key & 0xFF);
}

bool queueEvent(int kind, int value) {
  if (ring.count == kRingSize) return false;
  int at = (ring.first + ring.count) % kRingSize;
  ring.kind[at] = kind;
  ring.value[at] = value;
  ++ring.count;
  return true;
}

void clearQueuedEvents() { ring = EventRing{}; }

void setKeyEventSourceForTest(KeyEventSource source) { keySource = source; }

namespace {

platform::KeyEvent pollKeySource() { return keySource ? keySource() : platform::pollKeyEvent(); }

}  // namespace

void flushKeys() {
  if (!keySource) dos::flushKeyboard();
}

int pollEvent(int* key) {
  if (ring.count > 0) {
    int kind = ring.kind[ring.first];
    if (kind == kEventKey) *key = ring.value[ring.first];
    ring.first = (ring.first + 1) % kRingSize;
    --ring.count;
    return kind;
  }
  // A test's script is always ready; the host gets its rest, and redraws
  // the screen when its window changed.
  if (!keySource) dos::idle();
  if (textScreen().pc) textScreen().pc->refresh();
  platform::KeyEvent ev = pollKeySource();
  if (ev.kind == platform::KeyEvent::kKey) {
    *key = keyCodeOf(biosKeyWordOf(ev.key));
    return kEventKey;
  }
  // A mouse report only moved the pointer or a button; the driver tells.
  int buttons, column, row;
  if (readMouse(&buttons, &column, &row) && buttons != 0) return kEventMouseButton;
  return kEventNone;
}

}  // namespace textui
