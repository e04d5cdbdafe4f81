// Every vorn command that writes refuses an output that is one of the
// files it reads (the same file by any name or link), before it reads or
// plays anything, and leaves that file as it was.
#include "vorn/own_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "database/game_file.h"
#include "database/world.h"
#include "platform/testing/run_program.h"
#include "viewer/display/pcx_test_support.h"
#include "vorn/source_export.h"

namespace {

using testing_support::ProgramRun;

// Builds one small game with its title, picture, source text and links, then runs the vorn program
// once for each case and checks status, messages, standard output and the file's bytes.
TEST(OwnFiles, EveryCommandThatWritesRefusesAnOutputItReads) {
  testing_support::TempHomeAndWork dirs;
  db::World world;
  world.finished = 1;
  world.locationCount = 1;
  db::makeLocationTable(world, 1);
  world.locations[1].description = "Un claro";
  world.locations[1].picture = "claro.pcx";
  // The bare name relies on `dirs` having made its work folder the current one: the loop below
  // reads this same file as dirs.work + "/g".
  ASSERT_TRUE(db::saveWorld("g", world).ok);
  testing_support::writeFile(dirs.work + "/g.tlt", "El bosque\r\n");
  testing_support::writeFile(dirs.work + "/claro.pcx", display_testing::fourColourPicture('\1'));
  testing_support::writeFile(dirs.work + "/s.txt", vorn::exportSource(world));
  // Link targets are relative to the folder that holds the link, so "g" here means the game file
  // beside it.
  ASSERT_EQ(::symlink("g", (dirs.work + "/enlace").c_str()), 0);
  ASSERT_EQ(::symlink("g", (dirs.work + "/enlace.dot").c_str()), 0);
  ASSERT_EQ(::symlink("s.txt", (dirs.work + "/vinculo").c_str()), 0);

  // `output` and `input` differ where letter case or a link hides the match: "CLARO.PCX" must be
  // reported as claro.pcx, and "enlace" as g.
  struct Case {
    std::vector<std::string> args;
    const char* output;  // as named
    const char* input;   // the file it is, as vorn reads it
    const char* kept;    // the file that must stay as it was
  };
  const Case cases[] = {
      {{"test", "--grabar", "g", "g"}, "g", "g", "g"},
      {{"test", "--actualizar", "g", "g"}, "g", "g", "g"},
      {{"test", "--grabar", "g", "g.tlt"}, "g.tlt", "g.tlt", "g.tlt"},
      {{"test", "--grabar", "g", "CLARO.PCX"}, "CLARO.PCX", "claro.pcx", "claro.pcx"},
      {{"import", "s.txt", "s.txt"}, "s.txt", "s.txt", "s.txt"},
      {{"import", "s.txt", "vinculo"}, "vinculo", "s.txt", "s.txt"},
      {{"export", "g", "-o", "g"}, "g", "g", "g"},
      {{"export", "g", "-o", "enlace"}, "enlace", "g", "g"},
      {{"web", "g", "-o", "g"}, "g", "g", "g"},
      {{"web", "g", "-o", "g.tlt"}, "g.tlt", "g.tlt", "g.tlt"},
      {{"web", "g", "-o", "claro.pcx"}, "claro.pcx", "claro.pcx", "claro.pcx"},
      {{"map", "g", "-o", "enlace.dot"}, "enlace.dot", "g", "g"},
  };
  for (const Case& c : cases) {
    // Read again for each case because all cases share one folder, so the comparison covers this
    // run alone.
    std::string before = testing_support::readFile(dirs.work + "/" + c.kept);
    testing_support::ProgramSetup setup;
    setup.program = testing_support::kitProgram("vorn");
    setup.args = c.args;
    setup.workDir = dirs.work;
    // A fixed locale and the temporary home keep the user's own settings out of the run.
    setup.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "HOME=" + dirs.home};
    ProgramRun run = testing_support::runProgram(setup);
    std::string said = c.args[0] + " " + c.output;
    EXPECT_EQ(run.status, 2) << said << ": " << run.err;
    // The whole of standard error is compared, so an extra line fails the case too.
    EXPECT_EQ(run.err, std::string("vorn: no se escribe ") + c.output +
                           ": es el mismo fichero que " + c.input +
                           ", que vorn lee; nada se ha escrito\n")
        << said;
    EXPECT_EQ(run.out, "") << said << ": nothing is played or written";
    EXPECT_EQ(testing_support::readFile(dirs.work + "/" + c.kept), before) << said;
  }
}

// Vector comparison checks order as well: game, title, then pictures by location number.
TEST(OwnFiles, TheGameReadsItsTitleAndPicturesByTheNamesTheViewerGets) {
  testing_support::TempHomeAndWork dirs;
  db::World world;
  world.finished = 1;
  world.locationCount = 3;
  db::makeLocationTable(world, 3);
  // The leading blanks must be gone from the name that comes back.
  world.locations[1].picture = "  claro.pcx";
  // This location has no picture, so it adds no entry to either list below.
  world.locations[2].picture = "$";
  world.locations[3].picture = "c:\\rio.pcx";
  ASSERT_TRUE(db::saveWorld("g", world).ok);
  EXPECT_EQ(vorn::gameReads("g", ""),
            (std::vector<std::string>{"g", "g.tlt", "claro.pcx", "c:\\rio.pcx"}));
  // Only the relative picture takes the folder; the game, the title and the name with a drive stay
  // as they were.
  EXPECT_EQ(vorn::gameReads("g", "c:\\juegos\\"),
            (std::vector<std::string>{"g", "g.tlt", "c:\\juegos\\claro.pcx", "c:\\rio.pcx"}));
  // No game "nada" was saved, so loading fails and the title name is taken off the list again.
  EXPECT_EQ(vorn::gameReads("nada", ""), (std::vector<std::string>{"nada"}));
}

}  // namespace
