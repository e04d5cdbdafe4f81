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
#include "web/page_builder.h"

namespace {

using testing_support::ProgramRun;
namespace fs = std::filesystem;

constexpr char kTemplate[] =
    "<html><script id=\"vorn-game\" type=\"application/json\">null</script></html>";

// A picture the viewer shows: 320 x 200 in four colours, every data byte
// standing for itself.
std::string shownPicture() {
  std::string h(128, '\0');
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = 2;
  h[8] = static_cast<char>(319 & 0xFF);
  h[9] = static_cast<char>(319 >> 8);
  h[10] = static_cast<char>(199);
  h[65] = 1;
  h[66] = 80;
  return h + std::string(80 * 200, '\1');
}

// A folder with a copy of vorn (and, unless told, the template beside it)
// and a working folder with the game "casa": one location with a picture.
struct WebFixture {
  std::string folder = testing_support::makeTempFolder();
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
    testing_support::writeFile(work + "/casa.pcx", shownPicture());
  }
  ~WebFixture() { testing_support::removeTree(folder); }

  ProgramRun vornWeb(std::vector<std::string> args) {
    testing_support::ProgramSetup setup;
    setup.program = folder + "/vorn";
    setup.args = {"web"};
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    setup.workDir = work;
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
  EXPECT_NE(page.find("{\"path\":\"casa.pcx\",\"data\":\"" + web::base64(shownPicture()) + "\"}"),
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

}  // namespace
