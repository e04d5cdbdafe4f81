// The distribution disk the build assembles in build/dist, installed end to
// end: vornsetup runs there with HOME at a temporary folder, the installed
// files must be exactly the chosen ones, and the installed player must
// start and play the example world as the built player does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "database/game_file.h"
#include "platform/testing/run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::ProgramSetup;

const std::string kDist = VORN_DIST_DIR;

// The programs on the disk (a blank-separated list from the build).
std::set<std::string> builtPrograms() {
  std::istringstream in(VORN_DIST_PROGRAMS);
  std::set<std::string> names;
  for (std::string n; in >> n;) names.insert(n);
  return names;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// What answering yes to all four questions must install from the disk: the
// editor, player and viewer, vorn and its web page template, the
// converter, every picture, every file named bosque with or without an
// extension, every document.
std::set<std::string> expectedInstall() {
  std::set<std::string> want = {"vorn20", "vorn22", "vistal", "vorn", "vorncnv"};
  for (const auto& e : fs::directory_iterator(kDist)) {
    if (!e.is_regular_file()) continue;
    std::string name = e.path().filename().string();
    std::string l = lower(name);
    if (endsWith(l, ".pcx") || endsWith(l, ".doc") || l == "bosque" || l.rfind("bosque.", 0) == 0 ||
        l == "vornweb.htm")
      want.insert(name);
  }
  return want;
}

std::set<std::string> folderListing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A temporary home folder that goes when the test is done.
using Home = testing_support::TempFolder;

// Installs from the disk, all yes, into the home folder.
void installAll(const std::string& home) {
  ProgramSetup setup;
  setup.program = kDist + "/vornsetup";
  setup.input = "ssss";
  setup.workDir = kDist;
  setup.env = {"HOME=" + home};
  ProgramRun run = testing_support::runProgram(setup);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(endsWith(run.out, "\nInstalaci\xC3\xB3n de VORN 2.0 finalizada.\n")) << run.out;
}

ProgramRun play(const std::string& program, const std::string& folder, const std::string& input) {
  ProgramSetup setup;
  setup.program = program;
  setup.input = input;
  setup.workDir = folder;
  return testing_support::runProgram(setup);
}

TEST(DistInstallTest, DiskHoldsTheBuiltPrograms) {
  for (const std::string& p : builtPrograms()) {
    SCOPED_TRACE(p);
    std::string onDisk = kDist + "/" + p;
    ASSERT_TRUE(fs::is_regular_file(onDisk));
    // Compared as a flag so that a mismatch does not print a whole program.
    EXPECT_TRUE(testing_support::readFile(onDisk) ==
                testing_support::readFile(testing_support::kitProgram(p)));
    struct stat st;
    ASSERT_EQ(stat(onDisk.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
  }
}

TEST(DistInstallTest, InstallsExactlyTheKitAndThePlayerStarts) {
  ASSERT_TRUE(builtPrograms().count("vornsetup"));
  Home home;
  installAll(home.path);
  std::string kit = home.path + "/vorn20";
  ASSERT_TRUE(fs::is_directory(kit));
  std::set<std::string> want = expectedInstall();
  EXPECT_EQ(folderListing(kit), want);
  for (const std::string& name : want)
    EXPECT_TRUE(testing_support::readFile(kit + "/" + name) ==
                testing_support::readFile(kDist + "/" + name))
        << name;

  ASSERT_TRUE(builtPrograms().count("vorn22"));
  // The banner, then the key wait; the input ends there.
  ProgramRun run = play(kit + "/vorn22", kit, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "\fVORN 2.0\n");
}

TEST(DistInstallTest, InstalledPlayerPlaysTheExampleWorld) {
  ASSERT_TRUE(fs::exists(kDist + "/bosque")) << "the build puts the example world on the disk";
  ASSERT_TRUE(builtPrograms().count("vorn22"));
  Home home;
  installAll(home.path);
  std::string kit = home.path + "/vorn20";

  // A key for the banner, the game's name, then the input ends at the first
  // prompt: the title and location 1 have been shown.
  const std::string input =
      "x"
      "bosque\n";
  ProgramRun installed = play(kit + "/vorn22", kit, input);
  EXPECT_EQ(installed.status, 0);
  EXPECT_EQ(installed.err, "");
  EXPECT_NE(installed.out.find("AVENTURA:bosque\n"), std::string::npos) << installed.out;

  // Location 1's description is on the screen (its plain ASCII start, so
  // that no character set conversion is needed here).
  db::World world;
  std::string bytes = testing_support::readFile(kDist + "/bosque");
  ASSERT_TRUE(db::parseWorld(bytes, world, db::LoadMode::kPlayer).ok);
  ASSERT_GE(world.locations.size(), 2u);
  std::string description = world.locations[1].description;
  std::size_t ascii = 0;
  while (ascii < description.size() && ascii < 30 &&
         static_cast<unsigned char>(description[ascii]) < 128)
    ++ascii;
  EXPECT_NE(installed.out.find(description.substr(0, ascii)), std::string::npos) << installed.out;

  // The installed kit behaves as the built one does on the disk.
  ProgramRun built = play(testing_support::kitProgram("vorn22"), kDist, input);
  EXPECT_EQ(installed.out, built.out);
}

// The solution of the example is installed with it, and the installed
// vorn replays it against the installed game.
TEST(DistInstallTest, InstalledSolutionReplaysAgainstTheInstalledGame) {
  ASSERT_TRUE(fs::exists(kDist + "/bosque.sol")) << "the build puts the solution on the disk";
  ASSERT_TRUE(builtPrograms().count("vorn"));
  Home home;
  installAll(home.path);
  std::string kit = home.path + "/vorn20";
  ASSERT_TRUE(fs::exists(kit + "/bosque.sol"));
  ProgramSetup setup;
  setup.program = kit + "/vorn";
  setup.args = {"test", "bosque", "bosque.sol"};
  setup.workDir = kit;
  ProgramRun run = testing_support::runProgram(setup);
  EXPECT_EQ(run.out, "bosque.sol: ok\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
