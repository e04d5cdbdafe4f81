// `vorn web` as an author runs it: a copy of vorn with a template beside
// it (as the build and the installer place vornweb.htm), a game in the
// working folder, and what it writes, says and ends with.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "database/game_file.h"
#include "database/world.h"
#include "platform/testing/run_program.h"
#include "viewer/display/pcx_test_support.h"
#include "web/page_builder.h"

namespace {

using testing_support::ProgramRun;
namespace fs = std::filesystem;

// The script element must match the builder's slot byte for byte, null included; otherwise
// fillTemplate returns an empty page and vorn ends with 1.
constexpr char kTemplate[] =
    "<html><script id=\"vorn-game\" type=\"application/json\">null</script></html>";

// A folder with a copy of vorn (and, unless told, the template beside it)
// and a working folder with the game "casa": one location with a picture.
struct WebFixture {
  testing_support::TempFolder temp;
  std::string folder = temp.path;
  std::string work = folder + "/work";

  explicit WebFixture(bool withTemplate = true, bool finished = true) {
    fs::copy_file(testing_support::kitProgram("vorn"), folder + "/vorn");
    if (withTemplate) testing_support::writeFile(folder + "/" + web::kTemplateName, kTemplate);
    fs::create_directory(work);
    db::World world;
    world.finished = finished ? 1 : 0;
    world.locationCount = 2;
    db::makeLocationTable(world, 2);
    world.locations[1].picture = "casa.pcx";
    world.locations[2].picture = "falta.pcx";
    std::string cwd = fs::current_path().string();
    fs::current_path(work);
    EXPECT_TRUE(db::saveWorld("casa", world).ok);
    fs::current_path(cwd);
    testing_support::writeFile(work + "/casa.pcx", display_testing::fourColourPicture('\1'));
  }

  ProgramRun vornWeb(std::vector<std::string> args) {
    testing_support::ProgramSetup setup;
    setup.program = folder + "/vorn";
    setup.args = {"web"};
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    setup.workDir = work;
    // The expected messages are UTF-8 bytes, so the locale is fixed here and not taken from the
    // machine that runs the test.
    setup.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    return testing_support::runProgram(setup);
  }
};

TEST(VornWeb, WritesThePageAndSaysWhatItCarries) {
  WebFixture f;
  ProgramRun run = f.vornWeb({"casa"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("casa.html: p\xC3\xA1gina escrita, ", 0), 0u) << run.out;
  // Every file the page carries, listed.
  EXPECT_NE(run.out.find(", 1 dibujo, sin fichero de t\xC3\xADtulo\n  lleva casa\n"
                         "  lleva casa.pcx\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.err,
            "vorn: aviso: falta el dibujo falta.pcx de la localidad 2 (no existe); la "
            "p\xC3\xA1gina mostrar\xC3\xA1 "
            "el aviso del visor\n");
  std::string page = testing_support::readFile(f.work + "/casa.html");
  EXPECT_EQ(
      page.rfind(
          "<html><script id=\"vorn-game\" type=\"application/json\">{\"name\":\"casa\",\"files\":[",
          0),
      0u);
  EXPECT_NE(page.find("{\"path\":\"casa.pcx\",\"data\":\"" +
                      web::packedFile(display_testing::fourColourPicture('\1')) + "\"}"),
            std::string::npos);

  ProgramRun named = f.vornWeb({"casa", "-o", "otra.htm"});
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(testing_support::readFile(f.work + "/otra.htm"), page);
}

TEST(VornWeb, RefusesWhatItCannotUse) {
  struct Case {
    const char* name;
    bool withTemplate, finished;
    std::vector<std::string> args;
    int status;
    const char* errorStart;
  };
  const Case cases[] = {
      {"no name",
       true,
       true,
       {},
       2,
       "vorn: faltan argumentos\nUso: vorn web NOMBRE [-o FICHERO]\n"},
      {"two names", true, true, {"casa", "otra"}, 2, "vorn: sobra el argumento otra\n"},
      {"no game", true, true, {"nada"}, 2, "vorn: "},
      {"unfinished", true, false, {"casa"}, 2, "vorn: el juego no est\xC3\xA1 acabado"},
      {"no template",
       false,
       true,
       {"casa"},
       1,
       "vorn: no se encuentra la plantilla de la p\xC3\xA1gina: "},
  };
  for (const Case& c : cases) {
    WebFixture f(c.withTemplate, c.finished);
    ProgramRun run = f.vornWeb(c.args);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.err.rfind(c.errorStart, 0), 0u) << c.name << ": " << run.err;
    EXPECT_FALSE(fs::exists(f.work + "/casa.html")) << c.name;
  }
}

// Bytes that do not pack: the page carries them at their size and a
// third more (base64).
std::string noise(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (char& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<char>(seed >> 23);
  }
  return bytes;
}

// Pictures the viewer shows with data after the drawing, three of them
// large: the page would pass its limit, so nothing is written and the
// refusal names the three largest files, largest first.
TEST(VornWeb, RefusesAPageOverItsLimitNamingTheLargestFiles) {
  WebFixture f;
  db::World world;
  world.finished = 1;
  world.locationCount = 4;
  db::makeLocationTable(world, 4);
  const char* names[] = {"a.pcx", "b.pcx", "c.pcx", "d.pcx"};
  const std::size_t sizes[] = {web::kLargestPage / 2, web::kLargestPage / 4, 1000,
                               web::kLargestPage / 3};
  for (int l = 0; l < 4; ++l) {
    world.locations[l + 1].picture = names[l];
    testing_support::writeFile(f.work + "/" + names[l],
                               display_testing::fourColourPicture('\1') + noise(sizes[l], l + 1));
  }
  std::string cwd = fs::current_path().string();
  fs::current_path(f.work);
  ASSERT_TRUE(db::saveWorld("grande", world).ok);
  fs::current_path(cwd);

  ProgramRun run = f.vornWeb({"grande"});
  EXPECT_EQ(run.status, 1);
  const std::string start =
      "vorn: no se escribe grande.html: la p\xC3\xA1gina tendr\xC3\xAD"
      "a ";
  EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
  std::string limit = " KB y no puede pasar de " + std::to_string(web::kLargestPage / 1024) +
                      " KB; lo que m\xC3\xA1s ocupa: ";
  std::size_t at = run.err.find(limit);
  ASSERT_NE(at, std::string::npos) << run.err;
  EXPECT_GT(std::stoul(run.err.substr(start.size())), web::kLargestPage / 1024);
  std::string named = run.err.substr(at + limit.size());
  std::size_t a = named.find("a.pcx ("), d = named.find("d.pcx ("), b = named.find("b.pcx (");
  EXPECT_TRUE(a == 0 && d != std::string::npos && b != std::string::npos && a < d && d < b)
      << named;
  EXPECT_EQ(named.find("c.pcx"), std::string::npos) << named;
  EXPECT_EQ(named.substr(named.size() - 5), " KB)\n") << named;
  EXPECT_FALSE(fs::exists(f.work + "/grande.html"));
}

}  // namespace
