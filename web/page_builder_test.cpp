// The page builder: which files a game's page carries and where the page
// keeps them, what it refuses, and the page text it makes.
#include "web/page_builder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <string>

#include "database/game_file.h"
#include "database/world.h"
#include "platform/testing/run_program.h"
#include "viewer/display/pcx_test_support.h"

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

const MissingPicture* leftOutAt(const GameFiles& game, int location) {
  for (const MissingPicture& m : game.leftOut)
    if (m.location == location) return &m;
  return nullptr;
}

TEST(PageBuilderTest, CarriesTheGameItsTitleAndEveryPictureAsThePlayerFindsThem) {
  TempHomeAndWork dirs;
  ::mkdir((dirs.work + "/fotos").c_str(), 0755);
  writeFile(dirs.work + "/claro.pcx", display_testing::fourColourPicture('\1'));
  writeFile(dirs.work + "/fotos/rio.pcx", display_testing::fourColourPicture('\2'));
  writeFile(dirs.work + "/casa.tlt", "La casa\r\n");
  saveGame("casa", {"CLARO.PCX", "$", "fotos\\rio.pcx", "claro.pcx", "  falta.pcx", ""});

  GameFiles game = collectGameFiles("casa");
  ASSERT_TRUE(game.ok) << game.error;
  EXPECT_EQ(game.gameName, "casa");
  EXPECT_TRUE(game.hasTitle);
  EXPECT_EQ(game.pictureCount, 2);
  ASSERT_GE(game.files.size(), 2u);
  EXPECT_EQ(game.files[0].pagePath, "casa");
  EXPECT_EQ(game.files[1].pagePath, "casa.tlt");
  EXPECT_EQ(game.files[1].bytes, "La casa\r\n");
  struct Case {
    const char* pagePath;
    std::string bytes;
  };
  // Found without regard to case and in a folder; "CLARO.PCX" and
  // "claro.pcx" are two names, but the same file is carried once.
  const Case carried[] = {{"claro.pcx", display_testing::fourColourPicture('\1')},
                          {"fotos/rio.pcx", display_testing::fourColourPicture('\2')}};
  for (const Case& c : carried) {
    const PageFile* f = fileAt(game, c.pagePath);
    ASSERT_NE(f, nullptr) << c.pagePath;
    EXPECT_EQ(f->bytes, c.bytes) << c.pagePath;
  }
  EXPECT_EQ(game.files.size(), 4u);
  EXPECT_TRUE(game.leftOut.empty());
  // The leading blanks go as the interpreter and the viewer drop them; an
  // empty field starts the viewer with an empty name.
  ASSERT_EQ(game.missing.size(), 2u);
  EXPECT_EQ(game.missing[0].location, 5);
  EXPECT_EQ(game.missing[0].name, "falta.pcx");
  EXPECT_EQ(game.missing[1].location, 6);
  EXPECT_EQ(game.missing[1].name, "");
}

// A game received from someone else names private files, or one of its
// pictures is a link to one: nothing outside the game's folder (links
// followed) and nothing the viewer would not show goes into the page.
TEST(PageBuilderTest, PublishesOnlyPicturesInsideTheGamesFolderThatTheViewerShows) {
  TempHomeAndWork dirs;
  ::mkdir((dirs.home + "/img").c_str(), 0755);
  ::mkdir((dirs.home + "/.ssh").c_str(), 0700);
  writeFile(dirs.home + "/.ssh/id_rsa", "PRIVATE KEY");
  writeFile(dirs.home + "/img/aldea.pcx",
            display_testing::fourColourPicture('\3'));  // a picture, but outside
  ASSERT_EQ(::symlink((dirs.home + "/.ssh/id_rsa").c_str(), (dirs.work + "/claro.pcx").c_str()), 0);
  ASSERT_EQ(::symlink((dirs.home + "/img/aldea.pcx").c_str(), (dirs.work + "/aldea.pcx").c_str()),
            0);
  ASSERT_EQ(::symlink((dirs.home + "/.ssh/id_rsa").c_str(), (dirs.work + "/casa.tlt").c_str()), 0);
  writeFile(dirs.work + "/notas.pcx", "no es un dibujo");
  writeFile(dirs.work + "/bueno.pcx", display_testing::fourColourPicture('\4'));
  saveGame("casa", {"c:\\.ssh\\id_rsa", "\\etc\\passwd", "/etc/hostname", "claro.pcx", "aldea.pcx",
                    "c:\\img\\aldea.pcx", "notas.pcx", "bueno.pcx"});

  GameFiles game = collectGameFiles("casa");
  ASSERT_TRUE(game.ok) << game.error;
  EXPECT_FALSE(game.hasTitle);
  EXPECT_EQ(game.pictureCount, 1);
  ASSERT_EQ(game.files.size(), 2u);
  EXPECT_EQ(game.files[0].pagePath, "casa");
  EXPECT_EQ(game.files[1].pagePath, "bueno.pcx");
  for (int l = 1; l <= 7; ++l) EXPECT_NE(leftOutAt(game, l), nullptr) << "location " << l;
  EXPECT_NE(leftOutAt(game, 0), nullptr) << "the title, a link to the key";
  EXPECT_NE(leftOutAt(game, 7)->reason.find("formato PCX"), std::string::npos)
      << leftOutAt(game, 7)->reason;
  std::string page =
      fillTemplate("<script id=\"vorn-game\" type=\"application/json\">null</script>", game);
  EXPECT_EQ(page.find(packedFile("PRIVATE KEY")), std::string::npos);
}

