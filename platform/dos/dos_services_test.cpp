// The DOS file services over a temporary home folder (drive C) and working
// folder: reads, find-first's attribute rules, and critical errors going to
// the installed vector, whose answers decide what the call does.
#include "platform/dos/dos_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/testing/faulty_file_system.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/run_program.h"

namespace {

// No size limit worth speaking of: these tests are about other failures.
constexpr std::size_t kAnySize = std::size_t(1) << 30;

using testing_support::writeFile;

// The vector under test: records what DOS handed it and answers from a
// list (the last answer repeats).
std::vector<dos::CriticalError> vectorCalls;
// Must hold at least one answer whenever the vector can be called, because recordingVector takes
// size() - 1 as the last index.
std::vector<int> vectorAnswers;
// Runs parallel to vectorCalls: entry i is what extendedError() told during call i.
std::vector<dos::ExtendedError> extendedDuringCalls;

// CriticalErrorVector is a plain function pointer and cannot carry a fixture object, which is why
// the records live at namespace scope and SetUp has to clear them.
int recordingVector(const dos::CriticalError& e) {
  vectorCalls.push_back(e);
  // The snapshot has to be taken here: once the vector answers anything but retry, serviceCall
  // overwrites the code with 83 and the original one is lost.
  extendedDuringCalls.push_back(dos::extendedError());
  // The index stops at the last answer. With {kRetry, kFail} the third call takes min(2, 1) = 1
  // and so fails again.
  size_t i = std::min(vectorCalls.size() - 1, vectorAnswers.size() - 1);
  return vectorAnswers[i];
}

class DosServices : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(work + "/BOSQUE1.PCX", "picture bytes");
    writeFile(work + "/.oculto", "hidden");
    mkdir((work + "/carpeta").c_str(), 0755);
    mkdir((work + "/.config").c_str(), 0755);
    writeFile(home + "/en_c.txt", "on drive c");
    vectorCalls.clear();
    // Fail is the default answer because a test that meets an unexpected critical error then ends,
    // whereas retry could loop for as long as the error lasts.
    vectorAnswers = {dos::kFail};
    extendedDuringCalls.clear();
    dos::setCriticalErrorVector(recordingVector);
  }
  // The vector and the injected errors are state of the services, not of the fixture, and would
  // otherwise carry over into the next test.
  void TearDown() override {
    dos::setCriticalErrorVector(nullptr);
    dos::clearInjectedErrorsForTest();
  }
  // Has to be declared before `home` and `work`: members are initialized in declaration order, and
  // both references are bound to its fields.
  testing_support::TempHomeAndWork folders;
  const std::string& home = folders.home;
  const std::string& work = folders.work;
};

// A name without a drive is looked up in the working folder and "c:" in the home folder, so the
// two reads cover both roots.
TEST_F(DosServices, ReadsFilesByDosNamesWithoutRegardToCase) {
  std::string bytes;
  ASSERT_TRUE(dos::readFileWithDiskErrors("bosque1.pcx", bytes, kAnySize));
  EXPECT_EQ(bytes, "picture bytes");
  ASSERT_TRUE(dos::readFileWithDiskErrors("c:\\EN_C.TXT", bytes, kAnySize));
  EXPECT_EQ(bytes, "on drive c");
  EXPECT_TRUE(vectorCalls.empty());
}

struct FailedReadCase {
  const char* name;
  const char* dosName;
  uint16_t code;
  uint8_t errorClass;
  uint8_t locus;
};

const FailedReadCase kFailedReads[] = {
    {"missing file", "nada.pcx", 2, 8, 2},
    {"missing folder", "nada\\bosque1.pcx", 3, 8, 2},
    {"a folder", "carpeta", 5, 3, 2},
    {"a file used as a folder", "bosque1.pcx\\x", 3, 8, 2},
};

TEST_F(DosServices, FailedReadsTellWhyAndRaiseNoCriticalError) {
  for (const FailedReadCase& c : kFailedReads) {
    SCOPED_TRACE(c.name);
    // The earlier content shows that a failed read leaves the caller's buffer as it was.
    std::string bytes = "kept";
    EXPECT_FALSE(dos::readFileWithDiskErrors(c.dosName, bytes, kAnySize));
    EXPECT_EQ(bytes, "kept");
    dos::ExtendedError e = dos::extendedError();
    EXPECT_EQ(e.code, c.code);
    EXPECT_EQ(e.errorClass, c.errorClass);
    EXPECT_EQ(e.locus, c.locus);
  }
  EXPECT_TRUE(vectorCalls.empty());
}

