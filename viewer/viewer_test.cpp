// The whole viewer run against fake machines, with pictures in a temporary
// folder: each failure's box (written as text, as without a display), the
// picture shown and dismissed, the screen and cursor given back, the
// banner and the exit code.
#include "viewer/viewer.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos/dos_services.h"
#include "platform/keyboard.h"
#include "platform/pc/testing/fake_machines.h"
#include "platform/testing/run_program.h"
#include "viewer/command_tail.h"
#include "viewer/display/display_layer.h"
#include "viewer/display/pcx_test_support.h"
#include "viewer/textui/disk_errors.h"
#include "viewer/textui/events.h"
#include "viewer/textui/message_box.h"
#include "viewer/textui/mouse.h"
#include "viewer/textui/testing/scripted_input.h"
#include "viewer/textui/text_screen.h"

namespace {

using platform::FakeKind;
using textui_testing::keys;

// Runs viewer::runViewer from command tail to exit code on fake PCs, with pictures made up by
// picture() and written to a work folder. The fixture captures console output in `out`, where
// boxes arrive as plain text, and run() feeds scripted keys and clicks. Tests that must look at
// the machine while the picture is up install their own key source instead, which records into
// file-level variables at each poll; they set `watched` and clear the records before the run.
// Results are then compared with the output, viewerState() and the machine itself.
const std::string kBanner = "VISTAL - visor de im\u00e1genes PCX";

// The count must not be negative: the cast would turn it into an enormous length.
std::string pad(int n) { return std::string(static_cast<size_t>(n), ' '); }

std::string line(int column, const std::string& text) { return pad(column) + text + "\n"; }

// `inner` counts cells between the corners. The bar is appended piece by piece because each box
// character takes several bytes in UTF-8.
std::string bottom(int column, int inner) {
  std::string row = "╚";
  for (int i = 0; i < inner; ++i) row += "═";
  return line(column, row + "╝");
}

// The two paddings and the text must add up to the box's inner width in characters, not bytes: for
// the missing-file box 1 + 21 + 1 = 23, and 10 + 2 + 11 = 23 for its button row.
std::string framed(int before, const std::string& text, int after) {
  return "║" + pad(before) + text + pad(after) + "║";
}

// The error boxes as their frame rows read without a display (centre
// column 40, top row 12, a blank screen behind).
const std::string kBoxNoFile = line(24, "Error al visualizar archivo PCX") +
                               line(27, framed(1, "El archivo no existe.", 1)) +
                               line(27, framed(10, "Ok", 11)) + bottom(27, 23);
// The title has 31 characters, so an inner width of 35 leaves two bar cells on each side. In the
// box above, 23 is narrower than the title, which therefore sticks out three cells to each side of
// the frame.
const std::string kBoxNotPcx = line(21, "╔══Error al visualizar archivo PCX══╗") +
                               line(21, framed(1, "El archivo seleccionado, no tiene", 1)) +
                               line(21, framed(7, "formato PCX estándar.", 7)) +
                               line(21, framed(16, "Ok", 17)) + bottom(21, 35);
const std::string kBoxAdapter = line(19, "╔═══Error al visualizar archivo PCX════╗") +
                                line(19, framed(1, "El adaptador de video no lo permite.", 1)) +
                                line(19, framed(18, "Ok", 18)) + bottom(19, 38);
// With an inner width of 29 the whole frame is 31 cells, exactly the title's length, so the title
// hides both top corners.
const std::string kBoxMonitor = line(24, "Error al visualizar archivo PCX") +
                                line(24, framed(1, "Imposible mostrar la imagen", 1)) +
                                line(24, framed(4, "PCX en este monitor.", 5)) +
                                line(24, framed(13, "Ok", 14)) + bottom(24, 29);
const std::string kBoxHercules = line(21, "╔══Error al visualizar archivo PCX══╗") +
                                 line(21, framed(1, "Imposible configurar en Hercules.", 1)) +
                                 line(21, framed(16, "Ok", 17)) + bottom(21, 35);
// The frame is 32 cells wide, one more than the title, so only the right corner stays visible.
const std::string kBoxShow = line(23, "Error al visualizar archivo PCX╗") +
                             line(23, framed(1, "Error al mostrar el archivo.", 1)) +
                             line(23, framed(14, "Ok", 14)) + bottom(23, 30);
// The disk-error prompt, vertically centred on 25 rows, for drive C.
const std::string kPromptDriveC = pad(20) + "╔══════════════ Error ═══════════════╗\n" + pad(20) +
                                  "║          Error en unidad C         ║\n" + pad(20) +
                                  "║ Unidad o dispositivo no preparado. ║\n" + pad(20) +
                                  "║        Reintentar   Cancelar       ║\n" + pad(20) +
                                  "╚════════════════════════════════════╝\n";

// A picture: header, run-length data of `height` x `planes` lines whose
// bytes follow a pattern, and a 256-colour palette when asked for.
std::string picture(int width, int height, int bits, int planes, bool palette = false) {
  display_testing::PcxSpec spec;
  spec.bitsPerPixel = static_cast<uint8_t>(bits);
  spec.planes = static_cast<uint8_t>(planes);
  // The header stores the last column and row, not the size, hence the minus one.
  spec.xMax = static_cast<uint16_t>(width - 1);
  spec.yMax = static_cast<uint16_t>(height - 1);
  spec.hRes = static_cast<uint16_t>(width);
  spec.vRes = static_cast<uint16_t>(height);
  // Rounds up to whole bytes, then to an even count as PCX lines need: 8 pixels at 1 bit make 1
  // byte, stored as 2.
  int bytesPerLine = (width * bits + 7) / 8;
  bytesPerLine += bytesPerLine & 1;
  std::vector<uint8_t> raw;
  // Values stay below 0x40, clear of the range from 0xC0 up that marks a run in PCX data. The
  // pattern also lets a test work out each byte from its position: x = 7, y = 3 gives 10.
  for (int y = 0; y < height; ++y)
    for (int p = 0; p < planes; ++p)
      for (int x = 0; x < bytesPerLine; ++x) raw.push_back(static_cast<uint8_t>((x + y) & 0x3F));
  std::string bytes = display_testing::pcxHeader(spec) + display_testing::encodeRuns(raw);
  if (palette) {
    // Values wrap every 256, so entry 4 is 4 and entry 767 is 255. A later test checks both after
    // the viewer has scaled them.
    std::vector<uint8_t> rgb(768);
    for (int i = 0; i < 768; ++i) rgb[i] = static_cast<uint8_t>(i);
    // 12 is the marker byte that stands before a 256-colour palette at the end of a PCX file.
    bytes += display_testing::palette256(12, rgb);
  }
  return bytes;
}

// Sets process-wide test settings before each test and undoes them afterwards, so tests do not
// depend on the order they run in. The pictures differ in size and depth so that they lead to
// different display types.
class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    write("vga256.pcx", picture(320, 200, 8, 1, true));
    write("vga16.pcx", picture(640, 480, 1, 4));
    write("herc.pcx", picture(720, 348, 1, 1));
    write("cga.pcx", picture(320, 200, 2, 1));
    write("ega16.pcx", picture(640, 350, 1, 4));
    write("tseng16.pcx", picture(800, 600, 1, 4));
    write("leeme.txt", "Esto es un texto, no una imagen.\r\n");
    // 61 bytes that begin with the PCX signature byte, so it is the length and not the first byte
    // that makes it fail.
    write("corto.pcx", std::string(1, '\x0A') + std::string(60, '\x05'));
    // A folder with a picture's name, for the check that only files count as existing.
    mkdir((work + "/fotos.pcx").c_str(), 0755);
    platform::captureConsoleForTest(&out);
    textui::setPlainTextBoxes(true);
    // Starting from a null vector lets tests see that a run has put back what it found.
    dos::setCriticalErrorVector(nullptr);
  }
  void TearDown() override {
    textui_testing::stopScript();
    textui::setPlainTextBoxes(false);
    textui::resetDiskErrorsForTest();
    platform::captureConsoleForTest(nullptr);
    dos::setCriticalErrorVector(nullptr);
    dos::clearInjectedErrorsForTest();
    // The test's machine is destroyed when its body ends, so the display layer must not go on
    // pointing at it.
    display::useMachine(nullptr);
  }
  void write(const std::string& name, const std::string& bytes) {
    testing_support::writeFile(work + "/" + name, bytes);
  }

  // Runs the viewer on `pc` with the script; the exit code.
  int run(platform::FakePc& pc, const std::string& tail,
          const std::vector<textui_testing::Step>& steps) {
    // A test may call run several times; clearing here makes `out` hold the last run only.
    out.clear();
    textui_testing::startScript(&pc, steps);
    int status = viewer::runViewer(pc, tail, dos::dosVersion());
    EXPECT_EQ(textui_testing::overruns(), 0) << "the run wanted more keys than the script had";
    return status;
  }

  std::string out;
  testing_support::TempHomeAndWork folders;
  // These refer to members of `folders`, which therefore has to be declared before them.
  const std::string& home = folders.home;
  const std::string& work = folders.work;
};

