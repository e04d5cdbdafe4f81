// Whole-file and piecewise reads by host path: limits, refusals, and files
// whose reported size is not their length.
#include "platform/host_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/host_file_reader.h"
#include "platform/testing/run_program.h"

namespace {

using platform::HostRead;

// Runs the whole-file and piecewise readers against real files: each test gets its own folder with
// a four-byte file, an empty one and a named pipe, removed afterwards. A table drives readHostFile
// through its results, checking the output and the error code together. The other tests read a
// /proc file to its end and take pieces from an open file.
class HostFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = temp_.path;
    testing_support::writeFile(dir_ + "/hola", "hola");
    testing_support::writeFile(dir_ + "/vacio", "");
    // The pipe has no writer, so a plain blocking open for reading would hang the test here.
    mkfifo((dir_ + "/tubo").c_str(), 0600);
  }
  void TearDown() override { testing_support::removeTree(dir_); }
  testing_support::TempFolder temp_;
  std::string dir_;
};

TEST_F(HostFileTest, ReadsWholeFilesWithinTheLimitAndRefusesTheRest) {
  const struct {
    const char* name;
    std::string path;  // under the test folder unless it starts with '/'
    std::size_t limit;
    HostRead result;
    std::string bytes;  // after the call; "antes" is what they held
    int error;
  } cases[] = {
      {"fits exactly", "hola", 4, HostRead::kOk, "hola", 0},
      {"one byte too many", "hola", 3, HostRead::kTooLarge, "antes", 0},
      {"empty file", "vacio", 0, HostRead::kOk, "", 0},
      {"folder", ".", 100, HostRead::kFolder, "antes", 0},
      {"pipe", "tubo", 100, HostRead::kNotAFile, "antes", 0},
      {"missing", "nada", 100, HostRead::kFailed, "antes", ENOENT},
      // Reported as size 0: the limit is found while reading.
      {"size-0 file past the limit", "/proc/self/status", 10, HostRead::kTooLarge, "antes", 0},
  };
  for (const auto& c : cases) {
    std::string path = c.path[0] == '/' ? c.path : dir_ + "/" + c.path;
    // Both are set afresh for every case, so a refusal that touches the output shows up.
    std::string bytes = "antes";
    int error = 0;
    EXPECT_EQ(platform::readHostFile(path, bytes, c.limit, &error), c.result) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST_F(HostFileTest, ReadsASize0FileToItsEnd) {
  std::string bytes;
  int error = 0;
  ASSERT_EQ(platform::readHostFile("/proc/self/status", bytes, 1 << 20, &error), HostRead::kOk);
  // rfind with position 0 tests for a prefix: it gives 0 when the text starts with "Name:" and
  // npos otherwise.
  EXPECT_EQ(bytes.rfind("Name:", 0), 0u) << bytes;
  EXPECT_EQ(bytes.back(), '\n');
}

TEST_F(HostFileTest, ReadsPiecesAtOffsetsAndShortAtTheEnd) {
  platform::HostFile file;
  int error = 0;
  ASSERT_EQ(platform::openHostFile(dir_ + "/hola", &file, &error), HostRead::kOk);
  EXPECT_EQ(file.size, 4u);
  char piece[8] = {};
  EXPECT_EQ(platform::readHostFileAt(file, 1, piece, 2, &error), 2);
  EXPECT_EQ(std::string(piece, 2), "ol");
  // Eight bytes are asked for at offset 2 of four, so only "la" comes back.
  EXPECT_EQ(platform::readHostFileAt(file, 2, piece, sizeof piece, &error), 2);
  EXPECT_EQ(std::string(piece, 2), "la");
  // Starting exactly at the end is no error: 0, not -1.
  EXPECT_EQ(platform::readHostFileAt(file, 4, piece, sizeof piece, &error), 0);
  platform::closeHostFile(file);
  EXPECT_EQ(file.fd, -1);
}

}  // namespace
