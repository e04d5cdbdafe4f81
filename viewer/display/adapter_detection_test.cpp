// Adapter detection walks every path on the fake machines.
#include "viewer/display/adapter_detection.h"

#include <gtest/gtest.h>

#include "platform/pc/testing/fake_machines.h"
#include "viewer/display/display_status.h"

namespace display {
namespace {

using platform::FakeKind;
using platform::MachineConfig;
using platform::Monitor;
using platform::VideoCard;

// Runs adapter detection against fake machines and compares the four result bytes: primary adapter
// and monitor, then secondary adapter and monitor, with 0 for an empty place. The table covers the
// combination call, the EGA information call and the port probes; the later tests look at which
// calls were made, the choice of primary and the separate Hercules check. Each case gets a fresh
// machine, so no register state passes from one to the next.
struct Case {
  const char* name;
  MachineConfig config;
  uint8_t expected[4];
  bool found;
};

MachineConfig kind(FakeKind k) { return platform::fakeConfig(k); }

// The Hercules card comes out first here because of the order of the combination codes: the later
// mode 7 swap takes only adapters below 4 as signed bytes, and a VGA is 5. The Hercules numbers
// from 128 up pass that test as negatives.
MachineConfig herculesActiveBesideVga() {
  MachineConfig c = platform::fakeConfig(FakeKind::kVgaHercules);
  c.secondActive = true;
  return c;
}

// The combination call names the second card as an MDA, but that entry is cleared and probed again
// at 3B4h; {1, 1} returns because the sync bit never changes.
MachineConfig vgaBesideMda() {
  MachineConfig c = platform::fakeConfig(FakeKind::kVga);
  c.secondCard = VideoCard::kMda;
  c.secondMonitor = Monitor::kMono;
  return c;
}

TEST(DetectAdapters, EveryPathOnTheFakeMachines) {
  // Probing order and final order can differ. For the EGA mono beside a CGA the entries are found
  // as {3, 1}, {2, 2}; the BIOS is not in mode 7 while the first monitor is monochrome, so they
  // swap to {2, 2, 3, 1}. The EGA colour beside an MDA swaps for the opposite reason, mode 7 with
  // a colour monitor first.
  const Case cases[] = {
      // Display combination call.
      {"vga alone: code 8 and nothing else", kind(FakeKind::kVga), {5, 5, 0, 0}, true},
      {"mcga", kind(FakeKind::kMcga), {4, 5, 0, 0}, true},
      {"vga with a hercules card beside it", kind(FakeKind::kVgaHercules), {5, 5, 128, 1}, true},
      {"hercules active beside a vga", herculesActiveBesideVga(), {128, 1, 5, 5}, true},
      {"vga beside a plain mda", vgaBesideMda(), {5, 5, 1, 1}, true},
      {"super-vga chips answer as vga", kind(FakeKind::kVgaVideo7), {5, 5, 0, 0}, true},
      // EGA information call.
      {"ega with monochrome monitor", kind(FakeKind::kEgaMono), {3, 1, 0, 0}, true},
      {"ega with enhanced colour monitor", kind(FakeKind::kEgaColour), {3, 3, 0, 0}, true},
      {"vga whose bios lacks function 1Ah", kind(FakeKind::kVgaOldBios), {3, 3, 0, 0}, true},
      // Swapped so that the active display is primary.
      {"ega mono beside an active cga", kind(FakeKind::kEgaMonoWithCga), {2, 2, 3, 1}, true},
      {"ega colour beside an active mda", kind(FakeKind::kEgaColourWithMda), {1, 1, 3, 3}, true},
      // CRT controller probes.
      {"cga alone", kind(FakeKind::kCgaAlone), {2, 2, 0, 0}, true},
      {"mda alone", kind(FakeKind::kMdaAlone), {1, 1, 0, 0}, true},
      {"hercules graphics card", kind(FakeKind::kHercules), {128, 1, 0, 0}, true},
      {"hercules plus", kind(FakeKind::kHerculesPlus), {129, 1, 0, 0}, true},
      {"hercules incolor", kind(FakeKind::kHerculesInColor), {130, 3, 0, 0}, true},
      {"cga with a hercules card", kind(FakeKind::kCgaWithHercules), {2, 2, 128, 1}, true},
      {"nothing answers", kind(FakeKind::kNoDisplay), {0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pc = platform::makeFakeMachine(c.config);
    // Starting from 9 shows that empty places are really written as 0, even when no adapter is
    // found.
    uint8_t a[4] = {9, 9, 9, 9};
    int16_t status = detectAdaptersOn(*pc, a);
    EXPECT_EQ(status == kOk, c.found);
    EXPECT_EQ(a[0], c.expected[0]);
    EXPECT_EQ(a[1], c.expected[1]);
    EXPECT_EQ(a[2], c.expected[2]);
    EXPECT_EQ(a[3], c.expected[3]);
  }
}

TEST(DetectAdapters, CombinationCallSkipsTheOtherProbes) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  uint8_t a[4];
  detectAdaptersOn(*pc, a);
  EXPECT_EQ(pc->biosCalls(0x1A), 1);
  // Function 12h belongs to the branch taken only when the combination call does not return 1Ah in
  // AL.
  EXPECT_EQ(pc->biosCalls(0x12), 0);
}

TEST(DetectAdapters, MonochromeBiosModeDecidesTheSwap) {
  // The same two cards; only the active display differs.
  MachineConfig c = platform::fakeConfig(FakeKind::kCgaWithHercules);
  // The CGA is probed first, giving {2, 2}, {128, 1}; mode 7 then asks for a monochrome primary,
  // so the pair is swapped. The table holds the unswapped result.
  c.secondActive = true;  // the Hercules card shows, BIOS mode 7
  auto pc = platform::makeFakeMachine(c);
  uint8_t a[4];
  ASSERT_EQ(detectAdaptersOn(*pc, a), kOk);
  EXPECT_EQ(a[0], 128);
  EXPECT_EQ(a[2], 2);
}

// The check looks only at the monochrome ports, so a VGA as primary does not hide the card. A
// plain MDA has the controller at 3B4h too and fails only on the unchanging sync bit.
TEST(HerculesAnswers, OnlyOnAHerculesCard) {
  EXPECT_TRUE(herculesAnswers(*platform::makeFakeMachine(FakeKind::kHercules)));
  EXPECT_TRUE(herculesAnswers(*platform::makeFakeMachine(FakeKind::kVgaHercules)));
  EXPECT_FALSE(herculesAnswers(*platform::makeFakeMachine(FakeKind::kMdaAlone)));
  EXPECT_FALSE(herculesAnswers(*platform::makeFakeMachine(FakeKind::kVga)));
}

}  // namespace
}  // namespace display
