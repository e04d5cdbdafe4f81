// The text screen on the fake machines: where video memory is, how many
// rows, when stores wait for retrace, the shadow buffer, saving and
// restoring rows, and the cursor.
#include "viewer/textui/text_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/testing/fake_machines.h"

namespace {

using platform::FakeKind;

// Runs the textui functions against fake PCs and judges them by the bytes that land in video
// memory, the reads of the status port and the controller's registers. The functions take no
// machine argument: initTextScreen sets the state they share, so each test calls it before the
// other textui functions and keeps its machine alive until the last of them. A cell is a character
// byte followed by its attribute byte, 80 cells to a row, so a cell lies (row * 80 + column) * 2
// bytes into the page.
struct ScreenCase {
  const char* name;
  FakeKind kind;
  uint16_t segment;
  int rows;
  bool retrace;
  bool shadow;
};

// Only three cases expect the wait: the lone CGA, the CGA active beside a monochrome EGA, and the
// MCGA. With two adapters the segment expected is that of the active one.
const ScreenCase kScreens[] = {
    {"CGA waits for retrace", FakeKind::kCgaAlone, 0xB800, 25, true, false},
    {"COMPAQ ROM text: no wait", FakeKind::kCompaqCga, 0xB800, 25, false, false},
    {"model byte FDh: no wait", FakeKind::kPcjr, 0xB800, 25, false, false},
    {"MDA", FakeKind::kMdaAlone, 0xB000, 25, false, false},
    {"Hercules", FakeKind::kHercules, 0xB000, 25, false, false},
    {"EGA colour", FakeKind::kEgaColour, 0xB800, 25, false, false},
    {"EGA monochrome", FakeKind::kEgaMono, 0xB000, 25, false, false},
    {"EGA monochrome beside an active CGA", FakeKind::kEgaMonoWithCga, 0xB800, 25, true, false},
    {"EGA colour beside an active MDA", FakeKind::kEgaColourWithMda, 0xB000, 25, false, false},
    {"MCGA is neither EGA nor VGA", FakeKind::kMcga, 0xB800, 25, true, false},
    {"VGA", FakeKind::kVga, 0xB800, 25, false, false},
    {"VGA without the combination call", FakeKind::kVgaOldBios, 0xB800, 25, false, false},
    {"VGA in 43 rows", FakeKind::kVga43Rows, 0xB800, 43, false, false},
    {"VGA in 50 rows", FakeKind::kVga50Rows, 0xB800, 50, false, false},
    {"multitasker's shadow buffer", FakeKind::kShadowBuffer, 0x6000, 25, false, true},
    {"no display: no adapter to wait for", FakeKind::kNoDisplay, 0xB800, 25, false, false},
};

// The screen state outlives each case, so the order of the table matters: after the 50-row and
// shadow-buffer cases, initTextScreen must bring rows back to 25 and the shadow flag back to
// false.
TEST(TextScreen, InitialisationReadsTheMachine) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(c.name);
    auto pc = platform::makeFakeMachine(c.kind);
    textui::initTextScreen(*pc);
    const textui::TextScreen& s = textui::textScreen();
    EXPECT_EQ(s.videoSegment, c.segment);
    EXPECT_EQ(s.pageOffset, 0);
    EXPECT_EQ(s.screenRows, c.rows);
    EXPECT_EQ(s.retrace, c.retrace);
    EXPECT_EQ(s.shadowBuffer, c.shadow);
  }
}

TEST(TextScreen, RowsFromTheBiosAreCappedAtFifty) {
  // A row count the BIOS reports beyond what the screen services hold.
  platform::MachineConfig config = platform::fakeConfig(FakeKind::kVga50Rows);
  auto pc = platform::makeFakeMachine(config);
  // The BIOS keeps the number of the last row here, so 59 stands for 60 rows. It has to be written
  // before initTextScreen, which reads it.
  pc->writeByte(0x484, 59);
  textui::initTextScreen(*pc);
  EXPECT_EQ(textui::screenRows(), 50);
}

