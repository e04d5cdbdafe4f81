// Faults while a game file is saved by the programs themselves: a
// read-only folder and a full disk. Each leaves the old game file byte for
// byte as it was; the failed save is reported, and no half-written file is
// left. (Every step of the replace protocol failed in turn is tried in
// platform/file_system_test.cpp.)
//
// The read-only and full-disk cases mount a small tmpfs, which needs root
// (tests run as root in CI, where permission bits alone would not stop a
// write). Without the right to mount they are skipped, saying so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "hardening/hardening_support.h"
#include "platform/testing/run_program.h"

namespace hardening {
namespace {

namespace fs = std::filesystem;
using testing_support::kitProgram;
using testing_support::ProgramRun;
using testing_support::ProgramSetup;
using testing_support::readFile;
using testing_support::writeFile;

// The game already on disk, and a much larger one the programs load from
// drive C (HOME) and save over it.
std::string oldGame() {
  GameSpec spec;
  spec.locations = 2;
  spec.firstDescription = "La sala vieja.";
  return gameFile(spec);
}

std::string bigGame(bool old) {
  GameSpec spec;
  spec.locations = 3000;
  spec.objects = 50;
  return old ? oldGameFile(spec) : gameFile(spec);
}

class SaveFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = homeTemp_.path;
    folder_ = folderTemp_.path;
    writeFile(home_ + "/grande", bigGame(false));
    writeFile(home_ + "/viejo", bigGame(true));
  }
  void TearDown() override {
    if (mounted_) unmount(folder_);
  }

  // Mounts a tmpfs of `sizeKb` on the game folder and puts the old game
  // there; skips the test when mounting is not allowed.
  bool mountGameFolder(int sizeKb) {
    mounted_ = mountTmpfs(folder_, sizeKb, false);
    if (mounted_) writeFile(folder_ + "/juego", oldGame());
    return mounted_;
  }

  ProgramRun run(const std::string& program, const std::string& input) {
    ProgramSetup setup;
    setup.program = kitProgram(program);
    setup.input = input;
    setup.workDir = folder_;
    setup.env = {"HOME=" + home_};
    return testing_support::runProgram(setup);
  }

  // The editor loads the big world from drive C and saves it as "juego".
  ProgramRun editorSave() { return run("vorn20", "c\nc:grande\ngr\njuego\n"); }
  ProgramRun converterSave() { return run("vorncnv", "c:viejo\njuego\n"); }

  void expectOldGameUntouched() {
    EXPECT_EQ(readFile(folder_ + "/juego"), oldGame());
    auto files = snapshotFolder(folder_);
    EXPECT_EQ(files.size(), filesBefore_) << "a temporary file was left behind";
  }

  testing_support::TempFolder homeTemp_, folderTemp_;
  std::string home_, folder_;
  bool mounted_ = false;
  std::size_t filesBefore_ = 1;
};

const char* const kSaveFailed = "Error:No se ha podido grabar el fichero juego: ";

TEST_F(SaveFaultTest, ReadOnlyFolder) {
  if (!mountGameFolder(1024)) GTEST_SKIP() << "cannot mount a tmpfs here (not root?)";
  ASSERT_TRUE(remountReadOnly(folder_));
  ProgramRun editor = editorSave();
  EXPECT_EQ(editor.status, 0) << editor.err;
  EXPECT_NE(editor.out.find(kSaveFailed), std::string::npos) << editor.out.substr(0, 500);
  expectOldGameUntouched();

  ProgramRun converter = converterSave();
  EXPECT_EQ(converter.status, 1);
  EXPECT_EQ(converter.err.rfind("vorncnv: ", 0), 0u) << converter.err;
  EXPECT_EQ(converter.err.find('\n'), converter.err.size() - 1) << converter.err;
  EXPECT_EQ(converter.out.find("finalizada"), std::string::npos);
  expectOldGameUntouched();
}

TEST_F(SaveFaultTest, FullDisk) {
  if (!mountGameFolder(64)) GTEST_SKIP() << "cannot mount a tmpfs here (not root?)";
  ASSERT_GT(bigGame(false).size(), 64u * 1024) << "the new game must not fit";
  ProgramRun editor = editorSave();
  EXPECT_EQ(editor.status, 0) << editor.err;
  EXPECT_NE(editor.out.find(kSaveFailed), std::string::npos) << editor.out.substr(0, 500);
  expectOldGameUntouched();

  ProgramRun converter = converterSave();
  EXPECT_EQ(converter.status, 1);
  EXPECT_EQ(converter.err.rfind("vorncnv: ", 0), 0u) << converter.err;
  expectOldGameUntouched();
}

}  // namespace
}  // namespace hardening