// The extended error has two stages: 21 while the vector is deciding, then 83 once its answer has
// failed the call.
TEST_F(DosServices, DriveANotReadyGoesToTheVectorAndFailsOnInt24) {
  std::string bytes;
  EXPECT_FALSE(dos::readFileWithDiskErrors("a:\\bosque1.pcx", bytes, kAnySize));
  ASSERT_EQ(vectorCalls.size(), 1u);
  EXPECT_EQ(vectorCalls[0].drive, 0);
  EXPECT_EQ(vectorCalls[0].errorCode & 0xFF, 2);
  EXPECT_EQ(vectorCalls[0].driveAndFlags & 0x80, 0);
  EXPECT_EQ(vectorCalls[0].deviceAttributes & 0x8000, 0);
  // While the vector runs, DOS tells "drive not ready" (19 + 2).
  EXPECT_EQ(extendedDuringCalls[0].code, 21);
  EXPECT_EQ(extendedDuringCalls[0].locus, 2);
  EXPECT_EQ(dos::extendedError().code, 83);
}

// `injected` is how many accesses fail in a row, and `vectorCalls` how often the vector must be
// asked before the call ends.
struct AnswerCase {
  const char* name;
  std::vector<int> answers;
  int injected;
  bool succeeds;
  size_t vectorCalls;
};

// In the first row both injected errors are answered with retry, and the third pass reaches the
// real file. In the third row the second answer ends the call with three of the five errors still
// waiting.
const AnswerCase kAnswers[] = {
    {"retry until the error goes", {dos::kRetry}, 2, true, 2},
    {"fail at once", {dos::kFail}, 2, false, 1},
    {"retry then fail", {dos::kRetry, dos::kFail}, 5, false, 2},
    {"ignore is a failure on a read", {dos::kIgnore}, 1, false, 1},
    {"abort fails the call", {dos::kAbort}, 1, false, 1},
};

TEST_F(DosServices, TheVectorsAnswerDecidesTheCall) {
  for (const AnswerCase& c : kAnswers) {
    SCOPED_TRACE(c.name);
    vectorCalls.clear();
    vectorAnswers = c.answers;
    dos::CriticalError e;
    e.driveAndFlags = 0x3E;
    e.drive = 2;
    e.errorCode = 11;
    dos::injectCriticalErrorForTest(e, c.injected);
    std::string bytes;
    EXPECT_EQ(dos::readFileWithDiskErrors("bosque1.pcx", bytes, kAnySize), c.succeeds);
    EXPECT_EQ(vectorCalls.size(), c.vectorCalls);
    if (c.succeeds)
      EXPECT_EQ(bytes, "picture bytes");
    else
      EXPECT_EQ(dos::extendedError().code, 83);
    // Errors left over from a row that failed early would otherwise hit the next row's read.
    dos::clearInjectedErrorsForTest();
  }
}

TEST_F(DosServices, WithoutAVectorACriticalErrorFailsTheCall) {
  dos::setCriticalErrorVector(nullptr);
  dos::CriticalError e;
  e.errorCode = 2;
  dos::injectCriticalErrorForTest(e, 1);
  std::string bytes;
  EXPECT_FALSE(dos::readFileWithDiskErrors("bosque1.pcx", bytes, kAnySize));
  EXPECT_EQ(dos::extendedError().code, 83);
  // The injected error is used up: the next read reaches the file.
  EXPECT_TRUE(dos::readFileWithDiskErrors("bosque1.pcx", bytes, kAnySize));
}

// A name that is not all blanks is what turns the injected error into a device error: the
// two-argument form then sets bit 15 of the attributes and bit 7 of AH, and the locus becomes 4.
TEST_F(DosServices, AnInjectedDeviceErrorCarriesTheDeviceName) {
  dos::CriticalError e;
  e.errorCode = 9;
  std::memcpy(e.deviceName, "PRN     ", 8);
  dos::injectCriticalErrorForTest(e, 1);
  uint8_t found = 0xFF;
  EXPECT_FALSE(dos::findFirst("bosque1.pcx", 0x16, &found));
  ASSERT_EQ(vectorCalls.size(), 1u);
  EXPECT_NE(vectorCalls[0].deviceAttributes & 0x8000, 0);
  EXPECT_NE(vectorCalls[0].driveAndFlags & 0x80, 0);
  // deviceName is blank padded to 8 characters with no terminating zero, so the length has to be
  // given.
  EXPECT_EQ(std::string(vectorCalls[0].deviceName, 8), "PRN     ");
  EXPECT_EQ(extendedDuringCalls[0].code, 19 + 9);
  EXPECT_EQ(extendedDuringCalls[0].locus, 4);
}

// The three-argument form stores both structures as given. Code 12 alone would yield locus 2, so
// the 3 seen by the vector can only come from `network`.
TEST_F(DosServices, AnInjectedErrorCanCarryItsOwnExtendedError) {
  dos::CriticalError e;
  e.errorCode = 12;
  dos::ExtendedError network;
  network.code = 31;
  network.errorClass = 13;
  network.locus = 3;
  dos::injectCriticalErrorForTest(e, 1, network);
  uint8_t found;
  EXPECT_FALSE(dos::findFirst("bosque1.pcx", 0, &found));
  ASSERT_EQ(extendedDuringCalls.size(), 1u);
  EXPECT_EQ(extendedDuringCalls[0].locus, 3);
}

struct FindCase {
  const char* name;
  const char* dosName;
  uint8_t attributes;
  bool found;
  uint8_t foundAttributes;
};

