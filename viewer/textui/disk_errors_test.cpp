// Disk errors: the entry DOS calls, the prompt's texts and answers for a
// disk and for a character device, and fileExists over a temporary folder.
#include "viewer/textui/disk_errors.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/pc/testing/fake_machines.h"
#include "platform/testing/run_program.h"
#include "viewer/textui/colours.h"
#include "viewer/textui/testing/scripted_input.h"
#include "viewer/textui/text_screen.h"

namespace {

// No size limit worth speaking of: these tests are about other failures.
constexpr std::size_t kAnySize = std::size_t(1) << 30;

using textui_testing::Snapshot;
using textui_testing::Step;

// One script step that both presses a key and asks for a snapshot, so that a test can check the
// prompt's text after the prompt has closed.
Step lookThenPress(int key) {
  Step s;
  s.snapshot = true;
  s.key = key;
  return s;
}

// Looks for the text anywhere in the row, so the box's column does not matter. A row the snapshot
// does not have makes at() throw.
bool rowHas(const Snapshot& s, int row, const std::string& text) {
  return s.text.at(row).find(text) != std::string::npos;
}

// A handler that records what it was given and answers from a list.
struct HandlerCall {
  uint16_t driveAndFlags;
  uint16_t errorCode;
  // A copy, since the pointer the entry hands over leads into the disk-error state, which the next
  // error and a reset overwrite.
  std::string deviceName;
};
// These two are globals because a DiskErrorHandler is a plain function pointer and can carry no
// state of its own. SetUp puts both back for each test.
std::vector<HandlerCall> handlerCalls;
int handlerAnswer = textui::kDiskFail;

int recordingHandler(uint16_t driveAndFlags, uint16_t errorCode, const char* deviceName) {
  handlerCalls.push_back({driveAndFlags, errorCode, deviceName});
  return handlerAnswer;
}

// Serves by its address alone, as a vector that can be told from diskErrorEntry.
int someVector(const dos::CriticalError&) { return dos::kFail; }

// Gives each test a work folder, a fake machine with a text screen, and disk-error state at its
// start. The state, the vector and the injected errors are global, so they are cleaned both before
// and after a test.
class DiskErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stored in capitals while the tests ask for bosque1.pcx, so they also rest on names being
    // matched without regard to case.
    testing_support::writeFile(work + "/BOSQUE1.PCX", "picture");
    testing_support::writeFile(work + "/.oculto.pcx", "hidden");
    mkdir((work + "/fotos").c_str(), 0755);
    testing_support::writeFile(work + "/fotos/a.pcx", "picture");
    pc = platform::makeFakeMachine(platform::FakeKind::kVga);
    textui::initTextScreen(*pc);
    textui::loadColourScheme(2);
    textui::resetDiskErrorsForTest();
    // Must come after the reset: a reset with a handler still installed puts the kept vector back
    // and would undo this.
    dos::setCriticalErrorVector(nullptr);
    handlerCalls.clear();
    handlerAnswer = textui::kDiskFail;
  }
  void TearDown() override {
    textui_testing::stopScript();
    textui::resetDiskErrorsForTest();
    dos::setCriticalErrorVector(nullptr);
    // An injected error that no DOS call has used up would otherwise strike in the next test.
    dos::clearInjectedErrorsForTest();
  }
  std::unique_ptr<platform::FakePc> pc;
  testing_support::TempHomeAndWork folders;
  const std::string& home = folders.home;
  // A reference into folders, which therefore has to be declared first.
  const std::string& work = folders.work;
};