TEST(TextScreen, TheActivePageMovesTheScreen) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  platform::Registers r;
  // Function 05h selects the active page, here page 1. An 80 x 25 page holds 4000 bytes but pages
  // start 4096 bytes apart, hence the offset expected below.
  r.ax = 0x0501;
  pc->videoBios(r);
  textui::initTextScreen(*pc);
  EXPECT_EQ(textui::textScreen().pageOffset, 4096);
  textui::writeText(0, 0, "p1", 0x1F);
  EXPECT_EQ(pc->readByte(0xB8000 + 4096), 'p');
  EXPECT_EQ(pc->readByte(0xB8000 + 4097), 0x1F);
}

// A machine that counts the reads of the CGA status port.
class CountingPc : public platform::VirtualPc {
 public:
  using VirtualPc::VirtualPc;
  uint8_t inPort(uint16_t port) override {
    if (port == 0x3DA) ++statusReads;
    return VirtualPc::inPort(port);
  }
  // Zeroed by the tests after initTextScreen, so that status reads made during initialisation are
  // not counted as waiting.
  int statusReads = 0;
};

TEST(TextScreen, CgaStoresWaitForRetraceOthersDoNot) {
  struct Case {
    FakeKind kind;
    bool waits;
  } cases[] = {{FakeKind::kCgaAlone, true}, {FakeKind::kCompaqCga, false}, {FakeKind::kVga, false}};
  for (const Case& c : cases) {
    CountingPc pc(platform::fakeConfig(c.kind));
    textui::initTextScreen(pc);
    pc.statusReads = 0;
    textui::writeText(10, 3, "abc", 0x07);
    // Three cells with at least two status reads each give 6. It is a lower bound because a
    // polling loop may read the port more often.
    if (c.waits)
      EXPECT_GE(pc.statusReads, 3 * 2);
    else
      EXPECT_EQ(pc.statusReads, 0);
    EXPECT_EQ(pc.readByte(0xB8000 + (3 * 80 + 11) * 2), 'b');
  }
}

TEST(TextScreen, WritesToTheShadowBufferAreShown) {
  auto pc = platform::makeFakeMachine(FakeKind::kShadowBuffer);
  textui::initTextScreen(*pc);
  // Function FFh tells the multitasker that cells in its buffer changed. The count is taken after
  // initialisation so that the rise comes from writeText alone.
  int before = pc->biosCalls(0xFF);
  textui::writeText(2, 1, "Hola", 0x4F);
  EXPECT_EQ(pc->readByte(0x60000 + (80 + 2) * 2), 'H');
  EXPECT_GT(pc->biosCalls(0xFF), before);
  // The multitasker copied the changed cells to the screen.
  EXPECT_EQ(pc->readByte(0xB8000 + (80 + 5) * 2), 'a');
  EXPECT_EQ(pc->readByte(0xB8000 + (80 + 5) * 2 + 1), 0x4F);
}

TEST(TextScreen, WritesOutsideTheScreenAreLeftOut) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  textui::initTextScreen(*pc);
  // Clipping drops characters without shifting the rest: "xy" falls on columns -2 and -1, so 'A'
  // lands on column 0. In the next call 'D' takes column 79 and "zz" is lost.
  textui::writeText(-2, 0, "xyAB", 0x07);
  textui::writeText(78, 1, "CDzz", 0x07);
  textui::writeText(0, 25, "row 25", 0x07);
  uint8_t ch, attr;
  textui::readCell(0, 0, &ch, &attr);
  EXPECT_EQ(ch, 'A');
  textui::readCell(79, 1, &ch, &attr);
  EXPECT_EQ(ch, 'D');
  textui::readCell(0, 2, &ch, &attr);
  EXPECT_EQ(ch, ' ') << "nothing wrapped to the next row";
  // Offset 4000 is just past the 25 visible rows but still below the next page at 4096, so memory
  // is read directly to catch a stray store there.
  EXPECT_EQ(pc->readByte(0xB8000 + 25 * 160), ' ') << "row 25 is beyond a 25-row screen";
}

TEST(TextScreen, SetAttributesKeepsTheCharacters) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  textui::initTextScreen(*pc);
  textui::writeText(0, 4, "sombra", 0x1E);
  // Three cells from column 1 change, columns 1 to 3; column 4 is the first that must keep 0x1E.
  textui::setAttributes(1, 4, 3, 0x07);
  uint8_t ch, attr;
  textui::readCell(1, 4, &ch, &attr);
  EXPECT_EQ(ch, 'o');
  EXPECT_EQ(attr, 0x07);
  textui::readCell(4, 4, &ch, &attr);
  EXPECT_EQ(attr, 0x1E);
}

