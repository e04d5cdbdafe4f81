// The fake machines' configurations.
#include "platform/pc/testing/fake_machines.h"

namespace platform {

// Turns a fake kind into a MachineConfig and builds machines from it, with a mouse whose state the
// test sets by hand. fakeConfig starts from the MachineConfig defaults, picks the first adapter
// and its monitor, then changes just the fields that tell the kind apart, so whatever a case
// leaves out keeps its default. Both makeFakeMachine overloads end in the FakePc constructor. The
// numbers given to setMouse come back unchanged from mouseButtons until the next setMouse.
MachineConfig fakeConfig(FakeKind kind) {
  MachineConfig c;
  c.mouse = true;
  // Fills in the first adapter only. The kinds with two adapters call it as well and then set the
  // second card and monitor themselves.
  auto alone = [&c](VideoCard card, Monitor monitor) {
    c.card = card;
    c.monitor = monitor;
  };
  switch (kind) {
    case FakeKind::kNoDisplay:
      alone(VideoCard::kNone, Monitor::kNone);
      c.mouse = false;
      break;
    case FakeKind::kCgaAlone:
      alone(VideoCard::kCga, Monitor::kColour);
      break;
    case FakeKind::kCompaqCga:
      alone(VideoCard::kCga, Monitor::kColour);
      c.systemRomText = "(C)Copyright COMPAQ Computer Corporation 1982";
      break;
    case FakeKind::kPcjr:
      alone(VideoCard::kCga, Monitor::kColour);
      c.modelByte = 0xFD;
      break;
    case FakeKind::kEgaMono:
      alone(VideoCard::kEga, Monitor::kMono);
      break;
    case FakeKind::kEgaMonoWithCga:
      alone(VideoCard::kEga, Monitor::kMono);
      c.secondCard = VideoCard::kCga;
      c.secondMonitor = Monitor::kColour;
      // Without this flag the pair would differ from kVgaHercules and kCgaWithHercules only in its
      // cards: those two leave it at its default.
      c.secondActive = true;
      break;
    case FakeKind::kEgaColour:
      alone(VideoCard::kEga, Monitor::kEnhanced);
      break;
    case FakeKind::kEgaColourWithMda:
      alone(VideoCard::kEga, Monitor::kEnhanced);
      c.secondCard = VideoCard::kMda;
      c.secondMonitor = Monitor::kMono;
      c.secondActive = true;
      break;
    case FakeKind::kMdaAlone:
      alone(VideoCard::kMda, Monitor::kMono);
      break;
    case FakeKind::kHercules:
      alone(VideoCard::kHercules, Monitor::kMono);
      break;
    case FakeKind::kHerculesPlus:
      alone(VideoCard::kHerculesPlus, Monitor::kMono);
      break;
    case FakeKind::kHerculesInColor:
      alone(VideoCard::kHerculesInColor, Monitor::kEnhanced);
      break;
    case FakeKind::kCgaWithHercules:
      alone(VideoCard::kCga, Monitor::kColour);
      c.secondCard = VideoCard::kHercules;
      c.secondMonitor = Monitor::kMono;
      break;
    case FakeKind::kMcga:
      alone(VideoCard::kMcga, Monitor::kAnalogueColour);
      break;
    case FakeKind::kVga:
      alone(VideoCard::kVga, Monitor::kAnalogueColour);
      break;
    case FakeKind::kVgaOldBios:
      alone(VideoCard::kVga, Monitor::kAnalogueColour);
      // Makes biosDisplayCombination return before it touches AX or BX, so a caller finds no 1Ah
      // in AL although the card is a VGA.
      c.oldBios = true;
      break;
    case FakeKind::kVgaTseng:
      alone(VideoCard::kVga, Monitor::kAnalogueColour);
      c.chips = kChipTseng;
      break;
    case FakeKind::kVgaParadise:
      alone(VideoCard::kVga, Monitor::kAnalogueColour);
      c.chips = kChipParadise;
      break;
    case FakeKind::kVgaVideo7:
      alone(VideoCard::kVga, Monitor::kAnalogueColour);
      // biosVideo7 tests this as a bit of chips and also wants a VGA; otherwise function 6Fh
      // leaves the registers as they were.
      c.chips = kChipVideo7;
      break;
    case FakeKind::kVgaHercules:
      alone(VideoCard::kVga, Monitor::kAnalogueColour);
      c.secondCard = VideoCard::kHercules;
      c.secondMonitor = Monitor::kMono;
      break;
    case FakeKind::kVga50Rows:
      alone(VideoCard::kVga, Monitor::kAnalogueColour);
      c.textRows = 50;
      break;
    case FakeKind::kVga43Rows:
      alone(VideoCard::kVga, Monitor::kAnalogueColour);
      c.textRows = 43;
      break;
    case FakeKind::kShadowBuffer:
      alone(VideoCard::kVga, Monitor::kAnalogueColour);
      c.shadowBuffer = true;
      break;
  }
  return c;
}

void FakePc::setMouse(int buttons, int column, int row) {
  buttons_ = buttons;
  column_ = column;
  row_ = row;
}

// Writes through all three pointers without a test, so each must point to an int.
void FakePc::mouseButtons(int* buttons, int* column, int* row) {
  *buttons = buttons_;
  *column = column_;
  *row = row_;
}

std::unique_ptr<FakePc> makeFakeMachine(const MachineConfig& config) {
  return std::make_unique<FakePc>(config);
}

std::unique_ptr<FakePc> makeFakeMachine(FakeKind kind) { return makeFakeMachine(fakeConfig(kind)); }

}  // namespace platform