// No error is injected here: drive A itself reports not ready at each try. Enter takes the focused
// first button and so repeats the read, and 'c' then cancels it.
TEST_F(DiskErrors, DriveANotReadyIsPromptedAndRetriedUntilCancelled) {
  textui::setDiskErrorHandler(textui::diskErrorPrompt);
  textui_testing::startScript(pc.get(), {lookThenPress(13), lookThenPress('c')});
  std::string bytes;
  EXPECT_FALSE(dos::readFileWithDiskErrors("a:\\foto.pcx", bytes, kAnySize));
  ASSERT_EQ(textui_testing::snapshots().size(), 2u) << "Enter retried, so it was asked again";
  for (const Snapshot& s : textui_testing::snapshots()) {
    EXPECT_TRUE(rowHas(s, 10, "\u2550 Error \u2550"));
    // The box is as wide as its longest line: 34 characters and a space at each side make 36. The
    // 17 characters of this line leave 19, split into 10 on the left and 9 on the right.
    EXPECT_TRUE(rowHas(s, 11, "\u2551          Error en unidad A         \u2551"));
    EXPECT_TRUE(rowHas(s, 12, "\u2551 Unidad o dispositivo no preparado. \u2551"));
    EXPECT_TRUE(rowHas(s, 13, " Reintentar   Cancelar "));
  }
  // The critical-error code 2 is kept as 258, above 255, which is how fileExists tells a cancelled
  // disk error from an ordinary DOS error. The extended code for the same event is 21.
  EXPECT_EQ(textui::diskErrorState().lastError, 256 + 2);
  EXPECT_TRUE(textui::diskErrorState().pending);
  EXPECT_EQ(textui::diskErrorState().extended.code, 21) << "drive not ready, read at the error";
  EXPECT_EQ(textui_testing::overruns(), 0);
}

TEST_F(DiskErrors, EscCancelsAndRetrySucceedsOnceTheErrorIsGone) {
  textui::setDiskErrorHandler(textui::diskErrorPrompt);
  std::string bytes;
  textui_testing::startScript(pc.get(), textui_testing::keys({27}));
  EXPECT_FALSE(dos::readFileWithDiskErrors("a:foto.pcx", bytes, kAnySize));
  EXPECT_EQ(textui_testing::stepsTaken(), 1u);

  // The cancelled read left the pending flag set, and the entry would answer the next error with
  // ignore, without a prompt. The reset also takes the handler off, so it is installed again.
  textui::resetDiskErrorsForTest();
  textui::setDiskErrorHandler(textui::diskErrorPrompt);
  dos::CriticalError e;
  e.driveAndFlags = 0x3E;
  // The entry joins the two bytes to 3E02h. The prompt takes the low byte, and 'A' + 2 gives drive
  // C.
  e.drive = 2;
  e.errorCode = 11;
  // Injected for one time, so the retry meets no error and the read succeeds.
  dos::injectCriticalErrorForTest(e, 1);
  textui_testing::startScript(pc.get(), {lookThenPress('R')});
  EXPECT_TRUE(dos::readFileWithDiskErrors("bosque1.pcx", bytes, kAnySize));
  EXPECT_EQ(bytes, "picture");
  ASSERT_EQ(textui_testing::snapshots().size(), 1u);
  EXPECT_TRUE(rowHas(textui_testing::snapshots()[0], 11, "Error en unidad C"));
  EXPECT_TRUE(rowHas(textui_testing::snapshots()[0], 12, "Error de lectura."));
}

struct DeviceCase {
  const char* name;
  // Padded with spaces to the full 8 bytes. The entry copies them into a zeroed buffer of 9, so
  // the name it hands on is terminated even when all 8 are letters.
  const char* deviceName;  // 8 bytes, CP850
  const char* line;        // as shown (UTF-8)
};

// In the last case the literal is split before the E, which is a hex digit and would otherwise be
// read as part of the escape in front of it.
const DeviceCase kDevices[] = {
    {"printer", "PRN     ", "Error en dispositivo prn:"},
    {"numbered printer", "LPT1    ", "Error en dispositivo lpt1:"},
    {"eight letters", "AUXILIAR", "Error en dispositivo auxiliar:"},
    {"accented capitals",
     "\x90\xA5"
     "E     ",
     "Error en dispositivo \u00e9\u00f1e:"},
};