struct FailureCase {
  const char* name;
  FakeKind machine;
  std::string tail;
  std::string output;  // what the run writes: boxes and banner
};

// Each run is given a single Enter. The output is the box and then the banner, since none of these
// tails carries a parent block.
const FailureCase kFailures[] = {
    {"an empty name", FakeKind::kVga, "", kBoxNoFile + kBanner},
    {"only blanks", FakeKind::kVga, " \t ", kBoxNoFile + kBanner},
    {"a missing file", FakeKind::kVga, "nada.pcx", kBoxNoFile + kBanner},
    {"a folder", FakeKind::kVga, "fotos.pcx", kBoxNoFile + kBanner},
    {"a drive root", FakeKind::kVga, "c:\\", kBoxNoFile + kBanner},
    {"a text file", FakeKind::kVga, "leeme.txt", kBoxNotPcx + kBanner},
    {"a file under 128 bytes", FakeKind::kVga, "CORTO.PCX", kBoxNotPcx + kBanner},
    // The existence check is a find-first: wildcards find the file.
    {"a wildcard that finds a file", FakeKind::kVga, "l?eme.*", kBoxNotPcx + kBanner},
    {"a wildcard that finds a folder first", FakeKind::kVga, "fotos.*", kBoxNoFile + kBanner},
    {"a wildcard that finds nothing", FakeKind::kVga, "*.gif", kBoxNoFile + kBanner},
    {"no display", FakeKind::kNoDisplay, "vga256.pcx", kBoxAdapter + kBanner},
    {"a VGA picture on an EGA", FakeKind::kEgaColour, "vga16.pcx", kBoxMonitor + kBanner},
    {"a 256-colour picture on a CGA", FakeKind::kCgaAlone, "vga256.pcx", kBoxMonitor + kBanner},
    {"a 256-colour picture on an MCGA", FakeKind::kMcga, "vga256.pcx", kBoxMonitor + kBanner},
    {"an EGA picture on a CGA", FakeKind::kCgaAlone, "ega16.pcx", kBoxMonitor + kBanner},
    {"a VGA picture where a Hercules card is the one tested", FakeKind::kVgaHercules, "vga256.pcx",
     kBoxMonitor + kBanner},
    {"a CGA picture on a Hercules card: one box", FakeKind::kHercules, "cga.pcx",
     kBoxMonitor + kBanner},
    {"a Hercules picture on a VGA", FakeKind::kVga, "herc.pcx", kBoxMonitor + kBanner},
    {"a Tseng mode a plain VGA cannot set", FakeKind::kVga, "tseng16.pcx", kBoxShow + kBanner},
};

