// The page builder: which files a game's page carries and where the page
// keeps them, what it refuses, and the page text it makes.
#include "web/page_builder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "database/game_file.h"
#include "database/world.h"
#include "platform/testing/run_program.h"

namespace web {
namespace {

using testing_support::TempHomeAndWork;
using testing_support::writeFile;

// A finished world whose locations name the given pictures.
void saveGame(const std::string& name, const std::vector<std::string>& pictures,
              bool finished = true) {
  db::World world;
  world.finished = finished ? 1 : 0;
  world.locationCount = static_cast<float>(pictures.size());
  db::makeLocationTable(world, static_cast<int>(pictures.size()));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    world.locations[i + 1].description = "Sitio " + std::to_string(i + 1);
    world.locations[i + 1].picture = pictures[i];
  }
  ASSERT_TRUE(db::saveWorld(name, world).ok);
}

const PageFile* fileAt(const GameFiles& game, const std::string& pagePath) {
  for (const PageFile& f : game.files)
    if (f.pagePath == pagePath) return &f;
  return nullptr;
}

TEST(PageBuilderTest, CarriesTheGameItsTitleAndEveryPictureAsThePlayerFindsThem) {
  TempHomeAndWork dirs;
  ::mkdir((dirs.work + "/fotos").c_str(), 0755);
  ::mkdir((dirs.home + "/img").c_str(), 0755);
  writeFile(dirs.work + "/claro.pcx", "claro");
  writeFile(dirs.work + "/fotos/rio.pcx", "rio");
  writeFile(dirs.home + "/img/aldea.pcx", "aldea");
  writeFile(dirs.work + "/casa.tlt", "La casa\r\n");
  saveGame("casa", {"CLARO.PCX", "$", "fotos\\rio.pcx", "c:\\img\\aldea.pcx", "claro.pcx",
                    "  falta.pcx", ""});

  GameFiles game = collectGameFiles("casa");
  ASSERT_TRUE(game.ok) << game.error;
  EXPECT_TRUE(game.hasTitle);
  EXPECT_EQ(game.pictureCount, 3);
  ASSERT_GE(game.files.size(), 2u);
  EXPECT_EQ(game.files[0].pagePath, "casa");
  EXPECT_EQ(game.files[1].pagePath, "casa.tlt");
  EXPECT_EQ(game.files[1].bytes, "La casa\r\n");
  struct Case {
    const char* pagePath;
    const char* bytes;
  };
  // Found without regard to case, in a folder, on drive C (kept under
  // C's root, which is the page's working folder); "CLARO.PCX" and
  // "claro.pcx" are two names, but the same name is carried once.
  const Case carried[] = {
      {"claro.pcx", "claro"}, {"fotos/rio.pcx", "rio"}, {"img/aldea.pcx", "aldea"}};
  for (const Case& c : carried) {
    const PageFile* f = fileAt(game, c.pagePath);
    ASSERT_NE(f, nullptr) << c.pagePath;
    EXPECT_EQ(f->bytes, c.bytes) << c.pagePath;
  }
  // The leading blanks go as the interpreter and the viewer drop them; an
  // empty field starts the viewer with an empty name.
  ASSERT_EQ(game.missing.size(), 2u);
  EXPECT_EQ(game.missing[0].location, 6);
  EXPECT_EQ(game.missing[0].name, "falta.pcx");
  EXPECT_EQ(game.missing[1].location, 7);
  EXPECT_EQ(game.missing[1].name, "");
}

TEST(PageBuilderTest, RefusesWhatThePlayerRefuses) {
  TempHomeAndWork dirs;
  saveGame("borrador", {"$"}, false);
  GameFiles unfinished = collectGameFiles("borrador");
  EXPECT_FALSE(unfinished.ok);
  EXPECT_NE(unfinished.error.find("borrador"), std::string::npos);

  GameFiles missing = collectGameFiles("nada");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("nada"), std::string::npos);

  // A picture above the working folder: the page's ".." stays at C's root.
  saveGame("arriba", {"..\\fuera.pcx"});
  writeFile(dirs.work + "/../fuera.pcx", "x");
  GameFiles outside = collectGameFiles("arriba");
  ASSERT_TRUE(outside.ok);
  ASSERT_EQ(outside.missing.size(), 1u);
  EXPECT_FALSE(outside.hasTitle);
  ::remove((dirs.work + "/../fuera.pcx").c_str());
}

TEST(PageBuilderTest, FillsTheTemplatesOneSlot) {
  GameFiles game;
  game.ok = true;
  game.gameName = "a<b";
  game.files.push_back({"a</script>", std::string("\x00\xff", 2)});
  std::string page = fillTemplate(
      "<p>x</p><script id=\"vorn-game\" type=\"application/json\">null</script><p>y</p>", game);
  EXPECT_EQ(
      page,
      "<p>x</p><script id=\"vorn-game\" type=\"application/json\">"
      "{\"name\":\"a\\u003cb\",\"files\":[{\"path\":\"a\\u003c/script\\u003e\",\"data\":\"AP8=\"}]}"
      "</script><p>y</p>");
  EXPECT_EQ(fillTemplate("<p>no es una plantilla</p>", game), "");
}

TEST(PageBuilderTest, Base64) {
  struct Case {
    const char* bytes;
    const char* encoded;
  };
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) EXPECT_EQ(base64(c.bytes), c.encoded) << c.bytes;
}

}  // namespace
}  // namespace web