TEST_F(DiskErrors, APrinterOutOfPaperNamesTheDeviceInSmallLetters) {
  textui::setDiskErrorHandler(textui::diskErrorPrompt);
  for (const DeviceCase& c : kDevices) {
    SCOPED_TRACE(c.name);
    dos::CriticalError e;
    e.errorCode = 9;
    std::memcpy(e.deviceName, c.deviceName, 8);
    dos::injectCriticalErrorForTest(e, 1);
    textui_testing::startScript(pc.get(), {lookThenPress(27)});
    uint8_t found;
    EXPECT_FALSE(dos::findFirst("bosque1.pcx", 0, &found));
    ASSERT_EQ(textui_testing::snapshots().size(), 1u);
    const Snapshot& s = textui_testing::snapshots()[0];
    // The line has the colon right after the name, so this fails if the padding is not cut off:
    // "PRN     " has to come out as "prn:".
    EXPECT_TRUE(rowHas(s, 11, std::string(" ") + c.line + " ")) << s.text[11];
    EXPECT_TRUE(rowHas(s, 12, "Impresora sin papel."));
    // findFirst is called directly here, and unlike fileExists it leaves the pending flag set
    // after a cancel. Without the reset the next device would get no prompt.
    textui::resetDiskErrorsForTest();
    textui::setDiskErrorHandler(textui::diskErrorPrompt);
  }
}

struct CodeCase {
  uint16_t code;
  const char* line;  // UTF-8
};

// The last two rows check the prompt's own reduction of the code: 7Fh is above 14 and gets the
// line of 12, and 1A02h counts by its low byte, 2.
const CodeCase kCodes[] = {
    {0, "Disco protegido contra escritura."},
    {1, "Unidad de disco desconocida."},
    {2, "Unidad o dispositivo no preparado."},
    {3, "Comando err\u00f3neo."},
    {4, "Error de datos."},
    {5, "Llamada err\u00f3nea."},
    {6, "Error de b\u00fasqueda."},
    {7, "Disco sin DOS."},
    {8, "Sector no encontrado."},
    {9, "Impresora sin papel."},
    {10, "Error de grabaci\u00f3n."},
    {11, "Error de lectura."},
    {12, "El disco puede estar sin formatear."},
    {13, "V\u00eda de acceso no encontrada."},
    {14, "Acceso denegado."},
    {0x7F, "El disco puede estar sin formatear."},
    {0x1A02, "Unidad o dispositivo no preparado."},
};

TEST_F(DiskErrors, EachErrorCodeHasItsLine) {
  for (const CodeCase& c : kCodes) {
    SCOPED_TRACE(c.code);
    textui_testing::startScript(pc.get(), {lookThenPress(27)});
    // Called without the entry, so no pending flag is set and the loop needs no reset. The empty
    // device name means a disk, and the low byte 1 is drive B.
    EXPECT_EQ(textui::diskErrorPrompt(0x3E01, c.code, ""), textui::kDiskFail);
    ASSERT_EQ(textui_testing::snapshots().size(), 1u);
    const Snapshot& s = textui_testing::snapshots()[0];
    EXPECT_TRUE(rowHas(s, 11, "Error en unidad B"));
    EXPECT_TRUE(rowHas(s, 12, c.line)) << s.text[12];
  }
}

// Right and Enter choose the second button, while Esc and F10 close the box without a choice; all
// three count as fail.
TEST_F(DiskErrors, ThePromptAnswersRetryOnlyForReintentar) {
  struct Case {
    std::vector<int> keys;
    int answer;
  } cases[] = {
      {{13}, textui::kDiskRetry},
      {{'r'}, textui::kDiskRetry},
      {{'C'}, textui::kDiskFail},
      {{27}, textui::kDiskFail},
      {{platform::kKeyRight, 13}, textui::kDiskFail},
      {{platform::kKeyF10}, textui::kDiskFail},
  };
  for (const Case& c : cases) {
    textui_testing::startScript(pc.get(), textui_testing::keys(c.keys));
    // Set before each prompt, since the prompt has to put the cursor back where it found it.
    textui::setCursorPosition(3, 20);
    EXPECT_EQ(textui::diskErrorPrompt(0x3E00, 2, ""), c.answer);
    int column, row;
    textui::readCursorPosition(&column, &row);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 20);
  }
}

