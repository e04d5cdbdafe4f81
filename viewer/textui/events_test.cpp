// Key codes from BIOS key words, the event poll's order (queued events,
// keys, mouse buttons), the mouse driver calls and the colour sets.
#include "viewer/textui/events.h"

#include <gtest/gtest.h>

#include "platform/pc/testing/fake_machines.h"
#include "viewer/textui/colours.h"
#include "viewer/textui/mouse.h"
#include "viewer/textui/testing/scripted_input.h"
#include "viewer/textui/text_screen.h"

namespace {

using platform::FakeKind;
using textui_testing::keys;

// Checks key decoding, event polling, the mouse and the colour sets on fake machines. BIOS key
// words go through keyCodeOf by table, while scripted steps feed pollEvent, whose results show
// which source it asks first. The mouse tests put a position into the fake machine and read it
// back through the text screen's calls, after initTextScreen has been given the machine and
// resetMouse has looked for a mouse. The event queue outlives a machine, so the poll tests clear
// it before and after each run.
struct KeyWordCase {
  const char* name;
  uint16_t word;
  int code;
};

// The high byte is the scan code, the low byte the character. With a character of 0 or E0h the
// code is 256 plus the scan code: 4400h gives 256 + 68 = 324 and 4BE0h gives 256 + 75 = 331. The
// grey plus and minus carry an ordinary character and are told from the main keys by scan code:
// 4E2Bh and 552Bh both give 334, while 0D2Bh stays '+'.
const KeyWordCase kKeyWords[] = {
    {"a letter", 0x1E61, 'a'},
    {"Enter", 0x1C0D, 13},
    {"an accented letter", 0x00A4 | 0x2800, 0xA4},
    {"F10", 0x4400, 324},
    {"Up", 0x4800, 328},
    {"Left from the grey keys (E0h)", 0x4BE0, 331},
    {"Right", 0x4D00, 333},
    {"Down", 0x5000, 336},
    {"Home", 0x4700, 327},
    {"End", 0x4F00, 335},
    {"Page Up", 0x4900, 329},
    {"Page Down", 0x5100, 337},
    {"Shift-Tab", 0x0F00, 271},
    {"Ctrl-Left", 0x7300, 371},
    {"Ctrl-Right", 0x7400, 372},
    {"Ctrl-Break", 0x0000, 256},
    {"grey plus", 0x4E2B, 256 + 0x4E},
    {"grey plus from the other keyboard", 0x552B, 256 + 0x4E},
    {"grey minus", 0x4A2D, 256 + 0x4A},
    {"grey minus from the other keyboard", 0x532D, 256 + 0x4A},
    {"the plus of the main keys", 0x0D2B, '+'},
    {"the minus of the main keys", 0x0C2D, '-'},
};

TEST(Events, BiosKeyWordsBecomeKeyCodes) {
  for (const KeyWordCase& c : kKeyWords) EXPECT_EQ(textui::keyCodeOf(c.word), c.code) << c.name;
}

// A round trip: biosKeyWordOf makes a key word from the code, and keyCodeOf must give the same
// code back.
TEST(Events, PlatformKeysKeepTheirCodes) {
  for (int key : std::initializer_list<int>{
           13, 27, 'x', 0xA4, platform::kKeyF10, platform::kKeyLeft, platform::kKeyCtrlRight,
           platform::kKeyGreyPlus, platform::kKeyGreyMinus, platform::kKeyShiftTab})
    EXPECT_EQ(textui::keyCodeOf(textui::biosKeyWordOf(key)), key) << key;
}

class EventPoll : public ::testing::Test {
 protected:
  void SetUp() override {
    pc = platform::makeFakeMachine(FakeKind::kVga);
    textui::initTextScreen(*pc);
    // Events left in the queue by an earlier test would be polled before this test's own.
    textui::clearQueuedEvents();
  }
  void TearDown() override {
    textui_testing::stopScript();
    textui::clearQueuedEvents();
  }
  std::unique_ptr<platform::FakePc> pc;
};

TEST_F(EventPoll, QueuedEventsComeFirstThenKeysThenButtons) {
  // The third poll below needs a mouse that the reset has found, as buttons are not reported
  // without one.
  textui::resetMouse();
  textui_testing::Step held;
  held.buttons = 1;
  std::vector<textui_testing::Step> steps = keys({'k'});
  steps.push_back(held);
  steps.push_back(textui_testing::Step{});
  textui_testing::startScript(pc.get(), steps);
  ASSERT_TRUE(textui::queueEvent(textui::kEventKey, 'q'));
  int key = 0;
  EXPECT_EQ(textui::pollEvent(&key), textui::kEventKey);
  EXPECT_EQ(key, 'q');
  EXPECT_EQ(textui_testing::stepsTaken(), 0u) << "the keyboard was not read";
  EXPECT_EQ(textui::pollEvent(&key), textui::kEventKey);
  EXPECT_EQ(key, 'k');
  EXPECT_EQ(textui::pollEvent(&key), textui::kEventMouseButton);
  EXPECT_EQ(textui::pollEvent(&key), textui::kEventNone);
}

// Ten events fit; the eleventh is refused and must not overwrite an older one, which the loop of
// polls checks by value.
TEST_F(EventPoll, TheRingHoldsTenEventsInOrder) {
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(textui::queueEvent(textui::kEventKey, 'a' + i));
  EXPECT_FALSE(textui::queueEvent(textui::kEventKey, 'z'));
  // With an empty script neither keys nor buttons can supply an event, so what is polled comes
  // from the ring.
  textui_testing::startScript(pc.get(), {});
  for (int i = 0; i < 10; ++i) {
    int key = 0;
    ASSERT_EQ(textui::pollEvent(&key), textui::kEventKey);
    EXPECT_EQ(key, 'a' + i);
  }
  // Emptied, it takes new events again, round the ring.
  EXPECT_TRUE(textui::queueEvent(textui::kEventMouseButton, 0));
  int key = 0;
  EXPECT_EQ(textui::pollEvent(&key), textui::kEventMouseButton);
}

TEST_F(EventPoll, WithoutAMouseButtonsAreNotReported) {
  platform::MachineConfig config = platform::fakeConfig(FakeKind::kVga);
  config.mouse = false;
  auto quiet = platform::makeFakeMachine(config);
  textui::initTextScreen(*quiet);
  textui::resetMouse();
  EXPECT_FALSE(textui::mouseState().present);
  // A button is down in the machine itself, so kEventNone shows that the missing driver is what
  // silences it.
  quiet->setMouse(1, 0, 0);
  textui_testing::startScript(quiet.get(), {textui_testing::Step{}});
  int key;
  EXPECT_EQ(textui::pollEvent(&key), textui::kEventNone);
  textui::showPointer();
  EXPECT_EQ(textui::mouseState().showCounter, 0) << "pointer functions are silent";
}

TEST(Mouse, ResetSetsTheTextPointerAndTheRowsOfATallScreen) {
  platform::MachineConfig ega43 = platform::fakeConfig(FakeKind::kEgaColour);
  ega43.textRows = 43;
  struct Case {
    platform::MachineConfig config;
    int lastRow;
  } cases[] = {{platform::fakeConfig(FakeKind::kVga), 24},
               {platform::fakeConfig(FakeKind::kVga43Rows), 42},
               {platform::fakeConfig(FakeKind::kVga50Rows), 49},
               {ega43, 42}};
  for (const Case& c : cases) {
    auto pc = platform::makeFakeMachine(c.config);
    textui::initTextScreen(*pc);
    textui::resetMouse();
    EXPECT_TRUE(textui::mouseState().present);
    EXPECT_EQ(textui::mouseState().showCounter, 0);
    EXPECT_EQ(pc->pointerScreenMask(), 0xFFFF);
    // A text pointer is drawn by ANDing the cell with the screen mask and XORing it with the
    // cursor mask. FFFFh keeps the cell, and 7700h flips the colour bits of the attribute but
    // leaves the character, intensity and blink bits alone.
    EXPECT_EQ(pc->pointerCursorMask(), 0x7700);
    // Row 60 lies below all four screens, so the row read back is the limit of the range that the
    // reset left in force.
    pc->setMouse(1, 79, 60);
    int buttons, column, row;
    ASSERT_TRUE(textui::readMouse(&buttons, &column, &row));
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(column, 79);
    // On 25 rows the driver's own range (0..199) already reaches row 24.
    EXPECT_EQ(row, c.lastRow);
  }
}

// The counter runs 1, 2, 1, 0, stays 0 on the extra hide, and reaches 1 again with the last show.
// The pointer is visible while it is above 0.
TEST(Mouse, ThePointerFollowsTheShowCounter) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  textui::initTextScreen(*pc);
  textui::resetMouse();
  EXPECT_FALSE(pc->pointerVisible());
  textui::showPointer();
  EXPECT_TRUE(pc->pointerVisible());
  textui::showPointer();
  textui::hidePointer();
  EXPECT_TRUE(pc->pointerVisible()) << "shown twice, hidden once";
  textui::hidePointer();
  EXPECT_FALSE(pc->pointerVisible());
  textui::hidePointer();
  EXPECT_EQ(textui::mouseState().showCounter, 0);
  textui::showPointer();
  EXPECT_TRUE(pc->pointerVisible()) << "an extra hide does not take the counter below 0";
}