// `vorn web c:\juegos\casa` or `vorn web /abs/juegos/casa`: the page
// plays "casa" from its folder, and no folder of the author's is in it.
TEST(PageBuilderTest, AGameNamedWithItsFolderIsAskedForByItsName) {
  TempHomeAndWork dirs;
  std::string folder = dirs.home + "/juegos";
  ::mkdir(folder.c_str(), 0755);
  ::mkdir((folder + "/fotos").c_str(), 0755);
  writeFile(folder + "/claro.pcx", display_testing::fourColourPicture('\1'));
  writeFile(folder + "/fotos/rio.pcx", display_testing::fourColourPicture('\2'));
  writeFile(folder + "/casa.tlt", "La casa\r\n");
  saveGame(folder + "/casa", {"claro.pcx", "fotos\\rio.pcx"});
  for (const std::string& name : {std::string("c:\\juegos\\casa"), folder + "/casa"}) {
    SCOPED_TRACE(name);
    GameFiles game = collectGameFiles(name);
    ASSERT_TRUE(game.ok) << game.error;
    EXPECT_EQ(game.gameName, "casa");
    ASSERT_EQ(game.files.size(), 4u);
    EXPECT_EQ(game.files[0].pagePath, "casa");
    EXPECT_EQ(game.files[1].pagePath, "casa.tlt");
    EXPECT_EQ(game.files[2].pagePath, "claro.pcx");
    EXPECT_EQ(game.files[3].pagePath, "fotos/rio.pcx");
    EXPECT_TRUE(game.missing.empty() && game.leftOut.empty());
    std::string page =
        fillTemplate("<script id=\"vorn-game\" type=\"application/json\">null</script>", game);
    EXPECT_EQ(page.find(dirs.home), std::string::npos);
    EXPECT_NE(page.find("{\"name\":\"casa\","), std::string::npos);
  }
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

  // A picture above the game's folder stays out.
  saveGame("arriba", {"..\\fuera.pcx"});
  writeFile(dirs.home + "/fuera.pcx", display_testing::fourColourPicture('\0'));
  ::mkdir((dirs.home + "/juego").c_str(), 0755);
  saveGame(dirs.home + "/juego/arriba", {"..\\fuera.pcx"});
  GameFiles outside = collectGameFiles("c:\\juego\\arriba");
  ASSERT_TRUE(outside.ok) << outside.error;
  EXPECT_EQ(outside.files.size(), 1u);
  EXPECT_NE(leftOutAt(outside, 1), nullptr);
  EXPECT_FALSE(outside.hasTitle);
}

TEST(PageBuilderTest, FillsTheTemplatesOneSlot) {
  GameFiles game;
  game.ok = true;
  game.gameName = "a<b";
  game.files.push_back({"a</script>", std::string("\x00\xff", 2), "a", "AP8="});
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

// What a gzip reader (zlib's, as the browser's) gets back from a stream,
// or "?" when it is not one whole stream.
std::string gunzip(const std::string& packed) {
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return "?";
  std::string out(1 << 20, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int result = inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  bool whole = result == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  return whole ? out : "?";
}

// Each file is one whole gzip stream that unpacks to its bytes, and the
// page carries it so in base64.
TEST(PageBuilderTest, PacksEachFileAsOneGzipStream) {
  std::string noise;
  for (unsigned i = 0; i < 300000; ++i) noise += static_cast<char>((i * 7919u) % 251u);
  const std::string cases[] = {"", std::string("\x00\xff", 2), std::string(200000, 'a'), noise};
  for (const std::string& bytes : cases) {
    std::string packed = gzip(bytes);
    EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
    EXPECT_TRUE(gunzip(packed) == bytes) << bytes.size() << " bytes";
    EXPECT_EQ(packedFile(bytes), base64(packed));
  }
  EXPECT_LT(gzip(std::string(200000, 'a')).size(), 1000u);
}

}  // namespace
}  // namespace web