// The extended class and locus matter for code 12 alone, after the low byte has been capped at 12,
// and the class is looked at before the locus. A raw 14 of class 13 thus arrives as 12, but one of
// class 3 as 14.
TEST_F(DiskErrors, GeneralFailuresOnANetworkOrRefusedBecomeTheirOwnCodes) {
  struct Case {
    const char* name;
    uint8_t errorClass;
    uint8_t locus;
    uint16_t code;
    uint16_t handed;
  } cases[] = {
      {"general failure", 13, 2, 12, 12},
      {"refused: class 3", 3, 2, 12, 14},
      {"network: locus 3", 13, 3, 12, 13},
      {"both: the class decides", 3, 3, 12, 14},
      {"not a general failure", 3, 3, 11, 11},
      // Codes above 12 from DOS are general failures; only the entry's own
      // finds become 13 and 14.
      {"raw 13 is a general failure", 13, 2, 13, 12},
      {"raw 14 is a general failure", 13, 2, 14, 12},
      {"raw 7Fh is a general failure", 13, 2, 0x7F, 12},
      {"raw 14 refused becomes 14", 3, 2, 14, 14},
      {"raw 13 on a network becomes 13", 13, 3, 13, 13},
      {"the high byte does not count", 13, 2, 0x1A02, 2},
  };
  textui::setDiskErrorHandler(recordingHandler);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handlerCalls.clear();
    dos::CriticalError e;
    e.driveAndFlags = 0x3E;
    e.drive = 2;
    e.errorCode = c.code;
    dos::ExtendedError x;
    // DOS numbers the extended codes of critical errors from 19, so code 2 becomes 21.
    x.code = 19 + c.code;
    x.errorClass = c.errorClass;
    x.locus = c.locus;
    dos::injectCriticalErrorForTest(e, 1, x);
    std::string bytes;
    EXPECT_FALSE(dos::readFileWithDiskErrors("bosque1.pcx", bytes, kAnySize));
    ASSERT_EQ(handlerCalls.size(), 1u);
    EXPECT_EQ(handlerCalls[0].errorCode, c.handed);
    EXPECT_EQ(handlerCalls[0].driveAndFlags, 0x3E02);
    EXPECT_EQ(handlerCalls[0].deviceName, "");
    // Taken from the raw low byte, not from the code the handler got: 7Fh reaches the handler as
    // 12 but is kept as 256 + 127 = 383.
    EXPECT_EQ(textui::diskErrorState().lastError, 256 + (c.code & 0xFF)) << "the code DOS gave";
    textui::resetDiskErrorsForTest();
    textui::setDiskErrorHandler(recordingHandler);
  }
}

TEST_F(DiskErrors, TheEntryRetriesUnlessTheHandlerAnswersFail) {
  textui::setDiskErrorHandler(recordingHandler);
  dos::CriticalError e;
  e.errorCode = 2;
  // Answers other than 2, even ones with no meaning of their own, are taken as retry and leave no
  // pending flag.
  for (int answer : {0, 1, 3}) {
    handlerAnswer = answer;
    EXPECT_EQ(textui::diskErrorEntry(e), dos::kRetry) << answer;
  }
  EXPECT_FALSE(textui::diskErrorState().pending);
  handlerAnswer = textui::kDiskFail;
  // Fail rather than ignore, because the DOS version reported here is at least 3.20.
  EXPECT_EQ(textui::diskErrorEntry(e), dos::kFail);
  EXPECT_TRUE(textui::diskErrorState().pending);
  size_t asked = handlerCalls.size();
  EXPECT_EQ(textui::diskErrorEntry(e), dos::kIgnore) << "pending: not asked again";
  EXPECT_EQ(handlerCalls.size(), asked);
}