// Checks that every failure takes the same way out: exit code 1, one key used, and text mode at
// the end even when the failure came after the viewer had begun to set a graphics mode.
TEST_F(Viewer, EachFailureShowsItsBoxAndEndsWithOne) {
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.name);
    auto pc = platform::makeFakeMachine(c.machine);
    // 13 is Enter, which presses the box's only button.
    EXPECT_EQ(run(*pc, c.tail, keys({13})), 1);
    EXPECT_EQ(out, c.output);
    EXPECT_EQ(textui_testing::stepsTaken(), 1u) << "one key dismisses the box";
    EXPECT_FALSE(pc->inGraphics());
  }
}

struct ShowCase {
  const char* name;
  FakeKind machine;
  const char* file;
  int displayType;
  // The configuration canShowOn should have set: 3 for a card alone, 1 beside another adapter, and
  // 0 where no Hercules card is configured.
  uint8_t herculesConfig;
};

// The upper-case name in the second case shows that lookup ignores case, as DOS does: the file on
// disk is in lower case.
const ShowCase kShows[] = {
    {"256 colours on a VGA", FakeKind::kVga, "vga256.pcx", 8, 0},
    {"640 x 480 x 16 on a VGA", FakeKind::kVga, "VGA16.PCX", 7, 0},
    {"a CGA picture on a VGA", FakeKind::kVga, "cga.pcx", 0, 0},
    {"a CGA picture on an MCGA", FakeKind::kMcga, "cga.pcx", 0, 0},
    {"an EGA picture on an EGA", FakeKind::kEgaColour, "ega16.pcx", 5, 0},
    {"a Tseng picture on a Tseng chip", FakeKind::kVgaTseng, "tseng16.pcx", 10, 0},
    {"720 x 348 on a Hercules card alone: both pages", FakeKind::kHercules, "herc.pcx", 9, 3},
    {"720 x 348 on a Hercules card beside a CGA: page 0", FakeKind::kCgaWithHercules, "herc.pcx", 9,
     1},
    {"720 x 348 on a Hercules card beside a VGA: page 0", FakeKind::kVgaHercules, "herc.pcx", 9, 1},
};

