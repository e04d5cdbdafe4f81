// Faults while a game file is saved: a read-only folder, a full disk and a
// save cut off by SIGKILL. Each leaves the old game file byte for byte as
// it was; the failed save is reported, and no half-written file is left.
//
// The read-only and full-disk cases mount a small tmpfs, which needs root
// (tests run as root in CI, where permission bits alone would not stop a
// write). Without the right to mount they are skipped, saying so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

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
    home_ = testing_support::makeTempFolder();
    folder_ = testing_support::makeTempFolder();
    writeFile(home_ + "/grande", bigGame(false));
    writeFile(home_ + "/viejo", bigGame(true));
  }
  void TearDown() override {
    if (mounted_) unmount(folder_);
    fs::remove_all(folder_);
    fs::remove_all(home_);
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

// A save killed at any moment: the game file is the old one or the whole
// new one, never a mixture or a cut-off file.
TEST_F(SaveFaultTest, SaveKilledAtAnyMoment) {
  writeFile(folder_ + "/juego", oldGame());
  const std::string newGame = bigGame(false);
  // How long a whole run takes, to spread the kills over it.
  auto start = std::chrono::steady_clock::now();
  ProgramRun whole = editorSave();
  auto runTime = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(readFile(folder_ + "/juego"), newGame) << "the unkilled save writes the whole world";

  int sawOld = 0, sawNew = 0, leftovers = 0;
  const int kKills = 40;
  for (int i = 0; i < kKills; ++i) {
    writeFile(folder_ + "/juego", oldGame());
    writeFile(folder_ + "/in", "c\nc:grande\ngr\njuego\n");
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder_.c_str()) != 0) _exit(126);
      setenv("HOME", home_.c_str(), 1);
      freopen("in", "r", stdin);
      freopen("/dev/null", "w", stdout);
      std::string program = kitProgram("vorn20");
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(runTime * (i + 1) / kKills);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string now = readFile(folder_ + "/juego");
    if (now == oldGame())
      ++sawOld;
    else if (now == newGame)
      ++sawNew;
    else
      ADD_FAILURE() << "kill " << i << ": the game file is neither the old nor the new one ("
                    << now.size() << " bytes)";
    // A kill between creating and renaming the temporary file may leave
    // that file; it never takes the game file's name.
    for (const auto& entry : fs::directory_iterator(folder_)) {
      std::string name = entry.path().filename().string();
      if (name != "juego" && name != "in") {
        ++leftovers;
        fs::remove(entry.path());
      }
    }
  }
  EXPECT_EQ(sawOld + sawNew, kKills);
  std::printf("kills: %d left the old file, %d the new one, %d a temporary file (run %.1f ms)\n",
              sawOld, sawNew, leftovers,
              std::chrono::duration<double, std::milli>(runTime).count());
  (void)whole;
}

}  // namespace
}  // namespace hardening
