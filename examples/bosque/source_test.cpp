// The example's source, bosque.txt, against the game file the editor makes
// from the author's typed session: vorn import of the source writes exactly
// that file, and vorn export of that file writes exactly the source.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/run_program.h"

namespace {

using testing_support::readFile;

const std::string kSource = std::string(VORN_SOURCE_DIR) + "/examples/bosque/bosque.txt";
const std::string kGame = std::string(VORN_DIST_DIR) + "/bosque";

testing_support::ProgramRun vorn(std::vector<std::string> args, const std::string& workDir) {
  testing_support::ProgramSetup setup;
  setup.program = testing_support::kitProgram("vorn");
  setup.args = std::move(args);
  setup.workDir = workDir;
  return testing_support::runProgram(setup);
}

TEST(BosqueSource, ImportsToTheGameFileTheEditorMakes) {
  testing_support::TempHomeAndWork folders;
  testing_support::ProgramRun run = vorn({"import", kSource, "bosque"}, folders.work);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string made = readFile(folders.work + "/bosque");
  EXPECT_EQ(made, readFile(kGame));
}

TEST(BosqueSource, IsWhatExportWritesForTheGameFile) {
  testing_support::TempHomeAndWork folders;
  testing_support::ProgramRun run = vorn({"export", kGame}, folders.work);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, readFile(kSource));
}

TEST(BosqueSource, WithNamesImportsToTheSameGameFile) {
  testing_support::TempHomeAndWork folders;
  testing_support::ProgramRun exported =
      vorn({"export", "--nombres", kGame, "-o", "nombres.txt"}, folders.work);
  ASSERT_EQ(exported.status, 0) << exported.err;
  std::string named = readFile(folders.work + "/nombres.txt");
  // The exits, places and program lines select by name.
  EXPECT_NE(named.find("\n  salidas norte @"), std::string::npos) << named;
  EXPECT_NE(named.find("\n  en @"), std::string::npos) << named;
  EXPECT_NE(named.find("\n  camval @valor_100 0 @"), std::string::npos) << named;
  testing_support::ProgramRun run = vorn({"import", "nombres.txt", "bosque"}, folders.work);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(folders.work + "/bosque"), readFile(kGame));
}

}  // namespace