// Not owned. The key sources read it, so a test points it at its machine before the viewer starts
// polling.
platform::VirtualPc* watched;
std::vector<bool> graphicsAtPoll;

// Answers each poll with a key, so the number of entries in graphicsAtPoll is the number of times
// the viewer asked.
platform::KeyEvent pressAKeyWhenAsked() {
  graphicsAtPoll.push_back(watched->inGraphics());
  platform::KeyEvent ev;
  ev.kind = platform::KeyEvent::kKey;
  ev.key = 'x';
  return ev;
}

TEST_F(Viewer, APictureIsShownUntilAKeyAndTheScreenComesBack) {
  for (const ShowCase& c : kShows) {
    SCOPED_TRACE(c.name);
    auto pc = platform::makeFakeMachine(c.machine);
    // The user's screen has to exist before the run, and writeText needs an initialised text
    // screen to make it.
    textui::initTextScreen(*pc);
    textui::writeText(0, 0, "C:\\>vorn22", 0x07);
    // The escape ends at 'n' because that is not a hex digit; a letter from a to f there would be
    // taken into the number.
    textui::writeText(0, 1, "Tu posici\xA2n es: bosque", 0x1E);
    textui::setCursorPosition(0, 2);
    textui::setCursorShape(6, 7);
    textui_testing::Snapshot before = textui_testing::takeSnapshot();
    uint16_t hardwareBefore = textui::readHardwareCursor();
    watched = pc.get();
    graphicsAtPoll.clear();
    out.clear();
    textui::setKeyEventSourceForTest(pressAKeyWhenAsked);
    // Called directly rather than through run(), which would install a script as the source of
    // keys.
    EXPECT_EQ(viewer::runViewer(*pc, c.file, dos::dosVersion()), 0);
    // Must stop the test on failure, since the next line reads element 0.
    ASSERT_EQ(graphicsAtPoll.size(), 1u) << "one key ended the picture";
    EXPECT_TRUE(graphicsAtPoll[0]) << "the picture was up when the key came";
    EXPECT_EQ(viewer::viewerState().displayType, c.displayType);
    // Read after the run, so it also shows that returning to text leaves the Hercules
    // configuration in place.
    EXPECT_EQ(pc->state().herculesConfig, c.herculesConfig);
    EXPECT_FALSE(pc->inGraphics());
    EXPECT_EQ(out, kBanner);
    // Reads the machine afresh, so that the snapshot reflects the screen as the viewer left it and
    // not values kept from the run.
    textui::initTextScreen(*pc);
    textui_testing::Snapshot after = textui_testing::takeSnapshot();
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(after.attributes, before.attributes);
    int column, row;
    textui::readCursorPosition(&column, &row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(textui::cursorShape(), 0x0607);
    // Checked apart from the BIOS position, because the viewer saves and restores the controller's
    // own offset too.
    EXPECT_EQ(textui::readHardwareCursor(), hardwareBefore);
  }
}

std::vector<uint8_t> pixelsAtPoll;

TEST_F(Viewer, ThePictureIsDrawnAtTheTopLeft) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  watched = pc.get();
  pixelsAtPoll.clear();
  textui::setKeyEventSourceForTest([]() {
    int w, h;
    uint8_t* px = watched->pixels(&w, &h);
    // The pixels are copied during the poll, as the picture is gone once text mode returns.
    // Without graphics the vector stays empty and the size check after the run fails.
    if (px) pixelsAtPoll.assign(px, px + w * h);
    platform::KeyEvent ev;
    ev.kind = platform::KeyEvent::kKey;
    ev.key = 13;
    return ev;
  });
  EXPECT_EQ(viewer::runViewer(*pc, "vga256.pcx", dos::dosVersion()), 0);
  ASSERT_EQ(pixelsAtPoll.size(), 320u * 200u);
  EXPECT_EQ(pixelsAtPoll[0], 0);
  EXPECT_EQ(pixelsAtPoll[5], 5);
  // Each byte is (x + y) & 0x3F, so row 3, column 7 gives 10. The last corner is 518 & 0x3F = 6,
  // which shows that the drawing reaches the end.
  EXPECT_EQ(pixelsAtPoll[3 * 320 + 7], 10);
  EXPECT_EQ(pixelsAtPoll[199 * 320 + 319], (319 + 199) & 0x3F);
}