TEST(TextScreen, SavedRowsComeBackExactly) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga50Rows);
  textui::initTextScreen(*pc);
  // Letters repeat every 26 rows (rows 14 and 40 both hold 'O'), so the attribute carries the row
  // number to tell them apart.
  for (int row = 0; row < 50; ++row)
    textui::fillCells(0, row, 80, static_cast<uint8_t>('A' + row % 26), static_cast<uint8_t>(row));
  std::vector<uint8_t> saved(50 * textui::kRowBytes);
  textui::saveScreenRows(saved.data(), 0, 50);
  EXPECT_EQ(saved[49 * 160], 'A' + 49 % 26);
  EXPECT_EQ(saved[49 * 160 + 1], 49);
  for (int row = 0; row < 50; ++row) textui::fillCells(0, row, 80, ' ', 0x07);
  // The source pointer is the first row to restore, not the start of the whole buffer, so it moves
  // by 10 rows as well. Rows 10 to 14 come back, and rows 9 and 15 must stay blank.
  textui::restoreScreenRows(saved.data() + 10 * 160, 10, 5);
  uint8_t ch, attr;
  textui::readCell(0, 9, &ch, &attr);
  EXPECT_EQ(ch, ' ');
  textui::readCell(79, 14, &ch, &attr);
  EXPECT_EQ(ch, 'A' + 14);
  EXPECT_EQ(attr, 14);
  textui::readCell(0, 15, &ch, &attr);
  EXPECT_EQ(ch, ' ');
}

TEST(TextScreen, SaveAndRestoreOnACgaWaitForRetraceToo) {
  CountingPc pc(platform::fakeConfig(FakeKind::kCgaAlone));
  textui::initTextScreen(pc);
  std::vector<uint8_t> row(textui::kRowBytes);
  pc.statusReads = 0;
  textui::saveScreenRows(row.data(), 0, 1);
  EXPECT_GE(pc.statusReads, 80 * 2);
  pc.statusReads = 0;
  textui::restoreScreenRows(row.data(), 0, 1);
  EXPECT_GE(pc.statusReads, 80 * 2);
}

TEST(TextScreen, TheCursorIsReadAndSetThroughBiosAndController) {
  struct Case {
    FakeKind kind;
    uint16_t controller;
  } cases[] = {{FakeKind::kVga, 0x3D4}, {FakeKind::kMdaAlone, 0x3B4}};
  for (const Case& c : cases) {
    auto pc = platform::makeFakeMachine(c.kind);
    textui::initTextScreen(*pc);
    textui::setCursorPosition(12, 7);
    int column, row;
    textui::readCursorPosition(&column, &row);
    EXPECT_EQ(column, 12);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(textui::readHardwareCursor(), 7 * 80 + 12);
    textui::writeHardwareCursor(0x0123);
    // Registers 0Eh and 0Fh hold the high and low byte of the cursor's cell offset; the index goes
    // to the controller port and the value is read at the next one.
    pc->outPort(c.controller, 0x0E);
    EXPECT_EQ(pc->inPort(c.controller + 1), 0x01);
    pc->outPort(c.controller, 0x0F);
    EXPECT_EQ(pc->inPort(c.controller + 1), 0x23);
    EXPECT_EQ(textui::readHardwareCursor(), 0x0123);
  }
}

TEST(TextScreen, TheCursorShapeIsSetAndTurnedOff) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  textui::initTextScreen(*pc);
  textui::cursorOff();
  // The high byte is the cursor's first scan line and the low byte its last. Starting at 15 and
  // ending at 0 leaves nothing to draw.
  EXPECT_EQ(textui::cursorShape(), 0x0F00);
  textui::setCursorShape(6, 7);
  EXPECT_EQ(textui::cursorShape(), 0x0607);
}

TEST(TextScreen, InitialisationReadsTheCursorPosition) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  platform::Registers r;
  r.ax = 0x0200;
  // Function 02h takes the row in the high byte and the column in the low one: row 10, column 20.
  r.dx = 0x0A14;
  pc->videoBios(r);
  textui::initTextScreen(*pc);
  EXPECT_EQ(textui::textScreen().cursorColumn, 0x14);
  EXPECT_EQ(textui::textScreen().cursorRow, 0x0A);
}

}  // namespace