TEST(Mouse, SwappedButtonsAreExchanged) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  textui::initTextScreen(*pc);
  textui::resetMouse();
  textui::MouseState state = textui::mouseState();
  state.swapped = 1;
  textui::setMouseState(state);
  pc->setMouse(1, 0, 0);
  int buttons, column, row;
  textui::readMouse(&buttons, &column, &row);
  EXPECT_EQ(buttons, 2);
}

TEST(Colours, TheBoxSetOfEachScheme) {
  struct Case {
    int scheme;
    uint8_t box, focused, third, fourth;
  } cases[] = {
      {0, 0x07, 0x70, 0x0F, 0x09}, {1, 0x07, 0x70, 0x0F, 0x7F}, {2, 0x4F, 0x70, 0x4E, 0x7F}};
  // The scheme is loaded before the push, since the pushed set takes its colours from it. The pop
  // undoes each case's push, as the nesting depth is limited.
  for (const Case& c : cases) {
    textui::loadColourScheme(c.scheme);
    textui::pushColourSet(textui::kBoxColourSet);
    EXPECT_EQ(textui::colourOf(textui::kItemBox), c.box);
    EXPECT_EQ(textui::colourOf(textui::kItemFocused), c.focused);
    EXPECT_EQ(textui::colourOf(textui::kItemThird), c.third);
    EXPECT_EQ(textui::colourOf(textui::kItemFourth), c.fourth);
    textui::popColourSet();
  }
}

TEST(Colours, SetsNestElevenDeep) {
  textui::loadColourScheme(2);
  textui::pushColourSet(0);
  uint8_t first = textui::colourOf(textui::kItemBox);
  // Ten box sets on top of set 0 make eleven, the deepest nesting that is kept.
  for (int i = 1; i < 11; ++i) textui::pushColourSet(textui::kBoxColourSet);
  ASSERT_EQ(textui::colourOf(textui::kItemBox), 0x4F);
  textui::pushColourSet(0);  // the twelfth: neither kept nor loaded
  EXPECT_EQ(textui::colourOf(textui::kItemBox), 0x4F);
  textui::popColourSet();
  EXPECT_EQ(textui::colourOf(textui::kItemBox), 0x4F);
  for (int i = 1; i < 11; ++i) textui::popColourSet();
  EXPECT_EQ(textui::colourOf(textui::kItemBox), first);
  // An unknown scheme number is ignored, so scheme 2 stays in force.
  textui::loadColourScheme(7);
  EXPECT_EQ(textui::colourScheme(), 2);
}

}  // namespace