TEST_F(Viewer, AMouseButtonEndsThePictureToo) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  textui_testing::Step click;
  click.buttons = 1;
  // The first step holds no button and must not end the picture; the second does, which is why two
  // steps are expected.
  EXPECT_EQ(run(*pc, "vga256.pcx", {textui_testing::Step{}, click}), 0);
  EXPECT_EQ(textui_testing::stepsTaken(), 2u);
  EXPECT_EQ(out, kBanner);
}

TEST_F(Viewer, AFailedSwitchBackToTextEndsWithOneWithoutAMessage) {
  // An EGA on a monochrome monitor shows 640 x 350 x 2 but has no colour
  // text mode to go back to.
  write("ega2.pcx", picture(640, 350, 1, 1));
  auto pc = platform::makeFakeMachine(FakeKind::kEgaMono);
  // The 'x' ends a picture that was shown; the 1 comes from the failed return to text after it.
  EXPECT_EQ(run(*pc, "ega2.pcx", textui_testing::keys({'x'})), 1);
  EXPECT_EQ(viewer::viewerState().displayType, 4);
  // showPicture returns without errorExit here, and runViewer prints the banner only after
  // success.
  EXPECT_EQ(out, "") << "no box and no banner";
  EXPECT_EQ(dos::criticalErrorVector(), nullptr) << "the disk-error vector is put back";
}

TEST_F(Viewer, TheErrorBoxPutsTheScreenAndCursorBackAroundIt) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  textui::initTextScreen(*pc);
  // Row 12 is the box's top row. This text reaches column 26 and the missing-file title starts at
  // column 24, so the box covers part of it.
  textui::writeText(10, 12, "debajo de la caja", 0x1E);
  textui::setCursorPosition(4, 20);
  textui_testing::Snapshot before = textui_testing::takeSnapshot();
  // 27 is Escape, which dismisses the box just as Enter does.
  EXPECT_EQ(run(*pc, "nada.pcx", keys({27})), 1);
  textui_testing::Snapshot after = textui_testing::takeSnapshot();
  EXPECT_EQ(after.text, before.text);
  EXPECT_EQ(after.attributes, before.attributes);
  int column, row;
  textui::readCursorPosition(&column, &row);
  EXPECT_EQ(column, 4);
  EXPECT_EQ(row, 20);
}

// A machine whose Hercules card stops answering once detection is over
// (the display layer's chip probe comes next), so configuring it fails.
class FadingHercules : public platform::FakePc {
 public:
  using FakePc::FakePc;
  void videoBios(platform::Registers& r) override {
    // Noted before the call is passed on, so the card already counts as gone when the probe
    // returns.
    if (r.ax == 0x6F00) faded = true;
    VirtualPc::videoBios(r);
  }
  uint8_t inPort(uint16_t port) override {
    // The Hercules status port then reads as a constant, so nothing that waits for its bits to
    // change can succeed.
    if (faded && port == 0x3BA) return 0x00;
    return VirtualPc::inPort(port);
  }
  bool faded = false;
};

TEST_F(Viewer, AHerculesCardThatCannotBeConfiguredGivesTwoBoxes) {
  FadingHercules pc(platform::fakeConfig(FakeKind::kHercules));
  // One Enter for each box: the first is shown by canShowOn, the second by errorExit for the
  // failed monitor step.
  EXPECT_EQ(run(pc, "herc.pcx", keys({13, 13})), 1);
  ASSERT_TRUE(pc.faded) << "the chip probe came after detection";
  EXPECT_EQ(out, kBoxHercules + kBoxMonitor + kBanner);
}