// 0x16 asks for hidden, system and folder entries together. An entry is rejected if it has an
// attribute that was not asked for: the hidden folder is 0x12, and asking 0x10 leaves 0x02 over.
// Asking for more than an entry has does no harm, so normal files match every time.
const FindCase kFinds[] = {
    {"a normal file with no attributes asked", "Bosque1.pcx", 0x00, true, 0x00},
    {"a normal file with all asked", "bosque1.pcx", 0x16, true, 0x00},
    {"a hidden file needs 02h", ".oculto", 0x00, false, 0},
    {"a hidden file found with 02h", ".OCULTO", 0x02, true, 0x02},
    {"a folder needs 10h", "carpeta", 0x02, false, 0},
    {"a folder found with 10h", "CARPETA", 0x10, true, 0x10},
    {"a hidden folder needs both", ".config", 0x10, false, 0},
    {"a hidden folder found with both", ".config", 0x12, true, 0x12},
    {"a missing name", "nada", 0x16, false, 0},
    {"a file on drive C", "c:en_c.txt", 0x16, true, 0x00},
};

TEST_F(DosServices, FindFirstFollowsTheDosAttributeRules) {
  for (const FindCase& c : kFinds) {
    SCOPED_TRACE(c.name);
    // No entry yields 0xEE, so a result that was never written cannot pass for a found attribute.
    uint8_t found = 0xEE;
    ASSERT_EQ(dos::findFirst(c.dosName, c.attributes, &found), c.found);
    if (c.found)
      EXPECT_EQ(found, c.foundAttributes);
    else
      EXPECT_EQ(dos::extendedError().code, 2);
  }
  EXPECT_TRUE(vectorCalls.empty());
}

// A retry runs the whole lookup again, and the drive is still not ready, so the vector is asked a
// second time. Its kFail then ends the loop.
TEST_F(DosServices, FindFirstOnDriveBRaisesNotReady) {
  vectorAnswers = {dos::kRetry, dos::kFail};
  uint8_t found;
  EXPECT_FALSE(dos::findFirst("b:", 0x16, &found));
  ASSERT_EQ(vectorCalls.size(), 2u);
  EXPECT_EQ(vectorCalls[1].drive, 1);
  EXPECT_EQ(vectorCalls[1].errorCode, 2);
}

// Major version in the high byte, minor in the low: 6 * 256 + 22 is 0x0616, as 22 is 0x16.
TEST(DosVersion, AnswersAsDos622) { EXPECT_EQ(dos::dosVersion(), 0x0616); }

}  // namespace

namespace {

// A picture file larger than any picture is refused unread, as DOS refused
// a file it could not hold; the vector is not asked.
TEST_F(DosServices, AFileLargerThanItsKindIsRefusedUnread) {
  int fd = open((work + "/enorme.pcx").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // Sets the size to 1 TiB without writing any data; the read below allows only 1 MiB.
  ASSERT_EQ(ftruncate(fd, off_t(1) << 40), 0);
  close(fd);
  std::string bytes = "antes";
  EXPECT_FALSE(dos::readFileWithDiskErrors("enorme.pcx", bytes, 1 << 20));
  // The host's "too large" error is reported as access denied, an ordinary failure, which is why
  // the vector stays unasked.
  EXPECT_EQ(dos::extendedError().code, dos::errors::kAccessDenied);
  EXPECT_EQ(bytes, "antes");
  EXPECT_TRUE(vectorCalls.empty());
}

// The services go through the file system in use: on a failing disk the
// host error becomes the critical error DOS raised, and the vector decides.
TEST_F(DosServices, FaultsOfTheFileSystemReachTheVector) {
  testing_support::UseMemoryDisk disk;
  testing_support::putMemoryFile("foto.pcx", "picture bytes");
  testing_support::putMemoryFolder("carpeta");
  uint8_t found = 0;
  EXPECT_TRUE(dos::findFirst("FOTO.PCX", 0, &found));
  // A folder that was not asked for counts as not found, on this disk as on the host's.
  EXPECT_FALSE(dos::findFirst("carpeta", 0, &found));
  EXPECT_TRUE(dos::findFirst("carpeta", 0x10, &found));
  EXPECT_EQ(found, 0x10);

  // The kFail after the retry is a guard: should the fault outlast its single read, the call fails
  // instead of retrying without end.
  vectorAnswers = {dos::kRetry, dos::kFail};
  testing_support::FileFaults faults;
  faults.failingReads = 1;
  faults.readError = EIO;
  testing_support::InjectFileFaults inject(faults);
  std::string bytes;
  // The first read fails with a read fault, the retry succeeds.
  EXPECT_TRUE(dos::readFileWithDiskErrors("foto.pcx", bytes, kAnySize));
  EXPECT_EQ(bytes, "picture bytes");
  ASSERT_EQ(vectorCalls.size(), 1u);
  EXPECT_EQ(vectorCalls[0].errorCode & 0xFF, platform::kDosReadFault);
}

}  // namespace
