// The layer's operations on fake machines: selection, mode switching,
// Hercules configuration, drawing in the active mode, files.
#include "viewer/display/display_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/dos/dos_services.h"
#include "platform/pc/testing/fake_machines.h"
#include "platform/testing/run_program.h"
#include "viewer/display/pcx_test_support.h"

namespace display {
namespace {

using display_testing::encodeRuns;
using display_testing::pcxHeader;
using display_testing::PcxSpec;
using platform::FakeKind;

// Builds a PCX file whose decoded picture bytes all equal `value`. The maximum coordinates are
// inclusive, so a width of 320 gives xMax 319, and the resolution fields repeat the size because
// classification tries them before the window.
std::string picture(int w, int h, uint8_t bits, uint8_t planes, uint8_t value) {
  PcxSpec s;
  s.xMax = static_cast<uint16_t>(w - 1);
  s.yMax = static_cast<uint16_t>(h - 1);
  s.hRes = static_cast<uint16_t>(w);
  s.vRes = static_cast<uint16_t>(h);
  s.bitsPerPixel = bits;
  s.planes = planes;
  std::string out = pcxHeader(s);
  uint16_t bpl = display_testing::bytesPerLineOf(s);
  out += encodeRuns(std::vector<uint8_t>(static_cast<size_t>(bpl) * planes * h, value));
  return out;
}

// The layer keeps a plain pointer to the machine while the fixture owns it, so TearDown detaches
// the layer before `pc` is destroyed.
class DisplayLayer : public ::testing::Test {
 protected:
  void use(FakeKind kind) {
    // Assigning `pc` destroys the previous machine while the layer still points at it, so no layer
    // call may come between this line and the next. useMachine also drops the selected type, so a
    // test must select again after each use().
    pc = platform::makeFakeMachine(kind);
    useMachine(pc.get());
  }
  void TearDown() override { useMachine(nullptr); }
  // 0449h is the BIOS data area's current mode byte; reading it directly leaves the counts from
  // biosCalls() untouched.
  uint8_t biosMode() { return pc->readByte(0x449); }
  std::unique_ptr<platform::FakePc> pc;
};

// A failing status alone would not prove that nothing changed, so the number of mode-set calls
// (function 00h) is compared as well.
TEST_F(DisplayLayer, NothingBeforeATypeIsSelected) {
  use(FakeKind::kVga);
  int before = pc->biosCalls(0x00);
  EXPECT_NE(setDisplayMode(0), kOk);
  EXPECT_NE(setDisplayMode(1), kOk);
  EXPECT_EQ(pc->biosCalls(0x00), before);
  uint8_t pal[768] = {};
  EXPECT_NE(applyPalette(pal), kOk);
  EXPECT_NE(drawPicture(picture(320, 200, 8, 1, 1), 0, 0, 0), kOk);
  EXPECT_EQ(selectedDisplayType(), -1);
}

// The type is looked up before it is stored, so a rejected number leaves the earlier selection,
// here -1, in place.
TEST_F(DisplayLayer, SelectOnlyTheTwentyTwoTypes) {
  use(FakeKind::kVga);
  EXPECT_EQ(selectDisplayType(22), kBadType);
  EXPECT_EQ(selectDisplayType(-1), kBadType);
  EXPECT_EQ(selectedDisplayType(), -1);
  EXPECT_EQ(selectDisplayType(21), kOk);
  EXPECT_EQ(selectedDisplayType(), 21);
}

TEST_F(DisplayLayer, GraphicsModeIsNotSetAgainWhenActive) {
  use(FakeKind::kVga);
  ASSERT_EQ(selectDisplayType(7), kOk);
  ASSERT_EQ(setDisplayMode(1), kOk);
  EXPECT_EQ(biosMode(), 0x12);
  int sets = pc->biosCalls(0x00);
  int w, h;
  // Setting a mode would clear this marked pixel, so its survival and the unchanged call count
  // both show that the second request returned early.
  pc->pixels(&w, &h)[5] = 9;
  ASSERT_EQ(setDisplayMode(1), kOk);
  EXPECT_EQ(pc->biosCalls(0x00), sets);
  EXPECT_EQ(pc->pixels(&w, &h)[5], 9);  // the screen was not cleared
  ASSERT_EQ(setDisplayMode(0), kOk);
  EXPECT_EQ(biosMode(), 0x03);
  EXPECT_FALSE(pc->inGraphics());
}

TEST_F(DisplayLayer, DrawsOnlyInTheSelectedTypesMode) {
  use(FakeKind::kVga);
  std::string vga16 = picture(640, 480, 1, 4, 0xFF);
  ASSERT_EQ(selectDisplayType(7), kOk);
  EXPECT_EQ(drawPicture(vga16, 0, 0, 0), kWrongMode);  // still text
  ASSERT_EQ(setDisplayMode(1), kOk);
  int presents = pc->presentCount();
  // The page is checked before the mode and before any drawing, so this call adds nothing to the
  // present count compared below.
  EXPECT_EQ(drawPicture(vga16, 0, 0, 1), kBadArgument);  // page 1
  ASSERT_EQ(drawPicture(vga16, 0, 0, 0), kOk);
  EXPECT_EQ(pc->presentCount(), presents + 1);
  int w, h;
  uint8_t* px = pc->pixels(&w, &h);
  // FFh in all four planes sets all four bits of each pixel, which gives 15 in both the first and
  // the last one.
  EXPECT_EQ(px[0], 15);
  EXPECT_EQ(px[640 * 480 - 1], 15);
  // Another mode set behind the layer's back: the type's mode is gone.
  platform::Registers r;
  r.ax = 0x0013;
  pc->videoBios(r);
  EXPECT_EQ(drawPicture(vga16, 0, 0, 0), kWrongMode);
}

// setDisplayMode does not check whether the BIOS took a graphics mode and returns kOk; the refusal
// appears only when drawing compares the active mode with the type's.
TEST_F(DisplayLayer, SuperVgaModeThePlainVgaCannotSetFailsAtDrawing) {
  use(FakeKind::kVga);
  ASSERT_EQ(selectDisplayType(13), kOk);  // Tseng 800x600x256
  EXPECT_EQ(setDisplayMode(1), kOk);
  EXPECT_EQ(drawPicture(picture(800, 600, 8, 1, 3), 0, 0, 0), kWrongMode);
  ASSERT_EQ(selectDisplayType(21), kOk);  // Video7 800x600x256
  EXPECT_EQ(setDisplayMode(1), kOk);
  EXPECT_EQ(drawPicture(picture(800, 600, 8, 1, 3), 0, 0, 0), kWrongMode);
}

TEST_F(DisplayLayer, EachChipDrawsItsOwnModes) {
  struct Case {
    const char* name;
    FakeKind machine;
    int type;
    std::string file;
  };
  // The chip decides between types of equal size: 800x600 in 16 colours is type 10 on Tseng but 18
  // on Video7. The byte 1Bh is 00 01 10 11 in binary, so the CGA picture uses all four pixel
  // values.
  const Case cases[] = {
      {"tseng 800x600x16", FakeKind::kVgaTseng, 10, picture(800, 600, 1, 4, 0x55)},
      {"paradise 800x600x2", FakeKind::kVgaParadise, 15, picture(800, 600, 1, 1, 0x55)},
      {"paradise 640x400x256", FakeKind::kVgaParadise, 16, picture(640, 400, 8, 1, 7)},
      {"video7 640x480x256", FakeKind::kVgaVideo7, 20, picture(640, 480, 8, 1, 7)},
      {"video7 800x600x16", FakeKind::kVgaVideo7, 18, picture(800, 600, 1, 4, 0x55)},
      {"mcga 320x200x256", FakeKind::kMcga, 8, picture(320, 200, 8, 1, 7)},
      {"cga 320x200x4", FakeKind::kCgaAlone, 0, picture(320, 200, 2, 1, 0x1B)},
      {"ega 640x350x2", FakeKind::kEgaMono, 4, picture(640, 350, 1, 1, 0x55)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.machine);
    ASSERT_EQ(classifyPicture(c.file), c.type);
    ASSERT_EQ(selectDisplayType(c.type), kOk);
    ASSERT_EQ(setDisplayMode(1), kOk);
    EXPECT_EQ(drawPicture(c.file, 0, 0, 0), kOk);
  }
}

TEST_F(DisplayLayer, TextModeFailsWhereTheAdapterHasNoColourText) {
  use(FakeKind::kEgaMono);
  ASSERT_EQ(selectDisplayType(4), kOk);
  ASSERT_EQ(setDisplayMode(1), kOk);
  EXPECT_EQ(biosMode(), 0x0F);
  // After asking for mode 3 the layer reads the mode back; it is still 0Fh here, hence
  // kNoTextMode.
  EXPECT_EQ(setDisplayMode(0), kNoTextMode);
  EXPECT_EQ(biosMode(), 0x0F) << "the adapter kept its mode";
  use(FakeKind::kEgaColour);
  ASSERT_EQ(selectDisplayType(5), kOk);
  ASSERT_EQ(setDisplayMode(1), kOk);
  EXPECT_EQ(biosMode(), 0x10);
  EXPECT_EQ(setDisplayMode(0), kOk);
  EXPECT_EQ(biosMode(), 0x03);
}

TEST_F(DisplayLayer, HerculesConfigurationGraphicsAndBlankText) {
  use(FakeKind::kVga);
  // The value is checked before the card, so a valid 3 is needed to reach kNoHercules.
  EXPECT_EQ(setHerculesConfig(3), kNoHercules);
  use(FakeKind::kHercules);
  EXPECT_EQ(setHerculesConfig(2), kBadArgument);
  ASSERT_EQ(setHerculesConfig(3), kOk);
  EXPECT_EQ(pc->state().herculesConfig, 3);
  ASSERT_EQ(setHerculesConfig(1), kOk);
  EXPECT_EQ(pc->state().herculesConfig, 1);
  std::string file = picture(720, 348, 1, 1, 0xF0);
  ASSERT_EQ(classifyPicture(file), kHerculesType);
  ASSERT_EQ(selectDisplayType(kHerculesType), kOk);
  ASSERT_EQ(setDisplayMode(1), kOk);
  ASSERT_TRUE(pc->inGraphics());
  ASSERT_EQ(drawPicture(file, 0, 0, 0), kOk);
  EXPECT_EQ(pc->readByte(0xB0000 + 0x2000 * 3 + 90 * 86), 0xF0);  // line 347 in the card's memory
  ASSERT_EQ(setDisplayMode(0), kOk);
  EXPECT_FALSE(pc->inGraphics());
  EXPECT_EQ(pc->readByte(0xB0000), ' ');
  EXPECT_EQ(pc->readByte(0xB0001), 0x07);
  // The last byte of the 4000-byte text page is the attribute of the bottom right cell, so the
  // blanking reached the end.
  EXPECT_EQ(pc->readByte(0xB0000 + 80 * 25 * 2 - 1), 0x07);
}

// The layer marks the card as in graphics only if the machine hands out pixels after programming,
// yet returns kOk either way; the refusal therefore shows at drawing.
TEST_F(DisplayLayer, HerculesGraphicsNeedsTheConfigurationSwitch) {
  use(FakeKind::kHercules);
  ASSERT_EQ(selectDisplayType(kHerculesType), kOk);
  EXPECT_EQ(setDisplayMode(1), kOk);
  EXPECT_FALSE(pc->inGraphics());  // the card kept text: graphics not allowed
  EXPECT_EQ(drawPicture(picture(720, 348, 1, 1, 0xF0), 0, 0, 0), kWrongMode);
}

TEST_F(DisplayLayer, FilesThroughTheDosServices) {
  use(FakeKind::kVga);
  std::string file =
      picture(320, 200, 8, 1, 42) + display_testing::palette256(12, std::vector<uint8_t>(768, 200));
  testing_support::TempFolder temp;
  std::string path = display_testing::writeFileIn(temp.path, "bosque1.pcx", file);
  EXPECT_EQ(classifyFile(path), 8);
  // DOS ignored letter case.
  std::string upper = path.substr(0, path.size() - 11) + "BOSQUE1.PCX";
  EXPECT_EQ(classifyFile(upper), 8);
  uint8_t pal[768] = {};
  ASSERT_EQ(readFilePalette(pal, path, 8), kOk);
  // Marker 12 means the stored values are divided by 4 for the DAC: 200 becomes 50.
  EXPECT_EQ(pal[0], 50);
  ASSERT_EQ(selectDisplayType(8), kOk);
  ASSERT_EQ(setDisplayMode(1), kOk);
  ASSERT_EQ(applyPalette(pal), kOk);
  ASSERT_EQ(drawFile(path, 0, 0, 0), kOk);
  int w, h;
  EXPECT_EQ(pc->pixels(&w, &h)[320 * 200 - 1], 42);
  EXPECT_EQ(classifyFile(path + ".no"), kCannotRead);
  EXPECT_EQ(drawFile(path + ".no", 0, 0, 0), kCannotRead);
  EXPECT_EQ(readFilePalette(pal, path + ".no", 8), kCannotRead);
}

// A disk error while the picture is read goes to the installed vector;
// cancelling it fails the operation.
int failVector(const dos::CriticalError&) { return dos::kFail; }
// Counts calls of the vector below: the first asks for a retry, later ones fail. It outlives a
// test, so it must be zeroed before use.
int retries = 0;
int retryOnceVector(const dos::CriticalError&) { return retries++ == 0 ? dos::kRetry : dos::kFail; }

// The vector and the injected errors belong to the DOS services and TearDown does not reset them,
// so the test clears both itself. It uses only EXPECT checks, which let it run on to that cleanup
// after a failure.
TEST_F(DisplayLayer, DiskErrorsReachTheVector) {
  use(FakeKind::kVga);
  testing_support::TempFolder temp;
  std::string path = display_testing::writeFileIn(temp.path, "x.pcx", picture(320, 200, 8, 1, 1));
  dos::CriticalError e;
  e.errorCode = 11;  // read fault
  dos::setCriticalErrorVector(failVector);
  dos::injectCriticalErrorForTest(e, 1);
  EXPECT_EQ(classifyFile(path), kCannotRead);
  dos::setCriticalErrorVector(retryOnceVector);
  retries = 0;
  dos::injectCriticalErrorForTest(e, 1);
  EXPECT_EQ(classifyFile(path), 8);  // retried and read
  // One call means the single injected error was used up by the first attempt and the retry read
  // the file normally.
  EXPECT_EQ(retries, 1);
  dos::clearInjectedErrorsForTest();
  dos::setCriticalErrorVector(nullptr);
}

}  // namespace
}  // namespace display