TEST_F(Viewer, ADiskErrorWhileClassifyingIsPromptedInTextMode) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  dos::CriticalError e;
  e.driveAndFlags = 0x3E;
  // Drives count from 0 for A, so 2 is drive C, the one the prompt names. Error code 2 is "drive
  // not ready".
  e.drive = 2;
  e.errorCode = 2;
  // Only one failure is injected, so a retry finds the drive working again.
  dos::injectCriticalErrorForTest(e, 1);
  // Enter retries, the picture is shown, a key ends it.
  EXPECT_EQ(run(*pc, "vga256.pcx", keys({13, 'x'})), 0);
  EXPECT_EQ(out, kPromptDriveC + kBanner);

  // Cancelled, the picture cannot be classified; the file is there.
  dos::injectCriticalErrorForTest(e, 1);
  // Escape cancels the prompt and Enter dismisses the box. The existence check then finds the
  // file, so the box is the one for a bad format and not for a missing file.
  EXPECT_EQ(run(*pc, "vga256.pcx", keys({27, 13})), 1);
  EXPECT_EQ(out, kPromptDriveC + kBoxNotPcx + kBanner);
}

// A machine that fails the next file access once its 256-colour mode is
// set: the palette read meets a disk error while graphics are up.
class ErrorAfterGraphics : public platform::FakePc {
 public:
  using FakePc::FakePc;
  void videoBios(platform::Registers& r) override {
    VirtualPc::videoBios(r);
    // Mode 13h is 320 x 200 in 256 colours. The flag is needed because graphicsDiskErrorPrompt
    // sets the mode again after the prompt, which would otherwise inject a second error.
    if (r.ax == 0x0013 && !injected) {
      injected = true;
      dos::CriticalError e;
      e.driveAndFlags = 0x3E;
      e.drive = 2;
      e.errorCode = 2;
      dos::injectCriticalErrorForTest(e, 1);
    }
  }
  bool injected = false;
};

TEST_F(Viewer, ADiskErrorWhileGraphicsAreUpIsPromptedInTextModeAndGraphicsComeBack) {
  ErrorAfterGraphics pc(platform::fakeConfig(FakeKind::kVga));
  watched = &pc;
  graphicsAtPoll.clear();
  out.clear();
  // 'r' chooses "Reintentar" in the prompt; 'x' ends the picture.
  textui::setKeyEventSourceForTest([]() {
    // Recorded before the key is chosen, so the size is 1 on the first poll, the prompt's, and 2
    // on the second, the picture's.
    graphicsAtPoll.push_back(watched->inGraphics());
    platform::KeyEvent ev;
    ev.kind = platform::KeyEvent::kKey;
    ev.key = graphicsAtPoll.size() == 1 ? 'r' : 'x';
    return ev;
  });
  EXPECT_EQ(viewer::runViewer(pc, "vga256.pcx", dos::dosVersion()), 0);
  ASSERT_TRUE(pc.injected);
  ASSERT_EQ(graphicsAtPoll.size(), 2u);
  EXPECT_FALSE(graphicsAtPoll[0]) << "the prompt is shown in text mode";
  EXPECT_TRUE(graphicsAtPoll[1]) << "graphics again for the picture";
  EXPECT_EQ(out, kPromptDriveC + kBanner);
  // The palette was read after the retry: the file's values divided by 4.
  EXPECT_EQ(viewer::viewerState().palette[4], 1);
  // 255 / 4 is 63, the highest value a VGA palette register takes.
  EXPECT_EQ(viewer::viewerState().palette[767], 0xFF / 4);
}

TEST_F(Viewer, ThePromptHandlerSwitchesToTextAndBackToGraphics) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  display::useMachine(pc.get());
  textui::initTextScreen(*pc);
  // Does by hand what the viewer does before drawing: the handler's setDisplayMode(1) returns to
  // whatever type is selected, so one must be selected first.
  ASSERT_EQ(display::selectDisplayType(8), display::kOk);
  ASSERT_EQ(display::setDisplayMode(1), display::kOk);
  watched = pc.get();
  graphicsAtPoll.clear();
  textui::setKeyEventSourceForTest([]() {
    graphicsAtPoll.push_back(watched->inGraphics());
    platform::KeyEvent ev;
    ev.kind = platform::KeyEvent::kKey;
    ev.key = 27;
    return ev;
  });
  // Here the flags are the high byte and the drive the low one. Escape must come back as "fail",
  // and the answer must survive the switch to graphics that follows it.
  EXPECT_EQ(viewer::graphicsDiskErrorPrompt(0x3E00, 2, ""), textui::kDiskFail);
  ASSERT_EQ(graphicsAtPoll.size(), 1u);
  EXPECT_FALSE(graphicsAtPoll[0]);
  EXPECT_TRUE(pc->inGraphics());
}

