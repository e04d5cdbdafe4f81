// Fake PCs for tests: the machines the display layer and the viewer's text
// screen must handle, each a VirtualPc built from a fixed configuration.
// Their present() only counts; nothing reaches the terminal.
#pragma once

#include <memory>

#include "platform/pc/virtual_pc.h"

namespace platform {

enum class FakeKind {
  kNoDisplay,         // no adapter answers anything
  kCgaAlone,          // CGA, colour monitor, BIOS without 1Ah or 12h
  kCompaqCga,         // CGA whose system ROM holds "COMPAQ" at F000:E000
  kPcjr,              // CGA-like machine with model byte FDh
  kEgaMono,           // EGA with a monochrome monitor
  kEgaMonoWithCga,    // EGA with a monochrome monitor beside a CGA (CGA active)
  kEgaColour,         // EGA with an enhanced colour monitor
  kEgaColourWithMda,  // EGA (enhanced colour) beside an MDA (MDA active)
  kMdaAlone,          // monochrome display adapter
  kHercules,          // Hercules graphics card
  kHerculesPlus,
  kHerculesInColor,
  kCgaWithHercules,  // CGA beside a Hercules card (old BIOS)
  kMcga,             // MCGA, analogue colour monitor
  kVga,              // plain VGA, analogue colour monitor, no super-VGA chip
  kVgaOldBios,       // VGA whose BIOS lacks the display-combination call
  kVgaTseng,
  kVgaParadise,
  kVgaVideo7,
  kVgaHercules,   // VGA (active) beside a Hercules card
  kVga50Rows,     // VGA in 80 x 50 text
  kVga43Rows,     // VGA in 80 x 43 text
  kShadowBuffer,  // VGA under a multitasker answering function FEh
};

// The configuration of one fake kind (to adjust before making the machine).
MachineConfig fakeConfig(FakeKind kind);

// A fake machine: a VirtualPc whose mouse the test moves.
class FakePc : public VirtualPc {
 public:
  using VirtualPc::VirtualPc;
  // The buttons (bit 0 left, 1 right, 2 middle) and the text cell of the
  // pointer that the mouse driver reads from now on.
  void setMouse(int buttons, int column, int row);
  void mouseButtons(int* buttons, int* column, int* row) override;

 private:
  int buttons_ = 0, column_ = 0, row_ = 0;
};

// A fake machine of that kind, or from any configuration.
std::unique_ptr<FakePc> makeFakeMachine(FakeKind kind);
std::unique_ptr<FakePc> makeFakeMachine(const MachineConfig& config);

}  // namespace platform