// With no handler nobody is asked, and the error takes the same way as an answer of fail.
TEST_F(DiskErrors, WithoutAHandlerTheErrorFails) {
  textui::setDiskErrorHandler(nullptr);
  dos::CriticalError e;
  e.errorCode = 0x0B;
  EXPECT_EQ(textui::diskErrorEntry(e), dos::kFail);
  EXPECT_EQ(textui::diskErrorState().lastError, 256 + 11);
}

TEST_F(DiskErrors, TheFirstVectorFoundIsTheOnePutBack) {
  dos::setCriticalErrorVector(someVector);
  textui::setDiskErrorHandler(recordingHandler);
  EXPECT_EQ(dos::criticalErrorVector(), &textui::diskErrorEntry);
  // A second installation changes the handler but not the kept vector. If it kept the vector
  // again, it would keep diskErrorEntry, and the restore would leave the entry in place.
  textui::setDiskErrorHandler(textui::diskErrorPrompt);
  EXPECT_EQ(textui::diskErrorState().handler, &textui::diskErrorPrompt);
  EXPECT_EQ(dos::criticalErrorVector(), &textui::diskErrorEntry);
  textui::restoreDiskErrorVector();
  EXPECT_EQ(dos::criticalErrorVector(), &someVector);
}

struct ExistsCase {
  const char* name;
  const char* fileName;
  int result;
};

const ExistsCase kExists[] = {
    {"a drive", "a:", 0},
    {"drive C", "C:", 0},
    {"a drive root", "c:\\", 0},
    {"a drive root with a slash", "c:/", 0},
    {"the root", "\\", 0},
    {"a folder", "fotos", 0},
    {"a folder in other letters", "FOTOS", 0},
    {"a regular file", "bosque1.pcx", 1},
    {"a hidden file", ".oculto.pcx", 1},
    {"a missing file", "nada.pcx", 0},
    {"an empty name", "", 0},
    {"a file in a missing folder", "nada\\bosque1.pcx", 0},
    // A find-first: wildcards by the 8.3 rules, the first match in byte
    // order decides.
    {"one character and an extension", "fotos\\?.pcx", 1},
    {"a star in the name", "b*.pcx", 1},
    {"question marks to the end", "bosque??.???", 1},
    {"the hidden file comes first", "*.pcx", 1},
    {"a star matches a folder without a dot", "fot*", 0},
    {"nothing matches", "*.gif", 0},
    {"a wildcard in a missing folder", "nada\\*.pcx", 0},
    {"a wildcard on drive C", "c:*.pcx", 0},
};

TEST_F(DiskErrors, FileExistsForDrivesRootsFoldersAndFiles) {
  textui::setDiskErrorHandler(recordingHandler);
  for (const ExistsCase& c : kExists) EXPECT_EQ(textui::fileExists(c.fileName), c.result) << c.name;
  // A search on drive A would raise its not-ready error and call the handler, so an empty list
  // shows that "a:" was answered without one.
  EXPECT_TRUE(handlerCalls.empty()) << "drive A: alone is not looked at";
}

TEST_F(DiskErrors, FileExistsAfterACancelledDiskErrorIsMinusOne) {
  textui::setDiskErrorHandler(textui::diskErrorPrompt);
  textui_testing::startScript(pc.get(), textui_testing::keys({27}));
  EXPECT_EQ(textui::fileExists("b:foto.pcx"), -1);
  EXPECT_FALSE(textui::diskErrorState().pending) << "cleared at the end of the call";
  // The cancelled error belongs to that call only.
  EXPECT_EQ(textui::fileExists("bosque1.pcx"), 1);
  // A missing file gives 0 here because fileExists clears lastError on entry. A value above 255
  // left by the cancelled call would turn this into -1.
  EXPECT_EQ(textui::fileExists("nada.pcx"), 0);
  // With no disk error in the call, lastError is DOS's own extended code, 2 for file not found.
  EXPECT_EQ(textui::diskErrorState().lastError, 2);
}

}  // namespace