TEST_F(Viewer, TheColourSchemeFollowsTheMachine) {
  struct Case {
    const char* name;
    platform::MachineConfig config;
    int scheme;
  } cases[] = {
      {"monochrome display", platform::fakeConfig(FakeKind::kMdaAlone), 0},
      {"black-and-white mode",
       [] {
         // Changes one setting of a standard VGA, so the difference in scheme can only come from
         // the black-and-white mode.
         platform::MachineConfig c = platform::fakeConfig(FakeKind::kVga);
         c.blackAndWhite = true;
         return c;
       }(),
       1},
      {"colour", platform::fakeConfig(FakeKind::kVga), 2},
  };
  for (const Case& c : cases) {
    auto pc = platform::makeFakeMachine(c.config);
    // The scheme is chosen before the file is looked for, so a missing picture is enough and one
    // Enter ends the run.
    run(*pc, "nada.pcx", keys({13}));
    EXPECT_EQ(viewer::viewerState().colourScheme, c.scheme) << c.name;
  }
}

TEST_F(Viewer, AParentBlockSetsTheSchemeAndMouseAndLeavesOutTheBanner) {
  struct Case {
    const char* name;
    FakeKind machine;
    uint16_t colourWord;
    int scheme;
  } cases[] = {
      {"colour equipment: the word plus one", FakeKind::kVga, 1, 2},
      {"colour equipment, word 0", FakeKind::kVga, 0, 1},
      {"monochrome equipment: the word itself", FakeKind::kMdaAlone, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pc = platform::makeFakeMachine(c.machine);
    // The tail carries the picture's name together with the colour word and mouse settings that a
    // calling program hands over.
    std::string tail = viewer::tailWithParentBlock("nada.pcx", c.colourWord, 1, 0, 0);
    EXPECT_EQ(run(*pc, tail, keys({13})), 1);
    EXPECT_TRUE(viewer::viewerState().hasParentBlock);
    EXPECT_EQ(viewer::viewerState().colourScheme, c.scheme);
    // Nothing may follow the box, since errorExit leaves the banner out under a parent block.
    EXPECT_EQ(out, kBoxNoFile) << "no banner";
  }
  // The mouse state comes from the block: the driver is not reset.
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  EXPECT_EQ(run(*pc, viewer::tailWithParentBlock("vga256.pcx", 1, 0, 0, 0), keys({'x'})), 0);
  // The same machine reports a mouse after a reset, as the next test shows, so false here means
  // that the block's value was used.
  EXPECT_FALSE(textui::mouseState().present) << "the block said no mouse";
  EXPECT_EQ(out, "");
}

TEST_F(Viewer, WithoutAParentBlockTheMouseIsReset) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  EXPECT_EQ(run(*pc, "vga256.pcx", keys({'x'})), 0);
  EXPECT_TRUE(textui::mouseState().present);
}

TEST_F(Viewer, TheDiskErrorVectorIsPutBackAtTheEnd) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  dos::setCriticalErrorVector(nullptr);
  // Covers both ways out that restore the vector: the normal end of runViewer, then errorExit
  // below.
  run(*pc, "vga256.pcx", keys({'x'}));
  EXPECT_EQ(dos::criticalErrorVector(), nullptr);
  run(*pc, "nada.pcx", keys({13}));
  EXPECT_EQ(dos::criticalErrorVector(), nullptr);
}

TEST_F(Viewer, DosOneIsRefusedAtOnce) {
  auto pc = platform::makeFakeMachine(FakeKind::kVga);
  out.clear();
  // The version is major * 256 + minor, so this is 1.16. run() is not used because it passes the
  // real dosVersion().
  EXPECT_EQ(viewer::runViewer(*pc, "vga256.pcx", 0x0110), 1);
  // The refusal is plain text without a box, so no key has to be supplied.
  EXPECT_EQ(out, "This program will not run under DOS 1.x\n");
  EXPECT_FALSE(pc->inGraphics());
}

}  // namespace
